// The prompt service: the Qt boxes' buttons and answers, the file filter, and the recording fake.
#include "common/FileDialogLook.h"
#include "common/GlyphInk.h"
#include "common/ProgramPlace.h"
#include "common/RecordingPrompts.h"
#include "common/TestCatalogue.h"
#include "device/windows/PromptService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Presses `button` of the modal box that the next call shows; records its title and buttons.
struct BoxPresser {
    // Filled in by the timer callback from the open box, and compared after the prompt call
    // returns.
    QString title;
    QString text;
    // Sorted, so the comparison does not depend on the order in which Qt lays the buttons out.
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

    // Call this before the call that shows the box. The zero-delay timer fires once the box's own
    // event loop runs, and by then the active modal widget is the box. NoButton closes the box
    // instead of clicking, which checks the answer a dismissed box gives.
    void PressNext(QMessageBox::StandardButton button)
    {
        // Captures `this`, so the presser must outlive the modal call; each test keeps it on the
        // stack around that call.
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            buttons.clear();
            for (QAbstractButton* b : box->buttons())
                buttons << box->standardButton(b);
            std::sort(buttons.begin(), buttons.end());
            defaultButton = box->standardButton(box->defaultButton());
            if (button == QMessageBox::NoButton)
                box->close();
            else
                box->button(button)->click();
        });
    }
};

// Each case maps the MB_ flags passed to MessageBox to the buttons shown, the default button and
// the ID returned. For example, MB_YESNO with MB_DEFBUTTON2 shows Yes and No with No as default,
// and pressing Yes gives IDYES. Closing an OK-only box answers IDOK, while closing OK/Cancel
// answers IDCANCEL.
TEST(QtPrompts, MessageBoxButtonsAndAnswers)
{
    using B = QMessageBox;
    struct Case {
        unsigned flags;
        B::StandardButton press;
        QList<B::StandardButton> buttons;
        B::StandardButton defaultButton;
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONWARNING, B::Ok, {B::Ok}, B::Ok, IDOK},
        {MB_OK, B::NoButton, {B::Ok}, B::Ok, IDOK},                      // closed: the only button
        {MB_OKCANCEL, B::NoButton, {B::Ok, B::Cancel}, B::Ok, IDCANCEL}, // closed: Cancel
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, B::Yes, {B::Yes, B::No}, B::No, IDYES},
        {MB_YESNOCANCEL, B::No, {B::Yes, B::No, B::Cancel}, B::Yes, IDNO},
        {MB_RETRYCANCEL, B::Retry, {B::Retry, B::Cancel}, B::Retry, IDRETRY},
        {MB_ABORTRETRYIGNORE, B::Ignore, {B::Abort, B::Retry, B::Ignore}, B::Abort, IDIGNORE},
    };
    QtPromptService qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BoxPresser presser;
        presser.PressNext(c.press);
        // Blocks in the box's modal loop until the presser's timer clicks or closes it.
        EXPECT_EQ(qt.MessageBox("text", "caption", c.flags), c.answer);
        EXPECT_EQ(presser.title, "caption");
        EXPECT_EQ(presser.text, "text");
        auto expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(presser.buttons, expected);
        EXPECT_EQ(presser.defaultButton, c.defaultButton);
    }
}

