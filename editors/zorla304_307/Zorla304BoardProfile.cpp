/*
 * Builds the Zorla 304's board profile on the first call and returns that same object on every
 * later call. The profile sets the model code, the accepted transmitter IDs, the read limits and
 * ticks, the write-list names, and the dialog titles and texts. The texts are stored as lambdas,
 * so MsgText is read each time a text is needed rather than once at build time.
 */
#include "editors/ModelBoardProfiles.h"

#include "device/text/CommFunit.h"
#include "device/board/ModelCatalog.h"
#include "device/text/CommOptionUnit.h"
#include "editors/zorla304_307/Z304CommFunit.h"

const TBoardProfile& Zorla304BoardProfile()
{
    // A function-local static set up by an immediately invoked lambda, so the language guarantees
    // a single initialisation even under concurrent first calls.
    static const TBoardProfile profile = [] {
        TBoardProfile p{.firmware = {TFirmwareUse::RereadOnly, {CustomTimeGate()}}};
        p.modelCode = Zorla304_ModelCode;
        // A Kovra 304 board is a 304 transmitter too.
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZorla304]);
        const std::vector<quint16> kovra = OwnTxEEIDs(ModelCatalog[RowZKovra304]);
        // The Kovra IDs are appended after the 304's own; insert does no de-duplication, so an ID
        // present in both lists appears twice.
        p.txEEIDs.insert(p.txEEIDs.end(), kovra.begin(), kovra.end());
        p.rxShortName = QStringLiteral("Zorla304 ");
        p.readFailureLimit = 5;
        p.txReadTicks = p.rxReadTicks = {.showing = 3, .hidden = 4};
        // The write lists are named as text with the same spelling as the routines in
        // Z304CommFunit.
        p.txWriteListName = QStringLiteral("z304ep_TX_to_z304Tx_ep24datas");
        p.rxWriteListName = QStringLiteral("Get_ep93datas_for_z304ep_RX");

        p.titles.readRefusal = {QStringLiteral("Z304 Tx Reading"), QStringLiteral("Z304 Rx Reading")};
        p.titles.read = {QStringLiteral("Zorla 304 TX Reading"), QStringLiteral("Zorla 304 RX Reading")};
        p.titles.readSuccess = {QStringLiteral("Zorla304 TX Reading"), QStringLiteral("Zorla304 RX Reading")};
        p.titles.write = {QStringLiteral("Zorla304 TX Writing"), QStringLiteral("Zorla304 RX Writing")};
        p.titles.gate = QStringLiteral("Zorla 304");
        p.titles.eeidDiff = p.titles.txForeignWrite = p.titles.serialFail = QStringLiteral("Zorla 304 Transmitter");
        p.titles.rxStatusWrite = QStringLiteral("Zorla 304 Receiver");

        // The lambda runs when the text is asked for, so it picks up whatever MsgText holds at
        // that moment.
        p.texts.rxReadStatus = [] { return MsgText[52] + QStringLiteral("Zorla304 ") + MsgText[126]; };
        p.texts.eeidDiff = &TypeIdDiffText;
        // Joins the receiver-write question from MsgText 92 and 126 around the model name and ends
        // it with a question mark; the foreign variant below puts MsgText 91 in front.
        p.texts.rxWriteAsk = [] { return MsgText[92] + QStringLiteral("Zorla 304 ") + MsgText[126] + QStringLiteral("?"); };
        p.texts.rxWriteForeignAsk = [] {
            return MsgText[91] + QStringLiteral("Zorla 304 ") + MsgText[126] + QStringLiteral(", ") + MsgText[92]
                + QStringLiteral("?");
        };
        return p;
    }();
    return profile;
}
