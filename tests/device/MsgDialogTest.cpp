// The real timed message dialog, with a short tick.
#include "common/KeyInput.h"
#include "device/windows/CommFunitMsg.h"
#include "device/windows/DialogMsgUnit.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

// A key pressed just after a dialog closed itself was meant for the dialog, not for the button under
// it: for about a second after the countdown ran out, keys reach no control. A dialog the user
// closed leaves the keyboard at once.
TEST_F(MsgDialog, KeysJustAfterTheDialogClosedItselfReachNothing)
{
    auto s = installSimulator();
    TDialogMsgFrm::SetKeyGuardTime(guardTime);
    EXPECT_EQ(guardTime, 1000);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Writing-in"), &window);
    button->setAutoDefault(true); // Return presses it, as every push button of the program
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    const auto pressReturnAndSpace = [&] {
        QApplication::setActiveWindow(&window);
        button->setFocus();
        KeyClick(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, button);
        KeyClick(Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier, button);
    };

    WatchNextDialog([](TDialogMsgFrm* dlg) { dlg->ExitBtn->click(); });
    EXPECT_EQ(ShowSuccessMsg("Zorla 308", "write-in data successfully", 999), 1);
    pressReturnAndSpace();
    EXPECT_EQ(clicks, 2) << "closed by the user";

    clicks = 0;
    EXPECT_EQ(ShowSuccessMsg("Zorla 308", "write-in data successfully", 0), 1); // closes on its first tick
    QElapsedTimer closed;
    closed.start();
    WaitUntil(closed, 300);
    pressReturnAndSpace();
    EXPECT_EQ(clicks, 0) << "0.3 s after it closed itself";
    WaitUntil(closed, guardTime + 200);
    pressReturnAndSpace();
    EXPECT_EQ(clicks, 2) << "after the guard time";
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
