/*
 * Writes the form's image to the connected board. BoardSendDataBtnClick opens the operation frame,
 * checks the board and side, and reads the device-type word, then runs the side's checks. The
 * transmitter checks fill a TTxChecked whose serial finding the firmware confirmation uses before
 * the session's transfer. Both sides transfer through TransferList, which builds the list, writes
 * it, reads it back and copies the written cells into the image. A guard restores LastGID, LastID
 * and IDChangeCount on any failed end. Every refusal either shows a box or is the answer of a
 * confirmation.
 */
#include "editors/common/BoardWrite.h"

#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/BoardFirmware.h"

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Puts the group-ID bookkeeping back unless the write succeeded: a retry writes the same history.
class BookkeepingGuard {
public:
    // Runs on every exit from TransferList, including an exception, and restores the snapshot
    // unless Keep was called.
    ~BookkeepingGuard()
    {
        if (m_keep)
            return;
        LastGID = m_gid;
        LastID = m_id;
        IDChangeCount = m_count;
    }
    void Keep() { m_keep = true; }

private:
    // Snapshotted at construction, before the list builder runs, because a builder may change
    // these globals.
    quint8 m_gid = LastGID;
    quint8 m_id = LastID;
    quint16 m_count = IDChangeCount;
    bool m_keep = false;
};

// Builds the list, writes it, reads it back and reports under `title`. After a verified write the
// image holds what the board holds in the written cells: the list's history cells (previous group
// ID and ID, ID-change counter) too, so the next write carries them on instead of the older ones.
template <class List, class Build, class Image>
bool TransferList(Build build, const QString& listName, const QString& title, int successTicks, Image& image)
{
    BookkeepingGuard bookkeeping;
    List list;
    // A builder answering false and an empty list both give the same "<list name> function error"
    // box.
    if (!build(list) || list.GetCount() == 0) {
        ShowErrMsg(title, listName + " function error", ErrorTicks);
        return false;
    }
    if (!list.WriteToUSB()) {
        ShowErrMsg(title, list.ErrMsg, ErrorTicks);
        return false;
    }
    List readback;
    // The readback list is prepared from the written list and checked against it; a mismatch is
    // reported with the readback's own ErrMsg.
    list.CopyNullDataTo(readback);
    if (!readback.ReadComparisonForUSB(list)) {
        ShowErrMsg(title, readback.ErrMsg, ErrorTicks);
        return false;
    }
    // Kept only once the readback agreed, so a failed write or readback leaves the old history for
    // a retry.
    bookkeeping.Keep();
    // Each written cell is copied into the image at its address, so the image matches the board in
    // those cells.
    for (const auto& cell : list.Datas)
        image[cell.ep_adr] = cell.ep_dat;
    ShowSuccessMsg(title, MsgText[16], successTicks);
    return true;
}

bool IsNullSerial(const QString& serial, int digits)
{
    // A serial is null when it is all zeros or all F's in either case at the given width; with 6
    // digits, "000000" and "ffffff" are both null.
    return serial == QString(digits, '0') || serial.toUpper() == QString(digits, 'F');
}

// The transmitter checks' findings: the firmware checks (the version the gates read), and whether
// the board's serial is the editor's (not a board the technician chose to write in its place).
struct TTxChecked {
    // The firmware checks are built from the session when the findings are created.
    explicit TTxChecked(IBoardSession& session) : firmware(session) {}
    TTxFirmwareWrite firmware;
    bool sameSerial = false;
};

// The transmitter checks before a write, in order: firmware gates (and the version the 04.24 fix
// needs), device type, band, serial number. False: the write is refused.
bool TxChecksPass(IBoardSession& session, TTxChecked& checked)
{
    const TBoardProfile& profile = session.BoardProfile();
    const int kind = session.FormTypeKind();
    // The gates come first: when they fail, no device-type, band or serial check or dialog
    // follows.
    if (!checked.firmware.GatesPass())
        return false;

    // A board of this model must match the form's EEPROM ID edit, which may throw out of the
    // checks, and then the user confirms. Any other non-empty word is refused. An empty board
    // passes without a question.
    if (profile.OwnsTxEEID(ConnectedEEID)) {
        if (ConnectedEEID != session.FormEEID()) {
            ShowErrMsg(profile.titles.eeidDiff, profile.EeidDiffText(), ErrorTicks);
            return false;
        }
        if (!ConfirmWarning(profile.TxWriteAskText()))
            return false;
    } else if (!IsEmptyEEID(ConnectedEEID)) {
        ShowErrMsg(profile.titles.txForeignWrite, profile.TxWriteForeignText(), ErrorTicks);
        return false;
    }

    // Only the type kinds listed in the profile compare the board's band byte with the form's
    // band. The box names the board's band as source and the form's as target.
    if (std::find(profile.bandCheckKinds.begin(), profile.bandCheckKinds.end(), kind) != profile.bandCheckKinds.end()) {
        const int editorBand = session.FormBandCode();
        const int boardBand = ReadBandByte();
        if (editorBand != boardBand) {
            ShowErrMsg(profile.titles.band,
                       Format(Translate("BAND Diffence!! (Source: %s => Target:%s)"),
                              {TZorlaFreqRec::_Get_Band_Name(boardBand), TZorlaFreqRec::_Get_Band_Name(editorBand)}),
                       ErrorTicks);
            return false;
        }
    }

    const auto serialText = [&profile](const char* text) {
        return (profile.quirks.serialTexts == TSerialTexts::Translated) ? Translate(text) : QString::fromLatin1(text);
    };
    const int digits = (profile.quirks.serialDigits == TSerialDigits::Six) ? 6 : 8;
    const QString editorSerial = Trim(session.FormSerialText());
    QString boardSerial;
    if (!((profile.quirks.serialDigits == TSerialDigits::Six) ? ReadSN6Text(boardSerial) : ReadSN8Text(boardSerial))) {
        ShowErrMsg(profile.titles.serialFail, serialText("Get SerialNumber data fail~ "), ErrorTicks);
        return false;
    }
    // Different serials end the checks with the user's answer, so sameSerial stays false even when
    // the user continues.
    if (editorSerial != boardSerial) {
        const QString question = Translate("SerialNumber Diffence!!") + CrLf
                               + Format("(%s <> Target:%s)", {editorSerial, boardSerial}) + CrLf
                               + Translate("Continue or cancel  ?");
        return ConfirmWarning(question);
    }
    // Equal serials are still refused or questioned when the board's is null or the form's is all
    // zeros. With the Asks quirk an OK continues the write, but sameSerial stays false.
    if (IsNullSerial(boardSerial, digits) || editorSerial == QString(digits, '0')) {
        if (profile.quirks.equalNullSerial == TEqualNullSerial::Asks)
            return ShowMsgDlg("SerialNumber is null ~~ \r\nDo you want to write in ?", mtError, mbOKCancel) == mrOk;
        ShowErrMsg(profile.titles.serialNull, serialText("SerialNumber is null ~~ "), ErrorTicks);
        return false;
    }
    // Only an equal, non-null serial marks the board as the one the editor's image came from.
    checked.sameSerial = true;
    return true;
}

