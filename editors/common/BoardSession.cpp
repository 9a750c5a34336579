/*
 * Gives the default bodies of the session interface. The image is always accepted, and a missing
 * write list answers false, which the write reports as "function error". Reads report through
 * message boxes, the form's wake and mode questions answer false, and both prechecks pass. The
 * transmitter transfer goes to BoardWriteTxRom.
 */
#include "editors/common/BoardSession.h"

#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "editors/common/BoardWrite.h"

bool IBoardSession::ImageAccepted(bool) { return true; }
bool IBoardSession::TxWriteList(TEp24DataList&) { return false; }
bool IBoardSession::Rx93WriteList(TEp93DataList&) { return false; }
bool IBoardSession::Rx24WriteList(TEp24DataList&) { return false; }

void IBoardSession::ReportReadError(TReadError, const QString& title, const QString& text) { ShowReadError(title, text); }
void IBoardSession::ReportReadSuccess(bool tx) { ShowReadSuccess(*this, tx); }

bool IBoardSession::StartWakeChecked() const { return false; }
bool IBoardSession::SafetyWakeChecked() const { return false; }
bool IBoardSession::CustomMode1TimeChosen() const { return false; }
bool IBoardSession::TxWritePrecheck() { return true; }
bool IBoardSession::RxWritePrecheck() { return true; }
bool IBoardSession::TxWriteTransfer() { return BoardWriteTxRom(*this); }

void ShowReadError(const QString& title, const QString& text) { ShowErrMsg(title, text, ErrorTicks); }

// Chooses the side's ticks by whether the editor is showing. For example, a hidden editor on the
// transmitter side uses txReadTicks.hidden, 2 by default.
void ShowReadSuccess(const IBoardSession& session, bool tx)
{
    const TBoardProfile& profile = session.BoardProfile();
    const bool showing = session.FormShowing();
    const TReadTicks& ticks = tx ? profile.txReadTicks : profile.rxReadTicks;
    const QString& own = tx ? profile.titles.readSuccess.tx : profile.titles.readSuccess.rx;
    const QString& read = tx ? profile.titles.read.tx : profile.titles.read.rx;
    // An empty success title falls back to the side's read title.
    ShowSuccessMsg(!own.isEmpty() ? own : read, MsgText[15], showing ? ticks.showing : ticks.hidden);
}
