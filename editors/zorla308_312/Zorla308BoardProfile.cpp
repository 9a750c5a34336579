/*
 * Builds the Zorla308's board profile once, on the first call, and returns the same static object
 * after that. The profile holds the firmware gate, the model code and the model's own transmitter
 * EEIDs. It also holds write-list names that match the functions in Z308CommFunit, and the dialog
 * titles for each read, write and failure case.
 */
#include "editors/ModelBoardProfiles.h"

#include "device/board/ModelCatalog.h"
#include "device/text/CommFunit.h"
#include "editors/zorla308_312/Z308CommFunit.h"

const TBoardProfile& Zorla308BoardProfile()
{
    static const TBoardProfile profile = [] {
        TBoardProfile p{.firmware = {TFirmwareUse::Fix0424, TxFamilyGates(QStringLiteral("7th"))}};
        p.modelCode = Zorla308_ModelCode;
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZorla308]);
        p.rxShortName = QStringLiteral("Zorla308 ");
        p.txWriteListName = QStringLiteral("z308ep_TX_to_z308Tx_ep24datas");
        p.rxWriteListName = QStringLiteral("Get_ep93datas_for_z308ep_RX");

        p.titles.readRefusal = {QStringLiteral("Zorla 308 Reading "), QStringLiteral("Zorla 308 Reading ")};
        p.titles.read = {QStringLiteral("Zorla308 TX Reading"), QStringLiteral("Zorla308 RX Reading")};
        p.titles.write = {QStringLiteral("Zorla308 TX Writing"), QStringLiteral("Zorla308 RX Writing")};
        // The chained assignment gives all three the same title.
        p.titles.gate = p.titles.eeidDiff = p.titles.txForeignWrite = QStringLiteral("Zorla 308");
        p.titles.serialFail = p.titles.serialNull = QStringLiteral("Zorla 308");
        p.titles.rxStatusWrite = QStringLiteral("Zorla308 ");
        return p;
    }();
    return profile;
}