// The receiver's checks: the model's precheck first, then the board status must equal the
// catalogue's receiver status. A receiver word then asks to write, an empty board passes silently,
// and any other word asks the foreign question.
bool RxChecksPass(IBoardSession& session)
{
    const TBoardProfile& profile = session.BoardProfile();
    if (!session.RxWritePrecheck())
        return false;
    if (LastBoardStatus != profile.RxStatus()) {
        ShowErrMsg(profile.titles.rxStatusWrite, profile.RxWriteStatusText(), ErrorTicks);
        return false;
    }
    if (ConnectedEEID == ReceiverEEID)
        return ConfirmWarning(profile.RxWriteAskText());
    if (IsEmptyEEID(ConnectedEEID))
        return true;
    return ConfirmWarning(profile.RxWriteForeignAskText());
}

} // namespace

bool BoardSendDataBtnClick(IBoardSession& session)
{
    const std::shared_ptr<void> operation = session.BeginOperation(TBoardOperation::Write);
    if (!operation)
        return false;
    const bool tx = session.FormIsTx();
    // The transmitter precheck runs before the board check, so a refused selection touches no
    // hardware.
    if (tx && !session.TxWritePrecheck())
        return false;
    quint8 status = 0;
    if (!CheckTxRxBoard(tx ? TxSide : RxSide, status))
        return false;
    ConnectedEEID = ReadBoardEEID();
    // A value above 0xFFFD triggers one more read, and the second result stands whatever it is.
    if (ConnectedEEID > 0xFFFD)
        ConnectedEEID = ReadBoardEEID();
    if (tx) {
        TTxChecked checked(session);
        if (!TxChecksPass(session, checked))
            return false;
        // Last: the version the transfer's 04.24 fix follows.
        if (!checked.firmware.ConfirmedBeforeTransfer(checked.sameSerial))
            return false;
        // The session's transfer runs only after every check and the firmware confirmation have
        // passed.
        return session.TxWriteTransfer();
    }
    if (!RxChecksPass(session))
        return false;
    return BoardWriteRxRom(session);
}

bool BoardWriteTxRom(IBoardSession& session)
{
    const TBoardProfile& profile = session.BoardProfile();
    // PackSide may throw, and then nothing is written. The firmware fix is applied to the packed
    // image before the list is built from it.
    session.PackSide(true);
    TEeprom24lc04& image = *session.TxImage();
    ApplyFirmwareFix(profile, image);
    return TransferList<TEp24DataList>([&](TEp24DataList& l) { return session.TxWriteList(l); }, profile.txWriteListName,
                                       profile.titles.write.tx, profile.writeSuccessTicks, image);
}

bool BoardWriteRxRom(IBoardSession& session)
{
    const TBoardProfile& profile = session.BoardProfile();
    TransferCancel = 0;
    session.PackSide(false);
    // A receiver with a 24LC04 image uses the 24LC04 list, otherwise the 93LC46 list; both use the
    // profile's single receiver list name and titles.
    if (TEeprom24lc04* image = session.Rx24Image())
        return TransferList<TEp24DataList>([&](TEp24DataList& l) { return session.Rx24WriteList(l); }, profile.rxWriteListName,
                                           profile.titles.write.rx, profile.writeSuccessTicks, *image);
    return TransferList<TEp93DataList>([&](TEp93DataList& l) { return session.Rx93WriteList(l); }, profile.rxWriteListName,
                                       profile.titles.write.rx, profile.writeSuccessTicks, *session.Rx93Image());
}
