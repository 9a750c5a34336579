// The message functions against the recording prompt service: which buzzer pattern each sends,
// and when relative to its box.
#include "common/RecordingPrompts.h"
#include "device/windows/CommFunitMsg.h"
#include "sim/SimProgrammer.h"

#include <gtest/gtest.h>

using namespace sim;

namespace {

using Patterns = std::vector<BuzzerPattern>;
// Short names for the buzzer patterns, so each expected log below reads as a plain list in the
// order the programmer received them.
const BuzzerPattern Message = BuzzerPatterns::Message;
const BuzzerPattern Success = BuzzerPatterns::Success;
const BuzzerPattern Error = BuzzerPatterns::Error;
const BuzzerPattern Off = BuzzerPatterns::Off;

// One message function under test: the prompt kind it must raise, and the buzzer log taken at two
// moments (when its box shows, and once the call returns).
struct Case {
    const char* name;
    std::function<void()> call;
    PromptKind kind;
    Patterns beforeShown; // what the programmer had received when the box showed
    // The whole log once the call has returned, so it also holds the patterns sent before the box;
    // an empty entry means no pattern at all.
    Patterns after;
};

TEST(MsgFunctions, EachSendsItsPatternAroundItsBox)
{
    // Plain message boxes send Message before showing and nothing after. ShowSuccessMsg sends
    // Success before and Off after. ShowDialogMsgFrm only sends Off after its box.
    const Case cases[] = {
        {"ShowMsg", [] { EXPECT_EQ(ShowMsg("T", "text"), 0); }, PromptKind::Message, {Message}, {Message}},
        {"ShowMsgDlg", [] { ShowMsgDlg("text", mtInformation, mbOKCancel, 0); }, PromptKind::MessageDlg, {Message},
         {Message}},
        {"ConfirmWarning", [] { ConfirmWarning("text"); }, PromptKind::MessageDlg, {Message}, {Message}},
        {"ConfirmOkCancel", [] { ConfirmOkCancel("text"); }, PromptKind::MessageDlg, {Message}, {Message}},
        {"ShowSuccessMsg", [] { EXPECT_EQ(ShowSuccessMsg("T", "text", 10), 1); }, PromptKind::TimedDialog,
         {Success}, {Success, Off}},
        // The error pattern starts once the dialog shows and is stopped when it closes.
        {"ShowErrMsg", [] { EXPECT_EQ(ShowErrMsg("T", "text", 999), 1); }, PromptKind::TimedDialog, {},
         {Error, Off}},
        {"ShowDialogMsgFrm", [] { EXPECT_EQ(ShowDialogMsgFrm("T", "text", 3, clNavy, clNavy, 0), 1); },
         PromptKind::TimedDialog, {}, {Off}},
    };
    // Each case gets a new simulator and a new recorder, so both logs start empty and one case's
    // patterns cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = installSimulator();
        RecordingPrompts prompts;
        Patterns atShow;
        // Copies the buzzer log at the moment the box is shown; this is what separates the
        // beforeShown patterns from the later ones.
        prompts.onPrompt = [&](const PromptRecord&) { atShow = s->buzzerLog(); };
        c.call();
        // ASSERT rather than EXPECT, so that log[0] below is never read from an empty log.
        ASSERT_EQ(prompts.log.size(), 1u);
        EXPECT_EQ(prompts.log[0].kind, c.kind);
        EXPECT_EQ(atShow, c.beforeShown);
        EXPECT_EQ(s->buzzerLog(), c.after);
    }
}

TEST(MsgFunctions, BuzzerOnlyForProgrammerVersions5To32)
{
    // 5 and 32 are the ends of the sounding range; 4 and 33 lie just outside it.
    for (const int version : {4, 5, 32, 33}) {
        SCOPED_TRACE(version);
        SimSetup setup;
        setup.version = std::uint8_t(version);
        auto s = installSimulator(Board::tx24(), setup);
        RecordingPrompts prompts;
        ShowMsg("T", "x");
        ShowErrMsg("T", "x", 999);
        ShowSuccessMsg("T", "x", 2);
        const bool sounds = version >= 5 && version <= 32;
        // The three calls give, in order, Message; then Error and Off; then Success and Off.
        EXPECT_EQ(s->buzzerLog(), sounds ? Patterns({Message, Error, Off, Success, Off}) : Patterns());
        EXPECT_EQ(prompts.log.size(), 3u); // the boxes show either way
    }
}

