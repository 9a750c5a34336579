#pragma once
// A prompt service for tests: logs every prompt and answers from a script. It installs itself for
// its lifetime:
//
//     RecordingPrompts prompts;               // installed
//     prompts.Answer(IDNO);                   // the next box or dialog answers IDNO
//     prompts.AnswerFile("/tmp/x.ini");       // the next file dialog picks this file
//     ... code under test ...
//     EXPECT_EQ(prompts.Count(PromptKind::ErrorDialog), 1);
//
// With an empty script, boxes answer with their first button (OK, Yes, Abort), dialogs with OK (or
// Yes), and file dialogs are cancelled; `defaultAnswer` and `defaultFile` change that.
// The timed dialog runs its `whenShown` hook then its `whenClosed` hook, as a real dialog would.
#include "device/windows/PromptService.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

enum class PromptKind {
    Message,       // ShowMsg's non-modal box
    MessageBox,    // Application->MessageBox
    MessageDlg,    // the standard message dialog (ShowMsgDlg, confirmations)
    TimedDialog,   // the timed message dialog (ShowDialogMsgFrm, ShowSuccessMsg, ShowErrMsg)
    WarningBox,
    ErrorBox,      // the application's error box
    OpenFile,
    SaveFile,
};
const char* PromptKindName(PromptKind kind);

struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    QString title;            // caption; file dialogs: their title
    QString text;             // message; file dialogs: the start folder
    int ticks = 0;            // timed dialog
    TColor titleColor = 0;    // timed dialog
    TColor msgColor = 0;      // timed dialog
    int picture = -1;         // timed dialog
    unsigned flags = 0;       // MB_ style of a box; the buttons of a message dialog
    int dlgType = -1;         // TMsgDlgType of a message dialog
    QString filter;           // file dialogs
    QString defaultExt;       // file dialogs
    QString answer;           // what the prompt answered ("1", "6", a file name ...)
};

// Thrown by a prompt when the script says so (`Fail`), to test the callers' error paths.
struct PromptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordingPrompts : public PromptService {
public:
    RecordingPrompts();
    ~RecordingPrompts() override;
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    // Script, consumed in order by the prompts that answer (boxes, dialogs, file dialogs, and a
    // timed dialog only for `Fail`).
    void Answer(int result);
    void AnswerFile(const QString& path);
    void Cancel();                                  // the next file dialog is cancelled
    void Fail(const QString& message = "prompt failed"); // the next prompt throws PromptFailure
    bool ScriptEmpty() const { return script.empty(); }

    int defaultAnswer = 0;    // 0: the first button
    QString defaultFile;      // empty: file dialogs are cancelled

    // Called with each record as the prompt "shows" (before it answers).
    std::function<void(const PromptRecord&)> onPrompt;

    std::vector<PromptRecord> log;
    int Count(PromptKind kind) const;
    const PromptRecord* Last(PromptKind kind) const;
    QStringList Texts() const;                      // "Kind|title|text" of each record, for messages
    void Clear() { log.clear(); }

    void ShowMessage(const QString& title, const QString& text, unsigned style) override;
    int MessageBox(const QString& text, const QString& caption, unsigned flags) override;
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) override;
    void TimedDialog(const TimedDialogRequest& request) override;
    void WarningBox(const QString& caption, const QString& text) override;
    void ErrorBox(const QString& text) override;
    QString OpenFileName(const FileDialogRequest& request) override;
    QString SaveFileName(const FileDialogRequest& request) override;

private:
    struct FailStep { QString message; };
    struct CancelStep {};
    using Step = std::variant<int, QString, CancelStep, FailStep>;
    std::deque<Step> script;
    PromptService* previous = nullptr;

    size_t Record(PromptRecord record);
    void FailIfScripted();
    int NextAnswer(PromptRecord& record, int firstButton);
    QString NextFile(PromptRecord& record);
    QString FileDialog(PromptKind kind, const FileDialogRequest& request);
};
