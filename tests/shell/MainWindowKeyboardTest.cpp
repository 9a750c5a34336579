// The main window by keyboard: its Tab stops and where the focus goes.
#include "MainWindowFixture.h"

#include "common/KeyInput.h"
#include "common/TestCatalogue.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>

namespace {

// Tab and Shift+Tab as the keyboard sends them: both carry the text "\t".
void PressTabKey(bool back = false)
{
    KeyClick(back ? Qt::Key_Backtab : Qt::Key_Tab, QStringLiteral("\t"), back ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

// Walked both ways, with the language box disabled (no catalogues) and enabled.
TEST_F(MainWindow, EveryTabStopShowsWhenItHasTheFocus)
{
    DefaultLanguageAtExit restore;
    for (const bool catalogues : {false, true}) {
        SCOPED_TRACE(catalogues ? "language box enabled" : "language box disabled");
        frm.reset();
        SetProgramFolder(dir.path());
        if (catalogues)
            InstallCatalogue(dir.path(), "de_DE", {{"Open File", "Datei"}});
        ResetLanguagePack();
        ASSERT_EQ(Frm().LangCbx1->isEnabled(), catalogues);
        Frm().show();
        Frm().activateWindow();
        QApplication::setActiveWindow(&Frm());
        QApplication::processEvents();
        // The first stop, reached by the keyboard (the window shows focus once the keyboard is used).
        PressTabKey();
        PressTabKey(true);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        QStringList stops;
        for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
            QWidget* w = QApplication::focusWidget();
            stops << w->objectName();
            const QImage focused = w->grab().toImage();
            PressTabKey();
            ASSERT_NE(QApplication::focusWidget(), w) << "Tab stays on " << w->objectName().toStdString();
            EXPECT_NE(focused, w->grab().toImage()) << w->objectName().toStdString();
            if (QApplication::focusWidget() == first)
                break;
        }
        // The exit button, the seven model boxes, the checked side box (the side boxes are one
        // stop), the language box when it is enabled, and the two buttons at the bottom.
        EXPECT_EQ(stops.size(), catalogues ? 12 : 11) << stops.join(' ').toStdString();
        EXPECT_TRUE(stops.contains("Tx_chkbox"));
        EXPECT_FALSE(stops.contains("Rx_chkbox"));
        EXPECT_EQ(stops.contains("LangCbx1"), catalogues);
        // Shift+Tab walks the same stops back.
        QStringList back;
        for (int i = 0; i < stops.size(); ++i) {
            PressTabKey(true);
            back.prepend(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        EXPECT_EQ(back.join(' ').toStdString(), stops.join(' ').toStdString());
    }
}

// On the language box, typed letters pick no language; Space, F4 and Alt+Down open it as on any
// combo box, and Tab leaves it.
TEST_F(MainWindow, LanguageBoxKeys)
{
    DefaultLanguageAtExit restore;
    SetProgramFolder(dir.path());
    InstallCatalogue(dir.path(), "de_DE", {{"Open File", "Datei"}});
    InstallCatalogue(dir.path(), "fr_FR", {{"Open File", "Fichier"}});
    ResetLanguagePack();
    QComboBox* box = Frm().LangCbx1;
    ASSERT_TRUE(box->isEnabled());
    Frm().show();
    Frm().activateWindow();
    QApplication::setActiveWindow(&Frm());
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(box->currentIndex(), 0);

    TypeText("FGfg");
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("Comset.inc")));

    struct Case { const char* what; int key; const char* text; Qt::KeyboardModifiers mods; };
    for (const Case& c : {Case{"Space", Qt::Key_Space, " ", Qt::NoModifier}, Case{"F4", Qt::Key_F4, "", Qt::NoModifier},
                          Case{"Alt+Down", Qt::Key_Down, "", Qt::AltModifier}}) {
        SCOPED_TRACE(c.what);
        KeyClick(c.key, QString::fromLatin1(c.text), c.mods, box);
        EXPECT_TRUE(box->view()->isVisible());
        box->hidePopup();
        QApplication::processEvents();
        EXPECT_EQ(box->currentIndex(), 0);
        box->setFocus(Qt::OtherFocusReason);
    }

    PressTabKey();
    EXPECT_EQ(QApplication::focusWidget(), Frm().OpenFileBtn);
    PressTabKey(true);
    EXPECT_EQ(QApplication::focusWidget(), box);
    PressTabKey(true);
    EXPECT_NE(QApplication::focusWidget(), box);
    EXPECT_FALSE(QFile::exists(dir.filePath("Comset.inc")));

    // A language picked by the keyboard, on the box or in its open list, leaves the focus on the
    // box, so the next arrow key goes on from there.
    box->setFocus(Qt::TabFocusReason);
    KeyClick(Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    KeyClick(Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), box);
    KeyClick(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(box->view()->isVisible());
    KeyClick(Qt::Key_Up, QString(), Qt::NoModifier, box->view());
    KeyClick(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, box->view());
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    QFile comset(dir.filePath("Comset.inc"));
    ASSERT_TRUE(comset.open(QIODevice::ReadOnly));
    EXPECT_TRUE(comset.readAll().contains("LangName=fr_FR"));
}

// The window opens with the focus on "next step": Return goes on to the read offer, never to the
// question whether to quit.
TEST_F(MainWindow, FocusStartsOnNextStep)
{
    Frm().show();
    Frm().activateWindow();
    QApplication::setActiveWindow(&Frm());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Frm().OKBtn);
    ConnectedEEID = 0x0808; // a 308 transmitter on the programmer
    LastBoardStatus = 0x01;
    PressEnter();
    ASSERT_FALSE(prompts.log.empty());
    EXPECT_EQ(prompts.log.front().text.toStdString(), "Read back data from Zorla 308/208Transmitter? ");
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"side:TX", "read", "page1", "shown"}));
    EXPECT_EQ(terminated, 0);
}

