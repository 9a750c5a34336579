// The editors and their dialogs at the keyboard, page keys and buttons: Enter on buttons and
// edits, the page keys from every control, Escape, and the pushbutton dialogs' keys and Tab stops
// when fitted to a small screen, through the real forms.
#include "EditorKeyboardFixture.h"

#include "shell/controls/ScreenFit.h"

#include <QKeySequence>
#include <QScrollArea>
#include <functional>
#include <map>

TEST_F(EditorKeyboard, EnterPressesTheFocusedButtonButNothingFromAnEdit)
{
    for (const TModelFacts& m : ModelCatalog) {
        SCOPED_TRACE(m.TypeKey);
        TModelEditorFrm* form = Open(m.Row, true);
        for (QPushButton* b : form->findChildren<QPushButton*>())
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
        // An ID typed and confirmed: the key filter ran, no button was pressed.
        form->ID_Combo1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents(); // leaving the group ID checked it
        form->ID_Combo1->clear();
        TypeText(QStringLiteral("1x1")); // two "1" bits: the parity rule passes on leaving
        PressEnter();
        KeyClick(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("11"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->ID_Combo1);
        EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
        // Return and the numeric pad's Enter press a focused button once each; a key held down
        // presses it once.
        form->Open1->setFocus(Qt::TabFocusReason);
        PressEnter();
        KeyClick(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(form->Open1, &repeated);
        EXPECT_EQ(prompts.Count(PromptKind::OpenFile), 2);
        EXPECT_EQ(QApplication::focusWidget(), form->Open1);
        prompts.Clear();
    }
    // The group ID's key-down handler runs for Enter: "FE" becomes "00".
    TModelEditorFrm* form = Open(RowZorla308, true);
    form->GID_Combo1->setFocus(Qt::TabFocusReason);
    {
        const QSignalBlocker b(form->GID_Combo1);
        form->GID_Combo1->setText(QStringLiteral("FE"));
    }
    PressEnter();
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_EQ(prompts.Count(PromptKind::OpenFile), 0);
}

// The pages by the keyboard: Ctrl+Tab and Ctrl+PgDn forward, Ctrl+Shift+Tab and Ctrl+PgUp back,
// round the two pages, from a setting, the record grid or a button; Enter on a step button leaves
// the focus on the step button that replaces it.
TEST_F(EditorKeyboard, PageKeysSwitchThePageFromEveryControl)
{
    for (const SideCase& c : AllSides(false)) {
        SCOPED_TRACE(SideName(c.row, c.tx));
        TModelEditorFrm* form = Open(c.row, c.tx);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const std::string first = StopName(QApplication::focusWidget()).toStdString();
        struct Step {
            int key;
            Qt::KeyboardModifiers mods;
            int page;
            std::string focus;
        };
        const Step steps[] = {
            {Qt::Key_Tab, Qt::ControlModifier, 1, "advsg1"},
            {Qt::Key_PageDown, Qt::ControlModifier, 0, first}, // round; the page's control again
            {Qt::Key_PageDown, Qt::ControlModifier, 1, "advsg1"},
            {Qt::Key_Tab, Qt::NoModifier, 1, "Open1"},
            {Qt::Key_Backtab, Qt::ShiftModifier, 1, "advsg1"},
            {Qt::Key_Backtab, Qt::ShiftModifier, 1, "ReadDataBtn"},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0, "ReadDataBtn"},
            {Qt::Key_PageUp, Qt::ControlModifier, 1, "ReadDataBtn"},
            {Qt::Key_Tab, Qt::ControlModifier, 0, "ReadDataBtn"},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(QKeySequence(step.key | step.mods).toString().toStdString());
            KeyClick(step.key, QString(), step.mods);
            EXPECT_EQ(form->PageControl1->currentIndex(), step.page);
            EXPECT_EQ(form->Pre_Button1->isVisible(), step.page == 1);
            EXPECT_EQ(form->Next_Button1->isVisible(), step.page == 0);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(StopName(QApplication::focusWidget()).toStdString(), step.focus);
        }
        form->Next_Button1->setFocus(Qt::TabFocusReason);
        PressEnter();
        EXPECT_EQ(form->PageControl1->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), form->Pre_Button1);
        PressEnter();
        EXPECT_EQ(form->PageControl1->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), form->Next_Button1);
    }
    EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
}

