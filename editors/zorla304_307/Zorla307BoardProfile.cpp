/*
 * Builds the Zorla 307's board profile on the first call and returns that same object afterwards.
 * It uses the "7th" transmitter family's firmware gates and accepts only the 307's own transmitter
 * IDs. It also sets the read limits and ticks, the write-list names and the dialog titles. Unlike
 * the 304 profile it sets just one text, the receiver read status.
 */
#include "editors/ModelBoardProfiles.h"

#include "device/board/ModelCatalog.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "editors/zorla304_307/Z307CommFunit.h"

const TBoardProfile& Zorla307BoardProfile()
{
    static const TBoardProfile profile = [] {
        TBoardProfile p{.firmware = {TFirmwareUse::Fix0424, TxFamilyGates(QStringLiteral("7th"))}};
        p.modelCode = Zorla307_ModelCode;
        // Only the 307's own IDs are accepted; no other catalog row is appended.
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZorla307]);
        p.rxShortName = QStringLiteral("Zorla307 ");
        p.readFailureLimit = 5;
        p.txReadTicks = p.rxReadTicks = {.showing = 3, .hidden = 4};
        p.txWriteListName = QStringLiteral("z307ep_TX_to_z307Tx_ep24datas");
        p.rxWriteListName = QStringLiteral("Get_ep93datas_for_z307ep_RX");

        p.titles.readRefusal = {QStringLiteral("Zorla 307 Transmitter"), QStringLiteral("Zorla 307 RX")};
        p.titles.read = {QStringLiteral("Zorla 307 TX Reading"), QStringLiteral("Zorla 307 RX Reading")};
        p.titles.readSuccess = {QStringLiteral("Zorla307 TX Reading"), QStringLiteral("Zorla307 RX Reading")};
        p.titles.write = {QStringLiteral("Zorla307 TX Writing"), QStringLiteral("Zorla307 RX Writing")};
        // The gate and the ID-difference dialogs share one title.
        p.titles.gate = p.titles.eeidDiff = QStringLiteral("Zorla 307");
        p.titles.txForeignWrite = QStringLiteral("Zorla 307 Transmitter");
        p.titles.rxStatusWrite = QStringLiteral("Zorla307");

        // The lambda reads MsgText each time the status text is built.
        p.texts.rxReadStatus = [] { return MsgText[52] + QStringLiteral("Zorla307 ") + MsgText[126]; };
        return p;
    }();
    return profile;
}
