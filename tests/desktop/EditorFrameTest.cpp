// Where the main window, the editors and the pushbutton dialogs open on a desktop with a window
// manager: the whole frame, title bar included, inside the screen's available area (the work area:
// a task bar's room left out), whether the editor kept its design size or grew to the long texts of
// a catalogue, and whatever the size of the window manager's frame. Over the framed main window
// they take its frame and open centred; with no window framed yet they are fitted again once their
// frame is known.
#include "common/EditorWindows.h"
#include "common/LongCatalogue.h"
#include "device/board/ModelCatalog.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/EasyFormReSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace {

// Events until the window manager has framed the window, the program has fitted it to that frame,
// and it stopped moving. Returns the frame as first seen.
QRect WaitForFrame(QWidget& window)
{
    QElapsedTimer timer;
    timer.start();
    QRect first, last;
    qint64 sameSince = -1;
    while (timer.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QRect frame = FrameGeometry(&window);
        if (first.isNull() && frame != window.geometry())
            first = frame;
        if (frame == window.geometry() || frame != last || FrameKeeperWaiting(&window)) {
            last = frame;
            sameSince = timer.elapsed();
        } else if (timer.elapsed() - sameSince >= 100) {
            return first;
        }
        QThread::msleep(10);
    }
    ADD_FAILURE() << "no frame after 10 s";
    return first;
}

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x "
           + std::to_string(r.height());
}

// How a window is to be placed: anywhere inside the available area; centred there; or centred
// there as soon as it is framed, by the frame of a window framed before it (`by`).
struct TPlace {
    bool centred = false;
    const QMargins* by = nullptr;
};

// A framed window's frame: a title bar, wholly inside the available area, and where it has the room
// and is to be, centred there to the pixel.
void ExpectWholeFrameOnScreen(QWidget& window, const std::string& what, TPlace place)
{
    const QRect first = WaitForFrame(window);
    const QRect frame = FrameGeometry(&window);
    const QRect client = window.geometry();
    const QRect avail = window.screen()->availableGeometry();
    const std::string seen = what + ": frame " + Text(frame) + ", client " + Text(client) + ", available "
                             + Text(avail);
    EXPECT_GT(client.top(), frame.top()) << seen << ": no title bar";
    EXPECT_TRUE(avail.contains(frame)) << seen;
    if (!place.centred)
        return;
    if (frame.width() < avail.width()) {
        EXPECT_LE(std::abs((frame.left() - avail.left()) - (avail.right() - frame.right())), 1) << seen;
    }
    if (frame.height() < avail.height()) {
        EXPECT_LE(std::abs((frame.top() - avail.top()) - (avail.bottom() - frame.bottom())), 1) << seen;
    }
    // Where its frame is the same as the one it was placed by, it opened where it stays.
    if (place.by && WindowFrame(&window) == *place.by) {
        EXPECT_EQ(Text(first), Text(frame)) << seen << ": moved once framed";
    }
}

// The main window, framed by the window manager before an editor or dialog opens.
struct FramedMainWindow {
    FramedMainWindow()
        : terminate(TSelectEditorFrm::SetTerminateHookForTests([] {}))
    {
        ResetStatusMonitorState();
        window.show();
        ExpectWholeFrameOnScreen(window, "main window", {true, nullptr});
        frame = WindowFrame(&window);
        EXPECT_FALSE(frame.isNull()) << "the main window has no frame";
    }
    ~FramedMainWindow()
    {
        window.hide();
        TSelectEditorFrm::SetTerminateHookForTests(terminate);
        ResetStatusMonitorState();
    }
    FramedMainWindow(const FramedMainWindow&) = delete;
    FramedMainWindow& operator=(const FramedMainWindow&) = delete;
    std::function<void()> terminate;
    TSelectEditorFrm window;
    QMargins frame;
};

// Every editor on each of its sides, opened on the desktop; returns how many grew.
int ExpectEveryEditorFramedOnScreen(const std::string& how, TPlace place)
{
    int grown = 0;
    ForEveryEditorOpened([&](TModelEditorFrm& form, const TModelFacts&, const std::string& editor) {
        ExpectWholeFrameOnScreen(form, editor + ", " + how, place);
        if (form.size() != form.DesignSize())
            ++grown;
    });
    return grown;
}

// Runs `open`, which shows a modal dialog and waits for it; checks the dialog's frame once it is
// shown, then cancels it.
void ExpectModalDialogFramedOnScreen(const std::string& what, TPlace place, const std::function<void()>& open)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || seen)
            return;
        seen = true;
        poll.stop();
        ExpectWholeFrameOnScreen(*dialog, what, place);
        dialog->reject();
    });
    poll.start();
    open();
    EXPECT_TRUE(seen) << what << ": no dialog";
}

class EditorFrame : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        ASSERT_NE(QApplication::platformName(), QStringLiteral("offscreen")) << "needs an X server";
    }
};

} // namespace

TEST_F(EditorFrame, MainWindowOpensWithItsWholeFrameCentredOnTheScreen)
{
    FramedMainWindow main; // checks itself
}

TEST_F(EditorFrame, EditorsOpenedOverTheFramedMainWindowHaveTheirWholeFrameCentredOnTheScreen)
{
    FramedMainWindow main;
    ExpectEveryEditorFramedOnScreen("over the main window, no catalogue", {true, &main.frame});
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateTextLonger};
    EXPECT_GT(ExpectEveryEditorFramedOnScreen("over the main window, every text longer", {true, &main.frame}), 0)
        << "no editor grew";
}

TEST_F(EditorFrame, EditorsOpenedWithNoWindowFramedYetFitTheirRealFrameOnceShown)
{
    ExpectEveryEditorFramedOnScreen("no window framed, no catalogue", {true, nullptr});
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateTextLonger};
    EXPECT_GT(ExpectEveryEditorFramedOnScreen("no window framed, every text longer", {true, nullptr}), 0) << "no editor grew";
}

TEST_F(EditorFrame, PushbuttonDialogsOpenWithTheirWholeFrameOnTheScreen)
{
    FramedMainWindow main; // the dialogs open over an editor, which opens over it
    for (int row : {RowZorla304, RowZorla308}) {
        const TModelFacts& m = ModelCatalog[row];
        ExpectModalDialogFramedOnScreen(std::string("function code dialog of the ") + m.TypeKey, {true, nullptr}, [&] {
            QString code = row == RowZorla304 ? QStringLiteral("1234") : QStringLiteral("123456");
            KeySetEditFunctionCode(m.ModelCode, code, &main.window);
        });
    }
    ExpectModalDialogFramedOnScreen("Vanto code dialog", {true, nullptr}, [&] {
        QString code = QStringLiteral("123456");
        VantoKeySetEditFunctionCode(code, &main.window);
    });
    // Centred over the editor that opens it.
    ExpectModalDialogFramedOnScreen("pushbutton pair dialog", {}, [&] {
        RunBtnSetFrm2(&main.window, QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("1"),
                      QStringLiteral("2"), [] {}, [] {});
    });
}