TEST(MsgFunctions, TimedDialogsCarryTheirColoursPictureAndTicks)
{
    RecordingPrompts prompts;
    ShowSuccessMsg("Zorla308 TX Reading", "read/retrieve data successfully", 10);
    ShowErrMsg("Zorla 308", "EEPROM ID Diffence!", 999);
    ASSERT_EQ(prompts.log.size(), 2u);
    const PromptRecord& ok = prompts.log[0];
    EXPECT_EQ(ok.title, "Zorla308 TX Reading");
    EXPECT_EQ(ok.text, "read/retrieve data successfully");
    EXPECT_EQ(ok.ticks, 10);
    EXPECT_EQ(ok.titleColor, clGreen);
    EXPECT_EQ(ok.msgColor, clTeal);
    EXPECT_EQ(ok.picture, 5);
    const PromptRecord& err = prompts.log[1];
    EXPECT_EQ(err.ticks, 999);
    EXPECT_EQ(err.titleColor, clRed);
    EXPECT_EQ(err.msgColor, clMaroon);
    EXPECT_EQ(err.picture, 1);
}

// Unanswered questions return OK. Answer sets the result of the next dialog, so ConfirmOkCancel
// sees Cancel and returns false, while ShowMsgDlg returns the Yes it is given.
TEST(MsgFunctions, QuestionsAnswerFromTheScript)
{
    RecordingPrompts prompts;
    EXPECT_TRUE(ConfirmWarning("write?"));    // default: OK
    prompts.Answer(mrCancel);
    EXPECT_FALSE(ConfirmOkCancel("clear?"));
    prompts.Answer(mrYes);
    EXPECT_EQ(ShowMsgDlg("q", mtError, mbYesNo), mrYes);
    ASSERT_EQ(prompts.log.size(), 3u);
    EXPECT_EQ(prompts.log[0].dlgType, mtWarning);
    EXPECT_EQ(prompts.log[0].flags, mbOKCancel);
    EXPECT_EQ(prompts.log[1].dlgType, mtConfirmation);
    EXPECT_EQ(prompts.log[1].answer, QString::number(mrCancel));
    EXPECT_EQ(prompts.log[2].dlgType, mtError);
}

// Fail makes the next dialog fail. The function then returns 0, and for ShowSuccessMsg no closing
// Off follows its Success pattern.
TEST(MsgFunctions, AFailingDialogGivesZeroAndIsNotReported)
{
    auto s = installSimulator();
    RecordingPrompts prompts;
    prompts.Fail();
    EXPECT_EQ(ShowSuccessMsg("T", "x", 2), 0);
    prompts.Fail();
    EXPECT_EQ(ShowErrMsg("T", "x", 999), 0);
    // The success pattern went out before the dialog; the error pattern never did.
    EXPECT_EQ(s->buzzerLog(), Patterns({Success}));
}

TEST(MsgFunctions, ShowMsgPassesTheBoxStyle)
{
    RecordingPrompts prompts;
    ShowMsg("KOVRA Zorla304 TX Reading ", "read/retrieve data successfully", 0);
    ShowMsg("T", "x", MB_ICONWARNING);
    ASSERT_EQ(prompts.log.size(), 2u);
    EXPECT_EQ(prompts.log[0].flags, 0u);
    EXPECT_EQ(prompts.log[1].flags, MB_ICONWARNING);
    // Each Texts entry joins kind, title and text with "|"; the trailing blank of the title is
    // kept as given.
    EXPECT_EQ(prompts.Texts().front(), "Message|KOVRA Zorla304 TX Reading |read/retrieve data successfully");
}

} // namespace
