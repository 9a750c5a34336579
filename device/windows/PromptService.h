#pragma once
// Every box, question and file dialog the program shows goes through one prompt service, so the
// whole program can run headless with a recording service installed.
#include "device/text/Colors.h"

#include <QString>
#include <functional>

// Styles and answers of the plain message box (Application->MessageBox), as the Windows API
// numbers them.
#ifndef MB_OK
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_OKCANCEL = 0x00000001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
constexpr unsigned MB_YESNOCANCEL = 0x00000003;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_RETRYCANCEL = 0x00000005;
constexpr unsigned MB_ICONHAND = 0x00000010;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x00000040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_DEFBUTTON1 = 0x00000000;
constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
constexpr unsigned MB_DEFBUTTON3 = 0x00000200;
constexpr unsigned MB_APPLMODAL = 0x00000000;
constexpr unsigned MB_SYSTEMMODAL = 0x00001000;
constexpr unsigned MB_TASKMODAL = 0x00002000;
constexpr unsigned MB_TOPMOST = 0x00040000;
constexpr unsigned MB_TYPEMASK = 0x0000000F;
constexpr unsigned MB_ICONMASK = 0x000000F0;
constexpr unsigned MB_DEFMASK = 0x00000F00;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
#endif

// The standard message dialog (MessageDlg): its type, its buttons (a set of flags) and its modal
// results.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800,
};
using TMsgDlgButtons = unsigned; // mbOK | mbCancel
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;
constexpr int mrHelp = 9;
constexpr int mrAll = 12;
constexpr int mrNoToAll = 13;
constexpr int mrYesToAll = 14;

// What the timed message dialog shows. The message functions hang their buzzer patterns on the two
// hooks: `whenShown` runs on the GUI thread once the dialog is showing and only while it is open,
// `whenClosed` runs at once when the dialog closes (before its modal loop returns).
struct TimedDialogRequest {
    QString title;
    QString text;
    int ticks = 10;          // time-out in ticks of 500 ms
    TColor titleColor = clNavy;
    TColor msgColor = clNavy;
    int picture = -1;        // index into the dialog's picture list; negative: no picture
    std::function<void()> whenShown;
    std::function<void()> whenClosed;
};

// A file dialog. `filter` is written "Ini Files|*.ini" (description|patterns, repeated); an empty
// `folder` means the current directory (the program's folder).
struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultExt;      // "ini": appended to a name typed without extension
};

// The parameter-file dialogs: the file dialogs' start folder, "Ini Files|*.ini" with the description
// translated (the pattern stays whatever the translation says), extension "ini".
FileDialogRequest IniFileRequest();

class PromptService {
public:
    virtual ~PromptService() = default;

    // The non-modal box of ShowMsg: shown on the GUI thread, returns at once.
    virtual void ShowMessage(const QString& title, const QString& text, unsigned style) = 0;
    // The plain message box (Application->MessageBox): modal, answers IDOK, IDCANCEL, IDYES ...
    virtual int MessageBox(const QString& text, const QString& caption, unsigned flags) = 0;
    // The standard message dialog (MessageDlg): modal, answers mrOk, mrCancel, mrYes ...
    virtual int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) = 0;
    // The timed message dialog: modal until it closes (button, time-out or system close).
    virtual void TimedDialog(const TimedDialogRequest& request) = 0;
    // A warning box owned by the application window: warning icon, one OK button.
    virtual void WarningBox(const QString& caption, const QString& text) = 0;
    // The application's error box for an exception that reached the event loop.
    virtual void ErrorBox(const QString& text) = 0;
    // File dialogs: the chosen path, or an empty string when cancelled.
    virtual QString OpenFileName(const FileDialogRequest& request) = 0;
    virtual QString SaveFileName(const FileDialogRequest& request) = 0;
};

// The service in use (the Qt one unless another was installed).
PromptService& Prompts();
// Installs `service` (not owned) and returns the one it replaces; nullptr restores the Qt service.
PromptService* InstallPrompts(PromptService* service);
inline void ResetPrompts() { InstallPrompts(nullptr); }

// Shorthands used by the program.
inline int AppMessageBox(const QString& text, const QString& caption, unsigned flags = MB_OK)
{
    return Prompts().MessageBox(text, caption, flags);
}
inline QString PromptOpenFile(const FileDialogRequest& request) { return Prompts().OpenFileName(request); }
inline QString PromptSaveFile(const FileDialogRequest& request) { return Prompts().SaveFileName(request); }

// The service that shows real Qt windows.
class QtPromptService : public PromptService {
public:
    void ShowMessage(const QString& title, const QString& text, unsigned style) override;
    int MessageBox(const QString& text, const QString& caption, unsigned flags) override;
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) override;
    void TimedDialog(const TimedDialogRequest& request) override;
    void WarningBox(const QString& caption, const QString& text) override;
    void ErrorBox(const QString& text) override;
    QString OpenFileName(const FileDialogRequest& request) override;
    QString SaveFileName(const FileDialogRequest& request) override;
};

// "Ini Files|*.ini|All|*.*" as a Qt name filter list ("Ini Files (*.ini);;All (*.*)").
QString QtFileFilter(const QString& filter);
