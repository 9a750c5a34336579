/*
 * Routes every prompt through one replaceable PromptService and implements the Qt one. Prompts()
 * hands out the installed service or a function-local QtPromptService. InstallPrompts swaps the
 * pointer and returns the old one so a caller can restore it. The Qt boxes share one path:
 * BoxButtons turns a style into buttons paired with the answers they return, NewBox builds and
 * parents the QMessageBox, and AnswerOf maps the clicked button back to an answer, or to a
 * fallback for a box closed another way. File dialogs turn the "description|patterns" filter into
 * Qt's form before they are shown.
 */
#include "device/windows/PromptService.h"

#include "device/windows/DialogMsgUnit.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"
#include "device/text/DesignFont.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

namespace {

// The service InstallPrompts set, not owned here; null means Prompts() falls back to the Qt
// service.
PromptService* gInstalled = nullptr;

// Boxes belong to the window that is modal now, so they stay clickable over it.
QWidget* BoxParent()
{
    // A window ModalParent returns comes first. Otherwise the active window is used, climbing past
    // any TDialogMsgFrm and its TDialogMsgFrm parents so the box is never parented to one. May
    // return null, which gives a top-level box.
    if (QWidget* w = ModalParent())
        return w;
    QWidget* w = QApplication::activeWindow();
    while (w && qobject_cast<TDialogMsgFrm*>(w))
        w = w->parentWidget();
    return w;
}

QString AppTitle()
{
    // The display name when one is set, else the application name; used as the caption of boxes
    // that have none of their own.
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

QMessageBox::Icon BoxIcon(unsigned flags)
{
    // Only the icon nibble counts, and any icon value not listed, none included, shows no icon.
    // MB_ICONERROR and MB_ICONWARNING have the same values as MB_ICONHAND and MB_ICONEXCLAMATION,
    // so they land on these cases.
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct BoxButton {
    QMessageBox::StandardButton button;
    int id;
};

// The buttons of a box style in their order, with the answer each gives.
QList<BoxButton> BoxButtons(unsigned flags)
{
    // Only the low nibble picks the buttons; any type not listed, MB_OK included, gives one OK
    // button answering IDOK.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// The text's lines are laid out at the font's height, and the ink of capitals with marks rises
// above it: room above the first line and below the last. The text is drawn as plain text (as a
// selectable document it is clipped at its first line's top); Ctrl+C still copies it. Both follow
// how Qt's box lays out its label ("qt_msgbox_label"): QtPrompts.BoxTextShowsEveryGlyphWhole fails
// when they no longer hold.
void GiveTextInkRoom(QMessageBox& box, const QString& text)
{
    // Nothing changes when Qt's box has no label of that object name.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetricsF fm(label->font());
        const TTextInk ink = TextInk(label->fontMetrics(), text);
        // Ink beyond the font's ascent or descent, rounded up to whole pixels. An ink ascent of
        // 14.3 over a font ascent of 12 adds 3 pixels above; a negative difference adds nothing.
        const int above = int(std::ceil(ink.ascent - fm.ascent())), below = int(std::ceil(ink.descent - fm.descent()));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setContentsMargins(label->contentsMargins() + QMargins(0, qMax(0, above), 0, qMax(0, below)));
    }
}

QMessageBox* NewBox(QWidget* parent, const QString& caption, const QString& text, unsigned flags,
                    const QList<BoxButton>& buttons)
{
    // Created with no buttons so the ones added below come in the style's order.
    auto* box = new QMessageBox(BoxIcon(flags), caption, text, QMessageBox::NoButton, parent);
    GiveTextInkRoom(*box, text);
    for (const BoxButton& b : buttons)
        box->addButton(b.button);
    // The default-button bits give a zero-based index: MB_DEFBUTTON2 (0x100) gives 1, the second
    // button. An index past the buttons, such as MB_DEFBUTTON3 on a two-button box, sets no
    // default.
    const int def = int((flags & MB_DEFMASK) >> 8);
    if (def < buttons.size())
        box->setDefaultButton(buttons[def].button);
    return box;
}

int AnswerOf(QMessageBox& box, const QList<BoxButton>& buttons, int closed)
{
    // A box closed without a button click maps to NoButton here, which matches no entry, so the
    // caller's closed answer is returned.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const BoxButton& b : buttons)
        if (b.button == clicked)
            return b.id;
    return closed;
}

} // namespace

PromptService& Prompts()
{
    // Built on first use and kept for the program's life; an installed service hides it without
    // replacing it.
    static QtPromptService qtService;
    return gInstalled ? *gInstalled : qtService;
}

PromptService* InstallPrompts(PromptService* service)
{
    // Returning the previous pointer lets a caller nest installs and put the earlier service back
    // afterwards.
    PromptService* old = gInstalled;
    gInstalled = service;
    return old;
}

void QtPromptService::ShowMessage(const QString& title, const QString& text, unsigned style)
{
    // The style still picks the buttons and icon, but the answer is never read: the call returns
    // at once.
    QMessageBox* box = NewBox(BoxParent(), title, text, style, BoxButtons(style));
    // The box deletes itself when closed, since nothing keeps a pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

int QtPromptService::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    const QList<BoxButton> buttons = BoxButtons(flags);
    QMessageBox* box = NewBox(BoxParent(), caption, text, flags, buttons);
    // Either the topmost or the system-modal style keeps the box above other windows; the other
    // modality bits have no effect here.
    box->setWindowFlag(Qt::WindowStaysOnTopHint, (flags & (MB_TOPMOST | MB_SYSTEMMODAL)) != 0);
    // exec runs an event loop in which the box can be deleted, for example along with its parent.
    // The guard turns that case into IDCANCEL instead of touching freed memory.
    QPointer<QMessageBox> guard(box);
    box->exec();
    if (!guard)
        return IDCANCEL;
    // The close box answers Cancel where there is one, else the only button.
    const bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const BoxButton& b) { return b.id == IDCANCEL; });
    const int answer = AnswerOf(*box, buttons, hasCancel ? IDCANCEL : buttons.front().id);
    // Not deleted on close, so the answer can be read first; it is freed here.
    delete box;
    return answer;
}

