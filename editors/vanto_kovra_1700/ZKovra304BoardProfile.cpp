#include "editors/ModelBoardProfiles.h"

#include "device/text/CommFunit.h"
#include "device/board/ModelCatalog.h"
#include "device/text/CommOptionUnit.h"
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"

// A transmitter only. A board of another model and a stopped read are reported by exception and
// success in a plain box (the editor's read reports); an equal null serial asks.
const TBoardProfile& ZKovra304BoardProfile()
{
    static const TBoardProfile profile = [] {
        // The custom time's gate in either mode.
        TBoardProfile p{.firmware = {TFirmwareUse::GatesOnly, {CustomTimeGate(TGateCondition::CustomTime)}}};
        p.modelCode = ZKovra304_ModelCode;
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZKovra304]);
        p.readFailureLimit = 5;
        p.txWriteListName = QStringLiteral("ZKovra304_TX_to_ep24datas");

        p.titles.write.tx = QStringLiteral("Zorla304 TX Writing");
        p.titles.gate = QStringLiteral("Kovra 304 TX");
        p.titles.eeidDiff = QStringLiteral("Zorla 304");
        p.titles.txForeignWrite = p.titles.serialFail = QStringLiteral("Kovra Z304");

        p.texts.txReadForeign = [] {
            return MsgText[100] + QStringLiteral(" ") + KovraMarketText + QStringLiteral(" (") + SpecialEditionText
                + QStringLiteral(")") + MsgText[127] + QStringLiteral("!!");
        };

        p.quirks.equalNullSerial = TEqualNullSerial::Asks;
        return p;
    }();
    return profile;
}
