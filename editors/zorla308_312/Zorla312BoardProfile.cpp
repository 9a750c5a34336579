/*
 * Builds the Zorla312's board profile once and returns the same static object on every call.
 * Beyond the fields the 308 sets, it fixes a read failure limit and the read tick counts. It also
 * supplies its message texts as lambdas, so each text is assembled from MsgText when it is shown
 * rather than when the profile is built.
 */
#include "editors/ModelBoardProfiles.h"

#include "device/board/ModelCatalog.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "editors/zorla308_312/Z312CommFunit.h"

const TBoardProfile& Zorla312BoardProfile()
{
    static const TBoardProfile profile = [] {
        TBoardProfile p{.firmware = {TFirmwareUse::Fix0424, TxFamilyGates(QStringLiteral("11th"))}};
        p.modelCode = Zorla312_ModelCode;
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZorla312]);
        p.rxShortName = QStringLiteral("Zorla312 ");
        p.readFailureLimit = 5;
        // Transmitter and receiver reads share one tick setting.
        p.txReadTicks = p.rxReadTicks = {.showing = 3, .hidden = 4};
        p.txWriteListName = QStringLiteral("z312ep_TX_to_z312Tx_ep24datas");
        p.rxWriteListName = QStringLiteral("z312ep_RX_to_z312Rx_ep24datas");

        p.titles.readRefusal = {QStringLiteral("Zorla 312"), QStringLiteral("Zorla 312")};
        p.titles.read = {QStringLiteral("Zorla312 TX Reading"), QStringLiteral("Zorla312 RX Reading")};
        p.titles.write = {QStringLiteral("Zorla312 TX Writing"), QStringLiteral("Zorla312 RX Writing")};
        p.titles.gate = p.titles.band = p.titles.rxStatusWrite = QStringLiteral("Zorla 312");
        p.titles.eeidDiff = QStringLiteral("Zorla 312 Transmitter");

        // The read-refusal texts differ only in the middle MsgText entry: 127 for the transmitter,
        // 126 for the receiver.
        p.texts.txReadForeign = [] { return MsgText[100] + Zorla312Text + MsgText[127] + QStringLiteral("!!"); };
        p.texts.rxReadForeign = [] { return MsgText[100] + Zorla312Text + MsgText[126] + QStringLiteral("!!"); };
        p.texts.rxReadStatus = [] { return MsgText[52] + Zorla312Text + MsgText[126] + QStringLiteral("!!"); };
        p.texts.eeidDiff = &TypeIdDiffText;
        return p;
    }();
    return profile;
}