int QtPromptService::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    // Buttons in the order they appear, each with the Qt button it shows and the modal result it
    // answers. mbAll and mbYesToAll both show Qt's YesToAll button.
    static const struct {
        TMsgDlgBtn btn;
        QMessageBox::StandardButton button;
        int result;
    } order[] = {
        {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbAll, QMessageBox::YesToAll, mrAll},
        {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
        {mbHelp, QMessageBox::Help, mrHelp},        {mbClose, QMessageBox::Close, mrClose},
    };
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // mtCustom keeps no icon and takes the application title as its caption.
    switch (type) {
    case mtWarning: caption = Translate("Warning"); icon = QMessageBox::Warning; break;
    case mtError: caption = Translate("Error"); icon = QMessageBox::Critical; break;
    case mtInformation: caption = Translate("Information"); icon = QMessageBox::Information; break;
    case mtConfirmation: caption = Translate("Confirm"); icon = QMessageBox::Question; break;
    case mtCustom: caption = AppTitle(); break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, BoxParent());
    GiveTextInkRoom(box, text);
    QList<BoxButton> shown;
    for (const auto& o : order) {
        // mbAll is left out when mbYesToAll is also asked for, since both would add the same
        // YesToAll button and a click could only answer the first.
        if ((buttons & o.btn) && !(o.btn == mbAll && (buttons & mbYesToAll))) {
            box.addButton(o.button);
            shown.push_back({o.button, o.result});
        }
    }
    // An empty button set still gets an OK button so the box can be dismissed.
    if (shown.isEmpty()) {
        box.addButton(QMessageBox::Ok);
        shown.push_back({QMessageBox::Ok, mrOk});
    }
    // Default: OK, else Yes; Escape: Cancel, else No, else OK.
    const auto has = [&](TMsgDlgBtn b) { return (buttons & b) != 0; };
    if (has(mbOK))
        box.setDefaultButton(QMessageBox::Ok);
    else if (has(mbYes))
        box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    // Fallback when no shown button was clicked: mbYesNo gives mrNo, and mbOK alone gives mrOk.
    const int closed = has(mbCancel) ? mrCancel : has(mbNo) ? mrNo : has(mbOK) ? mrOk : mrCancel;
    return AnswerOf(box, shown, closed);
}

// Handed straight to RunDialogMsgFrm.
void QtPromptService::TimedDialog(const TimedDialogRequest& request) { RunDialogMsgFrm(request); }

void QtPromptService::WarningBox(const QString& caption, const QString& text)
{
    MessageBox(text, caption, MB_OK | MB_ICONWARNING);
}

void QtPromptService::ErrorBox(const QString& text)
{
    MessageBox(text, AppTitle(), MB_OK | MB_ICONERROR);
}

QString QtFileFilter(const QString& filter)
{
    // The input is read as pairs of description and patterns, and a trailing description without
    // patterns is dropped, so "A|*.a|B" gives only "A (*.a)". Semicolons become spaces:
    // "Images|*.png;*.jpg" gives "Images (*.png *.jpg)". An empty filter gives an empty string.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return out.join(QStringLiteral(";;"));
}

FileDialogRequest IniFileRequest()
{
    // A "|" would start another filter; a line break has no place in the list.
    QString description = Translate(QStringLiteral("Ini Files")).remove(QLatin1Char('|')).simplified();
    // A translation that is empty, or only bars and spaces, falls back to the English text.
    if (description.isEmpty())
        description = QStringLiteral("Ini Files");
    FileDialogRequest r;
    r.folder = FileDialogFolder();
    r.filter = description + QStringLiteral("|*.ini");
    r.defaultExt = QStringLiteral("ini");
    return r;
}

static QString RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    // An empty folder opens at the current directory.
    QFileDialog dialog(BoxParent(), request.title, request.folder.isEmpty() ? QDir::currentPath() : request.folder,
                       QtFileFilter(request.filter));
    // Qt's own dialog speaks the program's language (a native one speaks the system's).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // AnyFile lets the dialog accept a name that does not exist yet, in either mode.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix to a name typed without one.
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancel, or an accept with nothing selected, gives the empty string that callers treat as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QString QtPromptService::OpenFileName(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtPromptService::SaveFileName(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptSave);
}
