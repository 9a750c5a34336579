// The real timed message dialog, with a short tick.
#include "common/KeyInput.h"
#include "device/windows/CommFunitMsg.h"
#include "device/windows/DialogMsgUnit.h"
#include "sim/SimProgrammer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace sim;

namespace {

using Patterns = std::vector<BuzzerPattern>;

class MsgDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPrompts();
        oldInterval = TDialogMsgFrm::SetTickInterval(1);
        guardTime = TDialogMsgFrm::SetKeyGuardTime(0); // no test leaves the keyboard held for the next
    }
    void TearDown() override
    {
        TDialogMsgFrm::SetKeyGuardTime(guardTime);
        TDialogMsgFrm::SetTickInterval(oldInterval);
        EXPECT_EQ(DialogMsgFrm, nullptr);
    }

    // Runs `each(dialog)` after every tick of the next dialog that is shown.
    void WatchNextDialog(std::function<void(TDialogMsgFrm*)> each)
    {
        QTimer::singleShot(0, [each] {
            TDialogMsgFrm* dlg = DialogMsgFrm;
            ASSERT_NE(dlg, nullptr);
            QObject::connect(dlg->Timer1, &QTimer::timeout, dlg, [dlg, each] { each(dlg); });
        });
    }

    int oldInterval = 500;
    int guardTime = 1000; // the program's
};

QColor TextColor(QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); }

TEST_F(MsgDialog, SuccessCountsDownAndClosesByItself)
{
    auto s = installSimulator();
    QStringList counts;
    WatchNextDialog([&](TDialogMsgFrm* dlg) { counts << dlg->MCountlbl->text(); });
    EXPECT_EQ(ShowSuccessMsg("Zorla 308", "write-in data successfully", 2), 1);
    // 2, 1 and 0; closed on the third tick (the watcher runs after the countdown's own slot, so the
    // last label is seen after the close).
    EXPECT_EQ(counts, QStringList({"2", "1", "0"}));
    EXPECT_EQ(s->buzzerLog(), Patterns({BuzzerPatterns::Success, BuzzerPatterns::Off}));
}

TEST_F(MsgDialog, ErrorFlashesUntilClosedAndStopsTheBuzzer)
{
    auto s = installSimulator();
    QStringList counts;
    QList<QColor> titles;
    QList<QColor> frames;
    QWidget* frame = nullptr;
    WatchNextDialog([&](TDialogMsgFrm* dlg) {
        counts << dlg->MCountlbl->text();
        titles << TextColor(dlg->CaptionLabel, QPalette::WindowText);
        frame = dlg->AlertFrame();
        if (frame)
            frames << frame->grab().toImage().pixelColor(2, 2);
        if (counts.size() == 4)
            dlg->ExitBtn->click();
    });
    EXPECT_EQ(ShowErrMsg("Zorla 308", "EEPROM ID Diffence!", 999), 1);
    EXPECT_EQ(counts, QStringList({"999", "998", "997", "996"}));
    const QColor red = ToQColor(clRed), blue = ToQColor(clBlue), black = ToQColor(clBlack);
    EXPECT_EQ(titles, QList<QColor>({red, blue, red, blue}));
    EXPECT_EQ(frames, QList<QColor>({red, black, red, black}));
    // The error pattern went out while the dialog showed; BuzzerOff when it closed.
    EXPECT_EQ(s->buzzerLog(), Patterns({BuzzerPatterns::Error, BuzzerPatterns::Off}));
}

TEST_F(MsgDialog, ClosingResetsTheCountAndHidesTheFrame)
{
    TDialogMsgFrm dlg;
    TimedDialogRequest r;
    r.ticks = 999;
    r.picture = TDialogMsgFrm::ErrorPicture;
    dlg.Setup(r);
    dlg.show();
    dlg.Tick();
    dlg.Tick();
    EXPECT_EQ(dlg.TickCount(), 2);
    EXPECT_EQ(dlg.Timeout(), 999);
    ASSERT_NE(dlg.AlertFrame(), nullptr);
    EXPECT_TRUE(dlg.AlertFrame()->isVisible());
    // 10 pixels outside the client area, 8 wide: the ring spans 6 to 14 pixels outside.
    EXPECT_EQ(dlg.AlertFrame()->geometry(), QRect(dlg.mapToGlobal(QPoint(0, 0)), dlg.size()).adjusted(-14, -14, 14, 14));
    dlg.close();
    EXPECT_FALSE(dlg.AlertFrame()->isVisible());
    EXPECT_FALSE(dlg.Timer1->isActive());
    EXPECT_EQ(dlg.TickCount(), 0);
    EXPECT_EQ(dlg.Timeout(), 10);
}

