// Where the editors open on a desktop with a window manager: the whole frame, title bar included,
// inside the screen's available area and centred there where it fits, whether the editor kept its
// design size or grew to the long texts of a catalogue.
#include "common/LongCatalogue.h"
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "editors/common/ModelEditorFrame.h"
#include "shell/EditorFactory.h"
#include "shell/controls/EasyFormReSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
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
    for (const TModelFacts& m : ModelCatalog) {
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            std::unique_ptr<IModelEditor> editor = CreateModelEditor(m.Row);
            auto* form = qobject_cast<TModelEditorFrm*>(editor->Form());
            EXPECT_NE(form, nullptr);
            if (!form)
                continue;
            editor->TxRx_is_Change(tx);
            form->show();
            WaitForFrame(*form);
            const QRect frame = form->frameGeometry();
            const QRect client = form->geometry();
            const QRect avail = form->screen()->availableGeometry();
            const std::string what = std::string(m.TypeKey) + (tx ? " transmitter" : " receiver") + ", " + catalogue
                                     + ": frame " + Text(frame) + ", client " + Text(client) + ", screen "
                                     + Text(avail);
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
            if (form->size() != form->DesignSize())
                ++grown;
            form->CloseWithoutQuestion();
            QApplication::processEvents();
        }
    }
    return grown;
}

class EditorFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
    }
    void TearDown() override { ResetDeviceValues(); }
    RecordingPrompts prompts;
};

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
