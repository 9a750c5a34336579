/*
 * Stands in for the program's prompt service in tests. Each prompt builds a PromptRecord and
 * appends it to `log`, calling `onPrompt` as it does. If the front script step is a Fail, the
 * prompt then throws PromptFailure. Otherwise prompts that answer take their result from the front
 * of the shared `script` deque, or from defaults when it is empty. Steps are used first in, first
 * out, by boxes, dialogs and file dialogs alike. The constructor installs the object and the
 * destructor puts back the previous service, so instances must nest by scope.
 */
#include "common/RecordingPrompts.h"

#include <gtest/gtest.h>

const char* PromptKindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Message: return "Message";
    case PromptKind::MessageBox: return "MessageBox";
    case PromptKind::MessageDlg: return "MessageDlg";
    case PromptKind::TimedDialog: return "TimedDialog";
    case PromptKind::WarningBox: return "WarningBox";
    case PromptKind::ErrorBox: return "ErrorBox";
    case PromptKind::OpenFile: return "OpenFile";
    case PromptKind::SaveFile: return "SaveFile";
    }
    // Reached only for a value outside the listed enumerators, such as a cast integer.
    return "?";
}

static PromptRecord MakeRecord(PromptKind kind, const QString& title, const QString& text)
{
    PromptRecord r;
    r.kind = kind;
    r.title = title;
    r.text = text;
    return r;
}

RecordingPrompts::RecordingPrompts() { previous = InstallPrompts(this); }

RecordingPrompts::~RecordingPrompts()
{
    // The previous service is put back before the check, so a failed expectation cannot leave this
    // object installed. Unused steps count as a test failure.
    InstallPrompts(previous);
    EXPECT_TRUE(script.empty()) << script.size() << " scripted prompt answer(s) left unused";
}

void RecordingPrompts::Answer(int result) { script.emplace_back(result); }
void RecordingPrompts::AnswerFile(const QString& path) { script.emplace_back(path); }
void RecordingPrompts::Cancel() { script.emplace_back(CancelStep{}); }
void RecordingPrompts::Fail(const QString& message) { script.emplace_back(FailStep{message}); }

int RecordingPrompts::Count(PromptKind kind) const
{
    int n = 0;
    for (const auto& r : log)
        n += r.kind == kind;
    return n;
}

const PromptRecord* RecordingPrompts::Last(PromptKind kind) const
{
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

QStringList RecordingPrompts::Texts() const
{
    QStringList out;
    for (const auto& r : log)
        out << QString("%1|%2|%3").arg(PromptKindName(r.kind), r.title, r.text);
    return out;
}

// Returns an index rather than a reference. Prompts shown by `onPrompt` push onto `log` and can
// reallocate it, which would leave a reference dangling.
size_t RecordingPrompts::Record(PromptRecord record)
{
    log.push_back(std::move(record));
    const size_t index = log.size() - 1;
    // onPrompt may show further prompts: hand it a copy, the log can grow under it.
    if (onPrompt) {
        const PromptRecord copy = log[index];
        onPrompt(copy);
    }
    return index;
}

void RecordingPrompts::FailIfScripted()
{
    // Only a Fail at the front is taken here. Any other step stays in place for NextAnswer or
    // NextFile.
    if (!script.empty() && std::holds_alternative<FailStep>(script.front())) {
        const QString message = std::get<FailStep>(script.front()).message;
        script.pop_front();
        throw PromptFailure(message.toStdString());
    }
}

int RecordingPrompts::NextAnswer(PromptRecord& record, int firstButton)
{
    // A nonzero `defaultAnswer` overrides the prompt's first button. With zero, an MB_YESNO box
    // and an empty script, the answer is IDYES, stored in the record as its decimal text.
    int answer = defaultAnswer ? defaultAnswer : firstButton;
    if (!script.empty()) {
        if (std::holds_alternative<int>(script.front())) {
            answer = std::get<int>(script.front());
            script.pop_front();
        } else {
            // A non-button step is reported but not popped, so it stays for the next prompt that
            // can take it.
            ADD_FAILURE() << PromptKindName(record.kind) << " \"" << record.text.toStdString()
                          << "\" met a scripted answer that is not a button";
        }
    }
    record.answer = QString::number(answer);
    return answer;
}

QString RecordingPrompts::NextFile(PromptRecord& record)
{
    QString answer = defaultFile;
    // Unlike NextAnswer, any front step is popped here, even a mismatched one. After a mismatch
    // the answer stays `defaultFile`.
    if (!script.empty()) {
        if (std::holds_alternative<QString>(script.front()))
            answer = std::get<QString>(script.front());
        else if (std::holds_alternative<CancelStep>(script.front()))
            answer.clear();
        else
            ADD_FAILURE() << PromptKindName(record.kind) << " met a scripted answer that is not a file";
        script.pop_front();
    }
    record.answer = answer;
    return answer;
}

void RecordingPrompts::ShowMessage(const QString& title, const QString& text, unsigned style)
{
    PromptRecord r = MakeRecord(PromptKind::Message, title, text);
    r.flags = style;
    Record(std::move(r));
    FailIfScripted();
}

int RecordingPrompts::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    PromptRecord r = MakeRecord(PromptKind::MessageBox, caption, text);
    r.flags = flags;
    const size_t index = Record(std::move(r));
    FailIfScripted();
    // IDOK covers MB_OK, MB_OKCANCEL and any style type not listed below.
    int first = IDOK;
    switch (flags & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: first = IDABORT; break;
    case MB_YESNOCANCEL:
    case MB_YESNO: first = IDYES; break;
    case MB_RETRYCANCEL: first = IDRETRY; break;
    default: break;
    }
    // `log[index]` is looked up again here, since Record's callback may have grown the vector.
    return NextAnswer(log[index], first);
}

