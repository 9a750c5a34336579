/*
 * Describes Vanto boards to the shared transfer code for both sides: one firmware gate, the
 * failure limit, read timings per side, the names of both write lists, and the titles and texts of
 * each step. The profile is built once, on the first call, and the same object is returned by
 * reference afterwards.
 */
#include "editors/ModelBoardProfiles.h"

#include "device/text/CommFunit.h"
#include "device/board/ModelCatalog.h"
#include "device/text/CommOptionUnit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"

const TBoardProfile& ZorlaVantoBoardProfile()
{
    static const TBoardProfile profile = [] {
        // Firmware is checked only by gates, and the custom-time gate is the only one.
        TBoardProfile p{.firmware = {TFirmwareUse::GatesOnly, {CustomTimeGate()}}};
        p.modelCode = ZorlaVanto_ModelCode;
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZorlaVanto]);
        p.rxShortName = QStringLiteral("Vanto ");
        p.readFailureLimit = 5;
        p.txReadTicks = {.showing = 3, .hidden = 4};
        p.rxReadTicks = {.showing = 8, .hidden = 8};
        p.txWriteListName = QStringLiteral("Vanto_TX_to_ep24datas");
        p.rxWriteListName = QStringLiteral("Get_ep93datas_for_Vantoep_RX");

        p.titles.readRefusal = {QStringLiteral("Vanto Reading for TX board "), QStringLiteral("Vanto Reading for RX board ")};
        p.titles.read = {QStringLiteral("Vanto Reading for TX board "), QStringLiteral("Vanto RX Reading")};
        p.titles.readSuccess = {QStringLiteral("Vanto110 TX Reading "), QStringLiteral("Vanto110 RX Reading ")};
        p.titles.write = {QStringLiteral("Vanto TX Writing"), QStringLiteral("Vanto RX Writing")};
        p.titles.gate = p.titles.eeidDiff = p.titles.txForeignWrite = QStringLiteral("Vanto");
        p.titles.rxStatusWrite = QStringLiteral("Vanto Rx Writing rom");

        // These texts are built each time they are asked for, so MsgText is read then, not when
        // the profile is built.
        p.texts.rxReadStatus = [] { return MsgText[52] + QStringLiteral("ZorlaVanto ") + MsgText[126]; };
        p.texts.rxWriteAsk = [] { return MsgText[92] + VantoText + QStringLiteral(" ") + MsgText[126]; };

        p.quirks.serialTexts = TSerialTexts::Translated;
        return p;
    }();
    return profile;
}