// Whatever "next step" or "Open File" led to (the read offer refused, a read that failed, an editor
// shown and closed, the file dialog cancelled), the keyboard focus is back on the button pressed.
TEST_F(MainWindow, FocusGoesBackToThePressedButton)
{
    const QString file = File24("board 308.INI", "zorla308tx ", 1, "e_rom_308tx", {"0x009=08", "0x00D=A8"});
    struct Case {
        const char* what;
        TElidingButton* TSelectEditorFrm::*button;
        int key;
        std::uint16_t eeid;
        std::function<void()> script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"offer refused", &TSelectEditorFrm::OKBtn, Qt::Key_Return, 0x0808, [this] { prompts.Answer(mrCancel); },
         {"side:TX"}},
        {"read failed", &TSelectEditorFrm::OKBtn, Qt::Key_Space, 0x0808, [this] { editors.readResult = false; },
         {"side:TX", "read"}},
        {"read, editor closed", &TSelectEditorFrm::OKBtn, Qt::Key_Enter, 0x0808, {},
         {"side:TX", "read", "page1", "shown"}},
        {"no board, editor closed", &TSelectEditorFrm::OKBtn, Qt::Key_Return, 0x0000, {}, {"side:TX", "page1", "shown"}},
        {"file dialog cancelled", &TSelectEditorFrm::OpenFileBtn, Qt::Key_Return, 0x0000, {}, {}},
        {"file's editor closed", &TSelectEditorFrm::OpenFileBtn, Qt::Key_Space, 0x0000,
         [this, file] { prompts.AnswerFile(file); }, {"side:TX", "file:TX:8a8", "page1", "shown"}},
    };
    Frm().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frm().Setlect_Zorla_chkbox(308);
        Frm().Setlect_RxTx_chkbox(true);
        ConnectedEEID = c.eeid;
        LastBoardStatus = 0x01;
        editors.calls.clear();
        editors.readResult = true;
        if (c.script)
            c.script();
        Frm().activateWindow();
        QApplication::setActiveWindow(&Frm());
        QWidget* pressed = Frm().*c.button;
        pressed->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        KeyClick(c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                 c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(editors.calls, c.calls);
        EXPECT_TRUE(Frm().isVisible());
        // Active again (as the window manager makes the window shown again).
        QApplication::setActiveWindow(&Frm());
        EXPECT_EQ(QApplication::focusWidget(), pressed);
    }
}

// The side boxes are one choice, as a radio group: one Tab stop, on the checked side; the arrow
// keys move the check with the focus, so "next step" opens the side that shows checked.
TEST_F(MainWindow, SideBoxesAreOneChoiceAtTheKeyboard)
{
    Frm().Setlect_Zorla_chkbox(308);
    Frm().Setlect_RxTx_chkbox(true);
    Frm().show();
    Frm().activateWindow();
    QApplication::setActiveWindow(&Frm());
    TCheckBox* tx = Frm().Tx_chkbox;
    TCheckBox* rx = Frm().Rx_chkbox;
    tx->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    struct Step { int key; TCheckBox* focus; };
    for (const Step& step : {Step{Qt::Key_Down, rx}, Step{Qt::Key_Down, rx}, Step{Qt::Key_Up, tx},
                             Step{Qt::Key_Up, tx}, Step{Qt::Key_Right, rx}, Step{Qt::Key_Left, tx},
                             Step{Qt::Key_Right, rx}}) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        KeyClick(step.key);
        ASSERT_EQ(QApplication::focusWidget(), step.focus);
        EXPECT_EQ(tx->Checked(), step.focus == tx);
        EXPECT_EQ(rx->Checked(), step.focus == rx);
        EXPECT_EQ(step.focus->FontColor(), clMaroon); // as a click on it leaves it
        // Tab leaves the pair both ways, and comes back on the checked side only.
        PressTabKey();
        EXPECT_NE(QApplication::focusWidget()->parentWidget(), Frm().Selector_Panel);
        PressTabKey(true);
        EXPECT_EQ(QApplication::focusWidget(), step.focus);
        PressTabKey(true);
        EXPECT_NE(QApplication::focusWidget()->parentWidget(), Frm().Selector_Panel);
        PressTabKey();
        EXPECT_EQ(QApplication::focusWidget(), step.focus);
    }
    // Receiver chosen by the keyboard, no board attached: the receiver editor opens.
    ConnectedEEID = 0x0000;
    Frm().OKBtn->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"side:RX", "page1", "shown"}));
    QApplication::setActiveWindow(&Frm());

    // A side chosen by code moves the stop with it.
    Frm().Setlect_RxTx_chkbox(true);
    Frm().OKBtn->setFocus(Qt::TabFocusReason);
    QWidget* side = nullptr;
    for (int i = 0; i < 3 && (!side || side->parentWidget() != Frm().Selector_Panel); ++i) {
        PressTabKey(true); // back over "Open File" and the language box when it takes the focus
        side = QApplication::focusWidget();
    }
    EXPECT_EQ(side, tx);
    // A transmitter-only model: the arrows stay on the transmitter.
    Frm().Setlect_Zorla_chkbox(405);
    tx->setFocus(Qt::TabFocusReason);
    for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}) {
        KeyClick(key);
        EXPECT_EQ(QApplication::focusWidget(), tx);
        EXPECT_TRUE(tx->Checked());
    }
}
