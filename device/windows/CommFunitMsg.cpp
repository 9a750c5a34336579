/*
 * Wraps the prompt service with the programmer's buzzer patterns. The plain box and the standard
 * dialog beep first and pass their call through. The confirm helpers turn an OK/Cancel dialog into
 * a bool. The timed dialogs all go through RunTimedDialog, which sets the close hook to BuzzerOff
 * and turns a thrown exception into 0.
 */
#include "device/windows/CommFunitMsg.h"

#include "device/link/ApiUSB.h"

namespace {

// Shows the timed dialog; the buzzer stops when it closes. 1, or 0 when it could not be shown.
int RunTimedDialog(TimedDialogRequest request)
{
    // Replaces any close hook the caller set, so every timed dialog silences the buzzer whatever
    // pattern started it.
    request.whenClosed = [] { BuzzerOff(); };
    try {
        Prompts().TimedDialog(request);
        return 1;
    } catch (...) {
        // Any exception from showing becomes 0, so none reaches the device code that made the
        // report.
        return 0;
    }
}

} // namespace

int ShowMsg(const QString& title, const QString& text, unsigned style)
{
    BeepMessage();
    Prompts().ShowMessage(title, text, style);
    return 0;
}

int ShowMsgDlg(const QString& text, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpContext)
{
    BeepMessage();
    return Prompts().MessageDlg(text, dlgType, buttons, helpContext);
}

// Only mrOk gives true; every other result of the dialog gives false.
bool ConfirmWarning(const QString& text) { return ShowMsgDlg(text, mtWarning, mbOKCancel, 0) == mrOk; }

bool ConfirmOkCancel(const QString& text) { return ShowMsgDlg(text, mtConfirmation, mbOKCancel, 0) == mrOk; }

int ShowDialogMsgFrm(const QString& title, const QString& msg, int timeoutTicks, TColor titleColor, TColor msgColor,
                     int picIndex)
{
    // No shown hook; the close hook is filled in by RunTimedDialog.
    return RunTimedDialog({title, msg, timeoutTicks, titleColor, msgColor, picIndex, {}, {}});
}

int ShowSuccessMsg(const QString& title, const QString& text, int timeoutTicks)
{
    BeepSuccess();
    // Picture 5 is the success picture of the dialog's list.
    return RunTimedDialog({title, text, timeoutTicks, clGreen, clTeal, 5, {}, {}});
}

int ShowErrMsg(const QString& title, const QString& text, int timeoutTicks)
{
    // The error pattern sounds once the dialog shows, until it closes.
    return RunTimedDialog({title, text, timeoutTicks, clRed, clMaroon, 1, [] { BeepError(); }, {}});
}