int RecordingPrompts::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    PromptRecord r = MakeRecord(PromptKind::MessageDlg, QString(), text);
    r.flags = buttons;
    r.dlgType = type;
    const size_t index = Record(std::move(r));
    FailIfScripted();
    // Buttons are tried in priority order. For example, mbYes|mbNo gives mrYes, and a set with
    // neither OK, Yes nor Abort gives mrCancel.
    const int first = (buttons & mbOK) ? mrOk : (buttons & mbYes) ? mrYes : (buttons & mbAbort) ? mrAbort : mrCancel;
    return NextAnswer(log[index], first);
}

void RecordingPrompts::TimedDialog(const TimedDialogRequest& request)
{
    PromptRecord r = MakeRecord(PromptKind::TimedDialog, request.title, request.text);
    r.ticks = request.ticks;
    r.titleColor = request.titleColor;
    r.msgColor = request.msgColor;
    r.picture = request.picture;
    Record(std::move(r));
    FailIfScripted();
    // Both hooks run at once, in the order a real dialog would reach them. Neither hook takes
    // anything from the script.
    if (request.whenShown)
        request.whenShown();
    if (request.whenClosed)
        request.whenClosed();
}

void RecordingPrompts::WarningBox(const QString& caption, const QString& text)
{
    PromptRecord r = MakeRecord(PromptKind::WarningBox, caption, text);
    r.flags = MB_ICONWARNING;
    Record(std::move(r));
    FailIfScripted();
}

void RecordingPrompts::ErrorBox(const QString& text)
{
    Record(MakeRecord(PromptKind::ErrorBox, QString(), text));
    FailIfScripted();
}

QString RecordingPrompts::FileDialog(PromptKind kind, const FileDialogRequest& request)
{
    // The start folder goes into the record's `text`, as PromptRecord documents for file dialogs.
    PromptRecord r = MakeRecord(kind, request.title, request.folder);
    r.filter = request.filter;
    r.defaultExt = request.defaultExt;
    const size_t index = Record(std::move(r));
    FailIfScripted();
    // An empty result stands for a cancelled dialog, whether from Cancel or from an empty
    // `defaultFile`.
    return NextFile(log[index]);
}

QString RecordingPrompts::OpenFileName(const FileDialogRequest& request)
{
    return FileDialog(PromptKind::OpenFile, request);
}

QString RecordingPrompts::SaveFileName(const FileDialogRequest& request)
{
    return FileDialog(PromptKind::SaveFile, request);
}
