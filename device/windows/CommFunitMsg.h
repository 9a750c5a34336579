#pragma once
// The message functions: every report of a device operation goes through one of these. Each sounds
// its buzzer pattern on the programmer and shows its box through the prompt service.
#include "device/text/Colors.h"
#include "device/windows/PromptService.h"

#include <QString>

// Plain box with an OK button (or `style`, MB_ flags) that does not block; BeepMessage first.
// Returns 0 at once.
int ShowMsg(const QString& title, const QString& text, unsigned style = MB_OK);
// The standard message dialog; BeepMessage first. Returns its modal result (mrOk, mrCancel ...).
int ShowMsgDlg(const QString& text, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpContext = 0);
// Warning dialog with OK and Cancel: true for OK.
bool ConfirmWarning(const QString& text);
// Confirmation dialog with OK and Cancel: true for OK.
bool ConfirmOkCancel(const QString& text);
// Timed success dialog (green title, teal text, success picture); BeepSuccess first.
// Returns 1, or 0 when showing the dialog failed.
int ShowSuccessMsg(const QString& title, const QString& text, int timeoutTicks);
// Timed error dialog (red title, maroon text, error picture, flashing); BeepError once it shows,
// sounding until it closes. Returns 1, or 0 when showing the dialog failed.
int ShowErrMsg(const QString& title, const QString& text, int timeoutTicks);
// The ticks of an error box of a device operation: about eight minutes, in effect until closed.
inline constexpr int ErrorTicks = 999;

// Shows the timed dialog modally for `timeoutTicks` ticks of 500 ms; BuzzerOff when it closes.
// Returns 1.
int ShowDialogMsgFrm(const QString& title, const QString& msg, int timeoutTicks, TColor titleColor, TColor msgColor,
                     int picIndex);