// Capitals with marks rise above the font's ascent: a box shows their marks whole, and the
// descenders of its last line.
// The plain box, the standard message dialog and the box that does not wait.
TEST(QtPrompts, BoxTextShowsEveryGlyphWhole)
{
    QtPromptService qt;
    // Each kind pairs a name for the trace with a call that shows the text through one of three
    // service calls.
    const struct {
        const char* name;
        std::function<void(const QString&)> show;
    } kinds[] = {
        {"MessageBox", [&qt](const QString& t) { qt.MessageBox(t, "caption", MB_OKCANCEL); }},
        {"MessageDlg", [&qt](const QString& t) { qt.MessageDlg(t, mtInformation, mbOKCancel, 0); }},
        {"ShowMessage", [&qt](const QString& t) { qt.ShowMessage("caption", t, MB_OK); }},
    };
    for (const auto& kind : kinds)
        for (const char* text : {"ÜRead back data from Zorla 308/208 Transmitter?", "Ünot connected\r\nÅgain, Śpy"}) {
            SCOPED_TRACE(std::string(kind.name) + ": " + text);
            QStringList problems;
            bool shown = false;
            // Searches the visible top-level widgets rather than the active modal widget, because
            // one kind's box does not wait in a modal loop. The box is measured and then closed.
            const auto check = [&] {
                QMessageBox* box = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                        box = b;
                ASSERT_NE(box, nullptr);
                shown = true;
                // An empty list of problems means every glyph was drawn whole.
                problems = WindowGlyphInkProblems(box);
                box->close();
            };
            // Queued before the show call, so it runs either inside a waiting box's loop or from
            // processEvents for the box that returns at once.
            QTimer::singleShot(0, check);
            kind.show(QString::fromUtf8(text));
            QApplication::processEvents();
            // Delivers pending deferred deletions, so a box closed in this round is gone before
            // the next round searches the top-level widgets.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the box that did not wait
            EXPECT_TRUE(shown);
            // Joins all problems into one string, so a failure prints every one of them.
            EXPECT_EQ(problems.join(u'\n').toStdString(), "");
        }
}

// MessageDlg gives each dialog type a fixed title and returns mr codes for the pressed button;
// closing the box answers mrCancel.
TEST(QtPrompts, MessageDlgTitlesAndResults)
{
    using B = QMessageBox;
    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        B::StandardButton press;
        const char* title;
        int result;
    };
    const Case cases[] = {
        {mtWarning, mbOKCancel, B::Ok, "Warning", mrOk},
        {mtConfirmation, mbOKCancel, B::Cancel, "Confirm", mrCancel},
        {mtInformation, mbOKCancel, B::NoButton, "Information", mrCancel},
        {mtError, mbYesNo, B::No, "Error", mrNo},
    };
    QtPromptService qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BoxPresser presser;
        presser.PressNext(c.press);
        EXPECT_EQ(qt.MessageDlg("Are you sure?", c.type, c.buttons, 0), c.result);
        EXPECT_EQ(presser.title, c.title);
        // The default is Ok when the buttons include OK, otherwise Yes.
        EXPECT_EQ(presser.defaultButton, (c.buttons & mbOK) ? B::Ok : B::Yes);
    }
}

TEST(QtPrompts, FileFilterInQtForm)
{
    // Each "name|patterns" pair becomes "name (patterns)". Pairs are joined with ";;", and the ';'
    // between patterns becomes a space.
    EXPECT_EQ(QtFileFilter("Ini Files|*.ini"), "Ini Files (*.ini)");
    EXPECT_EQ(QtFileFilter("Ini Files|*.ini|Text|*.txt;*.log"), "Ini Files (*.ini);;Text (*.txt *.log)");
    EXPECT_EQ(QtFileFilter(""), "");
}

