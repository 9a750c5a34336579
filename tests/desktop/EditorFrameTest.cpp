// Where the editors open on a desktop with a window manager: the whole frame, title bar included,
// inside the screen's available area and centred there where it fits, whether the editor kept its
// design size or grew to the long texts of a catalogue.
#include "common/EditorWindows.h"
#include "common/LongCatalogue.h"
#include "shell/controls/EasyFormReSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>
#include <string>

namespace {

// Events until the window manager has framed the window and it stopped moving.
void WaitForFrame(QWidget& window)
{
    QElapsedTimer timer;
    timer.start();
    QRect last;
    qint64 sameSince = -1;
    while (timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QRect frame = window.frameGeometry();
        if (frame == window.geometry() || frame != last) {
            last = frame;
            sameSince = timer.elapsed();
        } else if (timer.elapsed() - sameSince >= 200) {
            return;
        }
        QThread::msleep(10);
    }
    ADD_FAILURE() << "no frame after 5 s";
}

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x "
           + std::to_string(r.height());
}

// Every editor on each of its sides, opened on the desktop; returns how many grew.
int ExpectEveryEditorFramedOnScreen(const std::string& catalogue)
{
    int grown = 0;
    ForEveryEditorOpened([&](TModelEditorFrm& form, const TModelFacts&, const std::string& editor) {
        WaitForFrame(form);
        const QRect frame = form.frameGeometry();
        const QRect client = form.geometry();
        const QRect avail = form.screen()->availableGeometry();
        const std::string what = editor + ", " + catalogue + ": frame " + Text(frame) + ", client " + Text(client)
                                 + ", screen " + Text(avail);
        EXPECT_GT(client.top(), frame.top()) << what << ": no title bar";
        EXPECT_TRUE(avail.contains(frame)) << what;
        // Centred as far as the room the window keeps for its frame before it has one allows.
        if (frame.width() < avail.width()) {
            EXPECT_LE(std::abs((frame.left() - avail.left()) - (avail.right() - frame.right())),
                      frame.width() - client.width() + 1)
                << what;
        }
        if (frame.height() < avail.height()) {
            EXPECT_LE(std::abs((frame.top() - avail.top()) - (avail.bottom() - frame.bottom())), TitleBarAllowance)
                << what;
        }
        if (form.size() != form.DesignSize())
            ++grown;
    });
    return grown;
}

class EditorFrame : public EditorWindowTest {};

} // namespace

TEST_F(EditorFrame, EditorsAtTheirDesignSizeOpenWithTheirWholeFrameOnTheScreen)
{
    ASSERT_NE(QApplication::platformName(), QStringLiteral("offscreen")) << "needs an X server";
    ExpectEveryEditorFramedOnScreen("no catalogue");
}

TEST_F(EditorFrame, EditorsGrownForLongTextsOpenWithTheirWholeFrameOnTheScreen)
{
    ASSERT_NE(QApplication::platformName(), QStringLiteral("offscreen")) << "needs an X server";
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateTextLonger};
    EXPECT_GT(ExpectEveryEditorFramedOnScreen("every text longer"), 0) << "no editor grew";
}