TEST_F(EditorKeyboard, EscapeAsksBeforeClosing)
{
    TModelEditorFrm* form = Open(RowZorla304, true);
    form->GID_Combo1->setFocus(Qt::TabFocusReason);
    prompts.Answer(mrCancel);
    KeyClick(Qt::Key_Escape);
    ASSERT_EQ(prompts.Count(PromptKind::MessageDlg), 1);
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, form->CloseQuestionText());
    EXPECT_TRUE(form->isVisible());
    KeyClick(Qt::Key_Escape); // OK
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 2);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EditorKeyboard, EnterInThePushbuttonDialogsPressesTheFocusedButton)
{
    PushbuttonDialogs dialogs;
    const std::function<bool()> results[] = {[&] { return dialogs.keySet._KeySet_Result; },
                                             [&] { return dialogs.pair.BtnSet_result; },
                                             [&] { return dialogs.vanto._KeySet_Result; }};
    for (size_t i = 0; i < dialogs.All().size(); ++i) {
        const PushbuttonDialogs::Dialog c = dialogs.All()[i];
        SCOPED_TRACE(c.dialog->metaObject()->className());
        for (QPushButton* button : {c.cancel, c.ok}) {
            c.dialog->show();
            Activate(c.dialog);
            for (QPushButton* b : c.dialog->findChildren<QPushButton*>())
                EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
            button->setFocus(Qt::TabFocusReason);
            KeyClick(button == c.ok ? Qt::Key_Return : Qt::Key_Enter, QStringLiteral("\r"),
                     button == c.ok ? Qt::NoModifier : Qt::KeypadModifier);
            EXPECT_FALSE(c.dialog->isVisible());
            EXPECT_EQ(results[i](), button == c.ok);
        }
    }
    // Enter in the Vanto's code edit presses nothing.
    TVantoKeySetFrm& vanto = dialogs.vanto;
    vanto._KeySet_Result = false;
    vanto.show();
    Activate(&vanto);
    vanto.KeyBtnMedt->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_TRUE(vanto.isVisible());
    EXPECT_FALSE(vanto._KeySet_Result);
}

// The letters, function lines and interlock label of the pair a "SET" button sets; none for
// another control.
QList<QWidget*> PairLabels(QDialog* dialog, const QWidget* stop)
{
    static const std::map<QString, const char*> interlock = {
        {"SetBtn12", "Btns_UD"}, {"SetBtn34", "Btns_EW"}, {"SetBtn56", "Btns_NS"}};
    const QString name = stop->objectName();
    if (!name.startsWith(QStringLiteral("SetBtn")))
        return {};
    QStringList names = {QString::fromLatin1(interlock.at(name))};
    for (QChar n : name.mid(6))
        names << QStringLiteral("Btn_Lab%1").arg(n) << QStringLiteral("Btn%1_BLab1").arg(n)
              << QStringLiteral("Btn%1_BLab2").arg(n) << QStringLiteral("Btn%1_BLab3").arg(n);
    QList<QWidget*> labels;
    for (const QString& n : names)
        if (auto* w = dialog->findChild<QWidget*>(n); w && w->isVisibleTo(dialog))
            labels << w;
    return labels;
}

// Fitted to a small screen, the dialogs keep the Tab stops of their full size, from the same first
// stop, none on the scroll box; each one is scrolled into view when it gets the focus, a "SET" with
// the letters and lines of its pair.
TEST_F(EditorKeyboard, DialogsFittedToASmallScreenTabThroughTheirControlsInView)
{
    PushbuttonDialogs full;
    full.keySet.ShowSixButtons(true);
    std::vector<QStringList> design;
    for (const PushbuttonDialogs::Dialog& d : full.All()) {
        d.dialog->show();
        Activate(d.dialog);
        design.push_back(TabWalk());
        d.dialog->hide();
    }
    struct Case {
        size_t dialog;
        QRect screen;
        bool straight = false;
    };
    // The pair dialog fits 1024 x 600; a smaller screen makes it scroll both ways.
    const Case cases[] = {{0, QRect(0, 0, 1024, 600)},
                          {0, QRect(0, 0, 1024, 600), true},
                          {1, QRect(0, 0, 600, 300)},
                          {2, QRect(0, 0, 1024, 600)}};
    for (const Case& c : cases) {
        PushbuttonDialogs dialogs;
        dialogs.keySet.ShowSixButtons(true);
        if (c.straight)
            dialogs.keySet.KeyLabelsStraightLayout();
        const PushbuttonDialogs::Dialog d = dialogs.All()[c.dialog];
        SCOPED_TRACE(std::string(d.dialog->metaObject()->className()) + (c.straight ? " straight" : ""));
        FitDialogToScreen(d.dialog, {d.ok, d.cancel}, c.screen);
        ASSERT_NE(d.dialog->findChild<QScrollArea*>("FitScrollBox"), nullptr);
        d.dialog->show();
        Activate(d.dialog);
        QWidget* first = QApplication::focusWidget();
        QStringList stops;
        for (int n = 0; n < 40 && QApplication::focusWidget(); ++n) {
            QWidget* w = QApplication::focusWidget();
            stops << StopName(w);
            EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(w), nullptr) << StopName(w).toStdString();
            for (QWidget* shown : QList<QWidget*>{w} + PairLabels(d.dialog, w))
                EXPECT_EQ(shown->visibleRegion().boundingRect(), shown->rect())
                    << StopName(w).toStdString() << ": " << shown->objectName().toStdString();
            PressTab();
            if (QApplication::focusWidget() == first)
                break;
        }
        EXPECT_EQ(stops.join(' ').toStdString(), design[c.dialog].join(' ').toStdString());
        d.dialog->hide();
    }
}