TEST_F(MsgDialog, ASecondDialogClosesTheFirstWithoutFreeingItUnderItsLoop)
{
    auto s = installSimulator();
    int outerTicks = 0;
    bool nested = false;
    WatchNextDialog([&](TDialogMsgFrm*) {
        ++outerTicks;
        if (!nested) {
            nested = true;
            // From inside the outer dialog's loop, as a status tick or an editor would.
            EXPECT_EQ(ShowSuccessMsg("T", "inner", 1), 1);
        }
    });
    EXPECT_EQ(ShowErrMsg("T", "outer", 999), 1);
    EXPECT_TRUE(nested);
    EXPECT_EQ(outerTicks, 1); // the outer dialog was closed by the inner one
    EXPECT_EQ(s->buzzerLog(), Patterns({BuzzerPatterns::Error, BuzzerPatterns::Success, BuzzerPatterns::Off,
                                        BuzzerPatterns::Off}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MsgDialog, TheErrorBeepIsDroppedWhenItsDialogClosedFirst)
{
    auto s = installSimulator();
    // Queued before the error dialog: runs first in its loop and replaces it before its beep is due.
    QTimer::singleShot(0, [] { EXPECT_EQ(ShowSuccessMsg("T", "replaces", 0), 1); });
    EXPECT_EQ(ShowErrMsg("T", "replaced", 999), 1);
    EXPECT_EQ(s->buzzerLog(), Patterns({BuzzerPatterns::Success, BuzzerPatterns::Off, BuzzerPatterns::Off}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MsgDialog, PictureIndexOutsideTheListClearsThePicture)
{
    TDialogMsgFrm dlg;
    // Every picture of the list, side by side, for a look.
    QImage strip(64 * TDialogMsgFrm::PictureCount(), 64, QImage::Format_ARGB32);
    strip.fill(ToQColor(clMoneyGreen));
    QPainter p(&strip);
    for (int i = 0; i < TDialogMsgFrm::PictureCount(); ++i) {
        ASSERT_TRUE(dlg.SetMyPic(i));
        p.drawPixmap(64 * i, 0, dlg.MyImage->pixmap());
    }
    p.end();
    strip.save(QDir(ZORLA_BUILD_DIR).filePath("msgdlg_pictures.png"));
    EXPECT_TRUE(dlg.SetMyPic(5));
    EXPECT_EQ(dlg.mPicIdx, 5);
    EXPECT_FALSE(dlg.MyImage->pixmap().isNull());
    EXPECT_FALSE(dlg.SetMyPic(TDialogMsgFrm::PictureCount()));
    EXPECT_TRUE(dlg.MyImage->pixmap().isNull());
    EXPECT_EQ(dlg.mPicIdx, 5);
    EXPECT_FALSE(dlg.SetMyPic(-1));
}

// Grabs each kind of dialog and checks what it shows.
TEST_F(MsgDialog, LooksAsSpecified)
{
    // Only the explicit Tick() below may count down: no timer tick between it and the grab.
    TDialogMsgFrm::SetTickInterval(3600 * 1000);
    struct Kind {
        const char* file;
        TimedDialogRequest request;
        QColor pictureColor; // the picture's dominant colour, sampled left of its centre
    };
    const Kind kinds[] = {
        {"msgdlg_success.png", {"Zorla308 TX Writing", "write-in data successfully", 10, clGreen, clTeal, 5, {}, {}},
         QColor("#1e9e3a")},
        {"msgdlg_error.png", {"Zorla 308", "EEPROM ID Diffence!\r\nsecond line", 999, clRed, clMaroon, 1, {}, {}},
         QColor("#d8231f")},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file);
        TDialogMsgFrm dlg;
        dlg.Setup(k.request);
        dlg.show();
        dlg.Tick();
        QApplication::processEvents();
        const QImage img = dlg.grab().toImage();
        img.save(QDir(ZORLA_BUILD_DIR).filePath(k.file));
        EXPECT_EQ(dlg.size(), QSize(492, 351));
        EXPECT_EQ(dlg.CaptionLabel->text(), " " + k.request.title);
        EXPECT_EQ(dlg.MsgMemo->toPlainText(), QString(k.request.text).replace("\r\n", "\n"));
        EXPECT_EQ(TextColor(dlg.MsgMemo, QPalette::Text), ToQColor(k.request.msgColor));
        EXPECT_EQ(dlg.MCountlbl->text(), QString::number(k.request.ticks));
        EXPECT_EQ(TextColor(dlg.MCountlbl, QPalette::WindowText), ToQColor(clRed));
        EXPECT_EQ(dlg.ExitBtn->text(), "Close");
        // Money-green background beside the countdown, white memo, the picture at the top left.
        const QPoint bottom = dlg.BottomPanel->mapTo(&dlg, QPoint(dlg.BottomPanel->width() / 2, 2));
        EXPECT_EQ(img.pixelColor(bottom), ToQColor(clMoneyGreen));
        const QPoint memo = dlg.MsgMemo->mapTo(&dlg, QPoint(dlg.MsgMemo->width() - 4, dlg.MsgMemo->height() - 4));
        EXPECT_EQ(img.pixelColor(memo), QColor(Qt::white));
        const QPoint pic = dlg.MyImage->mapTo(&dlg, QPoint(12, 32));
        EXPECT_EQ(img.pixelColor(pic), k.pictureColor);
        dlg.close();
    }
}

// A window under the dialog, the focus in its edit field, on its button, check box or closed list:
// what each key does there.
class UnderTheDialog {
public:
    UnderTheDialog()
    {
        edit = new QLineEdit(&window);
        next = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("Writing-in"), &window);
        button->setDefault(true); // Return and Enter in the edit field press it
        check = new QCheckBox(QStringLiteral("Transmitter"), &window);
        list = new QComboBox(&window);
        list->addItems({QStringLiteral("10 s"), QStringLiteral("20 s")});
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(&window, &QDialog::rejected, [this] { ++rejects; });
        const auto shortcut = [this](QKeySequence keys, int& count) {
            auto* action = new QAction(&window);
            action->setShortcut(keys);
            window.addAction(action);
            QObject::connect(action, &QAction::triggered, [&count] { ++count; });
        };
        shortcut(QKeySequence(Qt::ALT | Qt::Key_C), copies); // the same letter as the dialog's "&Close"
        shortcut(QKeySequence(Qt::ALT | Qt::Key_W), writes);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, next, button, check, list})
            layout->addWidget(w);
    }

    enum Focus { OnEdit, OnButton, OnCheck, OnList };
    struct Key {
        const char* name;
        int key;
        QString text;
        Qt::KeyboardModifiers mods;
        bool answersTheDialog;
        Focus focus;
        std::function<bool(const UnderTheDialog&)> arrived;
    };

    // Presses each key on a fresh window; returns the names of the keys that arrived.
    std::string Press(const std::vector<Key>& keys)
    {
        QStringList arrived;
        for (const Key& k : keys) {
            clicks = rejects = copies = writes = 0;
            window.show(); // Escape hid it
            QApplication::setActiveWindow(&window);
            edit->setText(QStringLiteral("5"));
            check->setChecked(false);
            QWidget* const focus[] = {edit, button, check, list};
            focus[k.focus]->setFocus();
            KeyboardClick(k.key, k.text, k.mods);
            if (k.arrived(*this))
                arrived << k.name;
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
        return arrived.join(' ').toStdString();
    }

    QDialog window;
    QLineEdit* edit;
    QLineEdit* next;
    QPushButton* button;
    QCheckBox* check;
    QComboBox* list; // not editable: Space opens its list
    int clicks = 0, rejects = 0, copies = 0, writes = 0;
};

// A key that would have answered a dialog, pressed just after the dialog closed itself, was meant for
// it, not for the window under it: for about a second after the countdown ran out such keys reach
// no control: Space and Select nowhere but in a text field, where they are typed. Text, Tab and
// arrows reach the focus at once, and after a dialog the user closed every key does.
TEST_F(MsgDialog, KeysThatWouldHaveAnsweredTheDialogReachNothingJustAfterItClosedItself)
{
    auto s = installSimulator();
    TDialogMsgFrm::SetKeyGuardTime(guardTime);
    EXPECT_EQ(guardTime, 1000);
    using K = UnderTheDialog::Key;
    using enum UnderTheDialog::Focus;
    const std::vector<K> keys = {
        {"Return", Qt::Key_Return, "\r", Qt::NoModifier, true, OnEdit, [](auto& u) { return u.clicks == 1; }},
        {"Enter", Qt::Key_Enter, "\r", Qt::KeypadModifier, true, OnEdit, [](auto& u) { return u.clicks == 1; }},
        {"Space-on-button", Qt::Key_Space, " ", Qt::NoModifier, true, OnButton, [](auto& u) { return u.clicks == 1; }},
        {"Select-on-button", Qt::Key_Select, "", Qt::NoModifier, true, OnButton, [](auto& u) { return u.clicks == 1; }},
        {"Space-on-check-box", Qt::Key_Space, " ", Qt::NoModifier, true, OnCheck,
         [](auto& u) { return u.check->isChecked(); }},
        {"Space-on-list", Qt::Key_Space, " ", Qt::NoModifier, true, OnList,
         [](auto&) { return QApplication::activePopupWidget() != nullptr; }},
        {"Escape", Qt::Key_Escape, "\x1b", Qt::NoModifier, true, OnEdit, [](auto& u) { return u.rejects == 1; }},
        {"Alt+C", Qt::Key_C, "c", Qt::AltModifier, true, OnEdit, [](auto& u) { return u.copies == 1; }},
        {"7", Qt::Key_7, "7", Qt::NoModifier, false, OnEdit, [](auto& u) { return u.edit->text() == "57"; }},
        {"Space-in-edit", Qt::Key_Space, " ", Qt::NoModifier, false, OnEdit,
         [](auto& u) { return u.edit->text() == "5 "; }},
        {"Tab", Qt::Key_Tab, "\t", Qt::NoModifier, false, OnEdit,
         [](auto& u) { return QApplication::focusWidget() == u.next; }},
        {"Left", Qt::Key_Left, "", Qt::NoModifier, false, OnEdit,
         [](auto& u) { return u.edit->cursorPosition() == 0; }},
        {"Alt+W", Qt::Key_W, "w", Qt::AltModifier, false, OnEdit, [](auto& u) { return u.writes == 1; }},
    };
    QStringList names, passingNames;
    for (const K& k : keys) {
        names << k.name;
        if (!k.answersTheDialog)
            passingNames << k.name;
    }
    const std::string all = names.join(' ').toStdString(), passing = passingNames.join(' ').toStdString();
    UnderTheDialog under;
    const auto giveTheCloseButtonAMnemonic = [](TDialogMsgFrm* dlg) {
        dlg->ExitBtn->setText(QStringLiteral("&Close")); // as a catalogue may translate it
    };

    WatchNextDialog([&](TDialogMsgFrm* dlg) {
        giveTheCloseButtonAMnemonic(dlg);
        dlg->ExitBtn->click();
    });
    EXPECT_EQ(ShowSuccessMsg("Zorla 308", "write-in data successfully", 999), 1);
    EXPECT_EQ(under.Press(keys), all) << "closed by the user";

    WatchNextDialog(giveTheCloseButtonAMnemonic); // on its first tick; it closes itself on the second
    EXPECT_EQ(ShowSuccessMsg("Zorla 308", "write-in data successfully", 1), 1);
    QElapsedTimer closed;
    closed.start();
    WaitUntil(closed, 300);
    EXPECT_EQ(under.Press(keys), passing) << "0.3 s after it closed itself";
    ASSERT_LT(closed.elapsed(), guardTime) << "too slow to tell";
    WaitUntil(closed, guardTime + 200);
    EXPECT_EQ(under.Press(keys), all) << "after the guard time";
}

TEST_F(MsgDialog, ShowMsgReturnsBeforeItsBoxIsClosed)
{
    EXPECT_EQ(ShowMsg("Zorla 308", "even number error"), 0);
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == "even number error")
            box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Zorla 308");
    EXPECT_FALSE(box->isModal());
    box->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
