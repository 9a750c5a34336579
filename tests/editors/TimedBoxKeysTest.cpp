// The real timed boxes in an editor at the keyboard: a Return or Space meant for the write-success
// box, pressed just after the box closed itself, does not press "Writing-in" again; digits and
// spaces typed then reach the edit field.
#include "common/KeyInput.h"
#include "common/RecordingPrompts.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "device/windows/DialogMsgUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "sim/SimProgrammer.h"

#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Recorded prompts, except that timed boxes are the real dialog.
class RealTimedBoxes : public RecordingPrompts {
public:
    int timedBoxes = 0;
    void TimedDialog(const TimedDialogRequest& request) override
    {
        ++timedBoxes;
        RunDialogMsgFrm(request);
    }
};

void Activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

class TimedBoxKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        StatusPollBusy = false;
        oldTick = TDialogMsgFrm::SetTickInterval(1);
    }
    void TearDown() override
    {
        TDialogMsgFrm::SetTickInterval(oldTick);
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }
    RealTimedBoxes prompts;
    int oldTick = 500;
};

} // namespace

TEST_F(TimedBoxKeys, ReturnJustAfterTheWriteSuccessBoxClosedItselfWritesNothing)
{
    auto s = sim::installSimulator(sim::Board::tx24(0x0808, 0x0428));
    std::unique_ptr<IModelEditor> editor = MakeFrameEditor(RowZorla308);
    TModelEditorFrm* form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
    editor->TxRx_is_Change(true);
    form->show();
    Activate(form);
    form->SendDataBtn->setFocus(Qt::TabFocusReason);
    PressEnter(); // every question answers OK; the success box closes itself
    QElapsedTimer closed;
    closed.start();
    Activate(form);
    const std::vector<QString> sent = s->requestNames();
    ASSERT_NE(std::find(sent.begin(), sent.end(), QStringLiteral("W24")), sent.end());
    ASSERT_EQ(prompts.timedBoxes, 1) << prompts.Texts().join("\n").toStdString();
    ASSERT_EQ(QApplication::focusWidget(), form->SendDataBtn);
    const int questions = prompts.Count(PromptKind::MessageDlg);
    s->clearLogs();

    WaitUntil(closed, 300);
    PressEnter(); // meant for the box's Close
    KeyClick(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), questions);
    EXPECT_TRUE(s->requestNames().empty());
    // Text is not meant for the box, a space in it neither: it reaches the edit field at once.
    form->Customer_Memo->clear();
    form->Customer_Memo->setFocus(Qt::TabFocusReason);
    TypeText(QStringLiteral("7 8"));
    EXPECT_EQ(form->Customer_Memo->text().toStdString(), "7 8");
    ASSERT_LT(closed.elapsed(), 1000) << "too slow to tell";
    form->SendDataBtn->setFocus(Qt::TabFocusReason);

    // After the guard time the button answers again (the question is refused).
    WaitUntil(closed, 1200);
    prompts.Answer(mrCancel);
    PressEnter();
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), questions + 1);
}
