// The main window by keyboard: its Tab stops and where the focus goes.
#include "MainWindowFixture.h"

#include "common/KeyInput.h"

#include <QApplication>

TEST_F(MainWindow, EveryTabStopShowsWhenItHasTheFocus)
{
    Frm().show();
    Frm().activateWindow();
    QApplication::setActiveWindow(&Frm());
    QApplication::processEvents();
    // The first stop, reached by the keyboard (the window shows focus once the keyboard is used).
    KeyClick(Qt::Key_Tab);
    KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QStringList stops;
    for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
        QWidget* w = QApplication::focusWidget();
        stops << w->objectName();
        const QImage focused = w->grab().toImage();
        KeyClick(Qt::Key_Tab);
        EXPECT_NE(focused, w->grab().toImage()) << w->objectName().toStdString();
        if (QApplication::focusWidget() == first)
            break;
    }
    // The exit button, the seven model boxes, the two side boxes and the two buttons at the bottom
    // (the language box is disabled without catalogues).
    EXPECT_EQ(stops.size(), 12) << stops.join(' ').toStdString();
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