// The parameter-file dialogs speak the language chosen: Qt's own texts from Qt's translation, the
// file type from the catalogue; its pattern holds whatever the translation says. Back in English
// they are English again.
TEST(QtPrompts, FileDialogsSpeakTheChosenLanguage)
{
    // Skips rather than fails where Qt's German translation is absent.
    if (!QtTranslationInstalled("de"))
        GTEST_SKIP() << "Qt's German translation is not installed";
    ProgramPlace place(ProgramPlace::Copied, ProgramPlace::Writable);
    // The translated name holds a '|' and a double space. The expected "INIDateien (Parameter)"
    // shows the '|' removed and the spaces collapsed, so the name cannot split the filter into
    // extra pairs.
    InstallCatalogue(place.Bin(), "de_DE", {{"Ini Files", "INI|Dateien  (Parameter)"}});
    // Makes the pack read the catalogues again, so the new one is found.
    ResetLanguagePack();
    struct Case {
        const char* code;
        const char *open, *save, *lookIn, *fileName, *fileType, *type;
    };
    const Case cases[] = {
        {"de_DE", "Öffnen", "Speichern unter", "Suchen in:", "Dateiname:", "Dateien des Typs:",
         "INIDateien (Parameter) (*.ini)"},
        {"en_US", "Open", "Save As", "Look in:", "File name:", "Files of type:", "Ini Files (*.ini)"},
    };
    QtPromptService qt;
    for (const Case& c : cases) {
        LanguagePack().Change_UseLanguage(c.code);
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::string(c.code) + (save ? " save" : " open"));
            // Captures the next file dialog's title, labels, type names and patterns; the empty
            // result expected below shows the dialog is dismissed without a file.
            FileDialogLook look;
            look.ReadNext();
            EXPECT_EQ(save ? qt.SaveFileName(IniFileRequest()) : qt.OpenFileName(IniFileRequest()), "");
            ASSERT_TRUE(look.shown);
            EXPECT_EQ(look.title.toStdString(), save ? c.save : c.open);
            EXPECT_EQ(look.lookIn.toStdString(), c.lookIn);
            EXPECT_EQ(look.fileName.toStdString(), c.fileName);
            EXPECT_EQ(look.fileType.toStdString(), c.fileType);
            EXPECT_EQ(look.types.join('|').toStdString(), c.type);
            EXPECT_EQ(look.patterns, QStringList{"*.ini"});
        }
    }
}

TEST(RecordingPromptsFake, DefaultsScriptAndNestedPrompts)
{
    // Installs itself as the service that Prompts() returns for as long as it exists.
    RecordingPrompts prompts;
    // Defaults: the first button; file dialogs cancelled.
    EXPECT_EQ(Prompts().MessageBox("t", "c", MB_YESNO), IDYES);
    EXPECT_EQ(Prompts().MessageBox("t", "c", MB_OKCANCEL), IDOK);
    EXPECT_EQ(Prompts().MessageDlg("t", mtWarning, mbYesNo, 0), mrYes);
    EXPECT_EQ(Prompts().OpenFileName({"Open", "/tmp", "", "Ini Files|*.ini", "ini"}), "");
    // The script, in order.
    prompts.Answer(IDNO);
    prompts.AnswerFile("/tmp/a.ini");
    prompts.Cancel();
    EXPECT_EQ(Prompts().MessageBox("t", "c", MB_YESNO), IDNO);
    EXPECT_EQ(Prompts().SaveFileName({}), "/tmp/a.ini");
    EXPECT_EQ(Prompts().OpenFileName({}), "");
    EXPECT_TRUE(prompts.ScriptEmpty());
    // Fail makes the next prompt throw PromptFailure.
    prompts.Fail("no window");
    EXPECT_THROW(Prompts().WarningBox("c", "t"), PromptFailure);

    // A prompt shown while another shows is logged after it; each keeps its own answer.
    prompts.Clear();
    // The hook runs for each prompt; for "outer" it shows a nested error box before the outer one
    // returns.
    prompts.onPrompt = [&](const PromptRecord& r) {
        if (r.text == "outer")
            Prompts().ErrorBox("inner");
    };
    prompts.Answer(IDCANCEL);
    // The outer box still returns the scripted IDCANCEL, so the nested box did not take it.
    EXPECT_EQ(Prompts().MessageBox("outer", "c", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(prompts.log.size(), 2u);
    EXPECT_EQ(prompts.log[0].text, "outer");
    // Answers are logged as the text of their number.
    EXPECT_EQ(prompts.log[0].answer, QString::number(IDCANCEL));
    EXPECT_EQ(prompts.log[1].kind, PromptKind::ErrorBox);
    EXPECT_EQ(prompts.log[0].filter, "");
    EXPECT_EQ(&Prompts(), &prompts);
}

// Each RecordingPrompts puts back the service that was current when it was made, so nested fakes
// unwind in reverse order.
TEST(RecordingPromptsFake, RestoresThePreviousService)
{
    PromptService* before = &Prompts();
    {
        RecordingPrompts outer;
        {
            RecordingPrompts inner;
            EXPECT_EQ(&Prompts(), &inner);
        }
        EXPECT_EQ(&Prompts(), &outer);
    }
    EXPECT_EQ(&Prompts(), before);
}

} // namespace
