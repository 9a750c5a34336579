#include "ShellFixture.h"

#include "device/Errors.h"
#include "device/gnugettext_Packages.h"
#include "shell/StatusBarUnit.h"
#include "shell/Platform.h"
#include "shell/ProgramBlock.h"
#include "shell/ZorlaApplication.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>

namespace {

class Startup : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        appName = QCoreApplication::applicationName();
    }
    void TearDown() override
    {
        // The title holds a "/": left as the application name it breaks later QTemporaryDirs.
        QCoreApplication::setApplicationName(appName);
        Platform::SetProcessListForTests({});
        DestroyStatusMonitor();
        ShellTest::TearDown();
    }
    QString appName;
    static QString Key() { return QStringLiteral("ZorlaTest-") + QUuid::createUuid().toString(QUuid::Id128); }
};

} // namespace

TEST_F(Startup, SiblingListsAndTitle)
{
    const QStringList w32 = SiblingPrograms(false);
    const QStringList w64 = SiblingPrograms(true);
    EXPECT_TRUE(w32.contains("ZorlaTools_W64.exe"));
    EXPECT_FALSE(w32.contains("ZorlaTools.exe"));
    EXPECT_TRUE(w64.contains("ZorlaTools.exe"));
    EXPECT_FALSE(w64.contains("ZorlaTools_W64.exe"));
    EXPECT_EQ(w64.size(), 5);
    EXPECT_EQ(OwnExecutableName(false), "ZorlaTools.exe");
    EXPECT_EQ(OwnExecutableName(true), "ZorlaTools_W64.exe");
    EXPECT_EQ(ApplicationTitle(), "Zorla 300/200i Series Function Setting Editor  V4.2  (2021-10-29)");
}

// The monitor runs before the main window: a tick during the sibling warning leaves the window out.
TEST_F(Startup, MonitorTicksDuringTheWarningBeforeTheMainWindowExists)
{
    auto s = sim::installSimulator(sim::Board::tx24(0x0808));
    CreateStatusMonitor();
    Platform::SetProcessListForTests({QStringLiteral("C:\\Tools\\ZORLATOOLS_W64.EXE")});
    bool checkedDuringWarning = false;
    prompts.onPrompt = [&](const PromptRecord& r) {
        if (r.kind != PromptKind::WarningBox)
            return;
        EXPECT_EQ(r.title, "USB Tool in used!  ");
        EXPECT_EQ(r.text, "USB Tool can't use in Multi program. ");
        EXPECT_EQ(SelectEditorFrm, nullptr);
        ASSERT_NE(UsbStatusTimer, nullptr);
        EXPECT_TRUE(UsbStatusTimer->isActive());
        PollProgrammer(); // a tick while the box is open
        EXPECT_EQ(ConnectedEEID, 0x0808);
        checkedDuringWarning = true;
    };
    TProgramBlockOptions options;
    options.arguments = {QStringLiteral("ZorlaTools")};
    options.instanceKey = Key();
    bool loopRan = false;
    options.messageLoop = [&] {
        loopRan = true;
        EXPECT_NE(SelectEditorFrm, nullptr);
        EXPECT_TRUE(SelectEditorFrm->isVisible());
        EXPECT_EQ(QCoreApplication::applicationName(), ApplicationTitle());
        // The window the monitor writes from now on.
        PollProgrammer();
        EXPECT_EQ(SelectEditorFrm->StatusCodeBar->PanelText(1), "TX");
        return 0;
    };
    EXPECT_EQ(RunProgramBlock(options), 0);
    EXPECT_TRUE(checkedDuringWarning);
    EXPECT_TRUE(loopRan);
    EXPECT_EQ(SelectEditorFrm, nullptr);
    EXPECT_FALSE(UsbStatusTimer->isActive());
}

TEST_F(Startup, SecondStartRaisesTheFirstAndEndsWithoutAWindow)
{
    const QString key = Key();
    Platform::TSingleInstance first(key);
    ASSERT_TRUE(first.Claim());
    int activates = 0;
    QObject::connect(&first, &Platform::TSingleInstance::activateRequested, [&] { ++activates; });
    TProgramBlockOptions options;
    options.arguments = {QStringLiteral("ZorlaTools"), QStringLiteral("-CLOSE")}; // no switch
    options.instanceKey = key;
    bool loopRan = false;
    options.messageLoop = [&] { loopRan = true; return 0; };
    EXPECT_EQ(RunProgramBlock(options), 0);
    EXPECT_FALSE(loopRan);
    for (int i = 0; i < 100 && activates == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(activates, 1);
}

TEST_F(Startup, ErrorMessagesReachTheApplicationsErrorBox)
{
    EXPECT_FALSE(DeliverShowingErrors([]() -> bool { throw ErrorMessage("Error Message: Channel limit error!!"); }));
    EXPECT_FALSE(DeliverShowingErrors([]() -> bool { throw RangeError(); }));
    EXPECT_TRUE(DeliverShowingErrors([] { return true; }));
    ASSERT_EQ(prompts.Count(PromptKind::ErrorBox), 2);
    EXPECT_EQ(prompts.log[0].text, "Error Message: Channel limit error!!");
    EXPECT_EQ(prompts.log[1].text, RangeError().text());
}

// Real copies of the program against the simulated programmer.
TEST_F(Startup, SecondCopyAndCloseSwitchBetweenRealProcesses)
{
    const QString program = QStringLiteral(ZORLA_BUILD_DIR "/ZorlaTools");
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "program not built";
    const QString key = Key();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZORLA_SIMULATOR", "none");
    env.insert("ZORLA_INSTANCE_KEY", key);
    auto start = [&](const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto waitListening = [&] {
        Platform::TSingleInstance probe(key);
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (probe.SendActivate(200))
                return true;
            QThread::msleep(50);
        }
        return false;
    };

    auto first = start({});
    ASSERT_TRUE(waitListening());

    auto second = start({});
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    auto third = start({QStringLiteral("-close")});
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    ASSERT_TRUE(waitListening()); // the new copy took over
    EXPECT_EQ(third->state(), QProcess::Running);

    Platform::TSingleInstance(key).SendClose();
    ASSERT_TRUE(third->waitForFinished(20000));
    EXPECT_EQ(third->exitCode(), 0);
}
