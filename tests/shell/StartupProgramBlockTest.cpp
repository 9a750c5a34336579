// The program block started in this process, its boxes recorded: the order of the start, the
// single-instance rule's reports, the sibling warning. Real copies side by side are in
// StartupProgramCopiesTest.cpp.
#include "ShellFixture.h"

#include "InstanceTestSupport.h"

#include "device/board/CommFunitBoard.h"
#include "device/text/Errors.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/StatusBarUnit.h"
#include "shell/Platform.h"
#include "shell/ProgramBlock.h"
#include "shell/ZorlaApplication.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    // A start of "ZorlaTools" with these arguments under its own key.
    static TProgramBlockOptions Options(const QStringList& args = {}, const QString& key = TestKey())
    {
        TProgramBlockOptions options;
        options.arguments = QStringList{QStringLiteral("ZorlaTools")} + args;
        options.instanceKey = key;
        return options;
    }
    // Runs the program block with a message loop that only notes that it ran.
    static int RunNotingTheLoop(TProgramBlockOptions options, bool& loopRan)
    {
        loopRan = false;
        options.messageLoop = [&loopRan] { loopRan = true; return 0; };
        return RunProgramBlock(options);
    }
    // A plain start under `key` that reaches its message loop; the warning box it showed (the only
    // one), titled with the application's title.
    const PromptRecord* RunWithOneWarning(const QString& key)
    {
        bool loopRan = false;
        EXPECT_EQ(RunNotingTheLoop(Options({}, key), loopRan), 0);
        EXPECT_TRUE(loopRan);
        EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 1);
        const PromptRecord* box = prompts.Last(PromptKind::WarningBox);
        if (box) {
            EXPECT_EQ(box->title, ApplicationTitle());
        }
        return box;
    }
};

// Holds the address where the key's owner would listen, so that it cannot listen there and no
// request reaches anyone there.
class SocketAddressTaken {
public:
    explicit SocketAddressTaken(const QString& key) : m_address(Platform::InstanceAddress(key))
    {
        if (m_address.abstract) {
#ifdef Q_OS_LINUX
            // Bound, never listening.
            const AbstractSocketAddress address(m_address.name);
            m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
            EXPECT_EQ(bind(m_fd, address.get(), address.size), 0);
#endif
        } else {
            // A folder in the socket file's place, and at every name it could be moved to.
            for (const QString& path : Folders())
                EXPECT_TRUE(QDir().mkpath(path));
        }
    }
    ~SocketAddressTaken()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (!m_address.abstract)
            for (const QString& path : Folders())
                QDir().rmdir(path);
    }
    // The address as the messages name it.
    QString Shown() const { return m_address.abstract ? QLatin1Char('@') + m_address.name : m_address.name; }

private:
    QStringList Folders() const
    {
        QStringList folders {m_address.name};
        for (int n = 1; n <= 16; ++n)
            folders << m_address.name + QStringLiteral(".moved-") + QString::number(n);
        return folders;
    }
    Platform::TInstanceAddress m_address;
    int m_fd = -1;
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
    TProgramBlockOptions options = Options();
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

// Ticks during the warning identify the board; the main window's creation must not leave it unknown.
TEST_F(Startup, BoardIdentifiedDuringTheWarningIsFollowedOnceTheMainWindowShows)
{
    auto s = sim::installSimulator(sim::Board::tx24(0x0707, 0x0424), {false, false, 10});
    CreateStatusMonitor();
    UseFakeEditors();
    Platform::SetProcessListForTests({QStringLiteral("C:\\Tools\\Zorla3K.exe")});
    prompts.onPrompt = [&](const PromptRecord& r) {
        if (r.kind != PromptKind::WarningBox)
            return;
        for (int tick = 0; tick < 3; ++tick)
            PollProgrammer();
        EXPECT_EQ(ConnectedEEID, 0x0707);
        EXPECT_GT(BoardAttachCount, 2);
    };
    TProgramBlockOptions options = Options();
    bool loopRan = false;
    options.messageLoop = [&] {
        loopRan = true;
        PollProgrammer();
        EXPECT_EQ(SelectEditorFrm->StatusCodeBar->PanelText(3), "0707");
        EXPECT_EQ(SelectEditorFrm->MsgStatusPanel->PanelText(0), DeviceTypeName(0x0707, 1) + " (version: 04.24)");
        EXPECT_EQ(SelectEditorFrm->GetSelectZorlaItem(), RowZorla307);
        EXPECT_TRUE(SelectEditorFrm->Tx_chkbox->Checked());
        prompts.Answer(mrCancel);
        SelectEditorFrm->OKBtnClick();
        const PromptRecord* offer = prompts.Last(PromptKind::MessageDlg);
        EXPECT_TRUE(offer && offer->text == "Read back data from Zorla 307/207Transmitter? ");
        return 0;
    };
    EXPECT_EQ(RunProgramBlock(options), 0);
    EXPECT_TRUE(loopRan);
    EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 1);
}

// A "-close" from a newer copy while this one still shows its start-up warning ends this start.
TEST_F(Startup, CloseRequestWhileTheWarningShowsEndsTheStartWithoutAWindow)
{
    const QString key = TestKey();
    Platform::SetProcessListForTests({QStringLiteral("/opt/zorla/Zorla3K.exe")});
    prompts.onPrompt = [&](const PromptRecord& r) {
        if (r.kind != PromptKind::WarningBox)
            return;
        Platform::TSingleInstance newer(key);
        EXPECT_FALSE(newer.Claim());
        EXPECT_TRUE(newer.SendActivate());
        EXPECT_TRUE(newer.SendClose());
        for (int i = 0; i < 100 && terminated == 0; ++i) // the box's own loop delivers them
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(terminated, 1);
    };
    bool loopRan = false;
    EXPECT_EQ(RunNotingTheLoop(Options({}, key), loopRan), 0);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 1);
    Platform::TSingleInstance next(key);
    EXPECT_TRUE(next.Claim()); // the key is free for the newer copy
}

// "-close" against a copy that does not end: warned as for a sibling, then the new copy claims the
// key if the old one ended meanwhile.
TEST_F(Startup, CloseSwitchWarnsWhenTheRunningCopyDoesNotEnd)
{
    const QString key = TestKey();
    auto old = std::make_unique<Platform::TSingleInstance>(key);
    ASSERT_TRUE(old->Claim()); // never answers the close request
    Platform::SetProcessListForTests({QStringLiteral("/bin/true")});
    prompts.onPrompt = [&](const PromptRecord& r) {
        if (r.kind != PromptKind::WarningBox)
            return;
        EXPECT_EQ(r.title, "USB Tool in used!  ");
        EXPECT_EQ(r.text, "USB Tool can't use in Multi program. ");
        old.reset(); // ends while the box is open
    };
    TProgramBlockOptions options = Options({QStringLiteral("-close")}, key);
    options.closeWaitMs = 50;
    bool reachable = false;
    options.messageLoop = [&] {
        reachable = Platform::TSingleInstance(key).SendActivate(500);
        return 0;
    };
    EXPECT_EQ(RunProgramBlock(options), 0);
    EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 1);
    EXPECT_TRUE(reachable);
}

TEST_F(Startup, SecondStartRaisesTheFirstAndEndsWithoutAWindow)
{
    const QString key = TestKey();
    Platform::TSingleInstance first(key);
    ASSERT_TRUE(first.Claim());
    int activates = 0;
    QObject::connect(&first, &Platform::TSingleInstance::activateRequested, [&] { ++activates; });
    bool loopRan = false;
    EXPECT_EQ(RunNotingTheLoop(Options({QStringLiteral("-CLOSE")}, key), loopRan), 0); // no switch
    EXPECT_FALSE(loopRan);
    for (int i = 0; i < 100 && activates == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(activates, 1);
}

// A first copy whose socket cannot be made says so and runs; a later start that cannot reach it
// says so and ends. In the test's own runtime folder and in one too long for a socket file.
TEST_F(Startup, ASocketThatCannotBeMadeIsReportedByTheFirstCopyAndTheNext)
{
    std::unique_ptr<RuntimeFolderScope> longFolder;
    for (const bool longName : {false, true}) {
        SCOPED_TRACE(longName ? "long runtime folder" : "the test's runtime folder");
        if (longName)
            longFolder = std::make_unique<RuntimeFolderScope>(LongRuntimeFolderName());
        const QString key = TestKey();
        const SocketAddressTaken taken(key);
        prompts.log.clear();
        const PromptRecord* box = RunWithOneWarning(key);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text.startsWith("Later starts of the program cannot reach this copy (the local socket " +
                                         taken.Shown() + " cannot be made: "))
            << box->text.toStdString();
        EXPECT_TRUE(box->text.endsWith("): they cannot bring it to the front or close it.")) << box->text.toStdString();

        prompts.log.clear();
        Platform::TSingleInstance first(key);
        ASSERT_TRUE(first.Claim());
        ASSERT_FALSE(first.ListenError().isEmpty());
        bool loopRan = false;
        EXPECT_EQ(RunNotingTheLoop(Options({}, key), loopRan), 1);
        EXPECT_FALSE(loopRan);
        ASSERT_EQ(prompts.Count(PromptKind::WarningBox), 1);
        EXPECT_EQ(prompts.Last(PromptKind::WarningBox)->text,
                  "A copy of the program is already running but does not answer. Close it, then start the program again.");
    }
}

// No lock file, or one at the lock's name that no running copy holds and that cannot be removed:
// no way to tell whether another copy runs. Said, and this copy runs.
TEST_F(Startup, ALockThatCannotBeTakenIsReportedAndTheCopyRuns)
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString tooLong = TestKey() + QString(250, QLatin1Char('k')); // no file name is that long
    const QString blocked = TestKey();
    struct Case { QString key; bool folderAtTheLock; QString detail; };
    const Case cases[] = {
        {tooLong, false, "the lock file " + folder + "/" + tooLong + ".lock cannot be made"},
        {blocked, true,
         "the lock file " + folder + "/" + blocked + ".lock is held by no running copy and cannot be removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail.toStdString());
        if (c.folderAtTheLock) {
            ASSERT_TRUE(QDir().mkdir(folder + "/" + c.key + ".lock"));
        }
        prompts.log.clear();
        const PromptRecord* box = RunWithOneWarning(c.key);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, "This copy of the program cannot check for another running copy (" + c.detail + ").");
    }
}

// A lock file made a moment ago that no process holds (its copy died at once, or ended while
// this one started): nothing answers the activation, then the start takes the key and runs.
TEST_F(Startup, ALockLeftAMomentAgoIsTakenOnceNoCopyAnswers)
{
    const QString key = TestKey();
    QFile left(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/" + key + ".lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    bool loopRan = false;
    EXPECT_EQ(RunNotingTheLoop(Options({}, key), loopRan), 0);
    EXPECT_TRUE(loopRan);
    EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 0);
}

#ifndef Q_OS_WIN
// With no session runtime folder and the usual fallback taken by another user, the lock goes to a
// folder of this user's own, never to the shared temporary folder: a file another user left at the
// lock's name there stops no start. When another user has taken that folder too, the lock goes to
// one in the user's cache folder, without a box; when that is taken as well, the start says so and
// runs.
TEST_F(Startup, AnotherUsersFileInTheSharedTemporaryFolderStopsNoStart)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of another user need root";
    const QString cache = QDir::tempPath() + QStringLiteral("/cache");
    const EnvironmentScope cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QString shared = QDir::tempPath() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const EnvironmentScope noSession("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentScope tmp("TMPDIR", QFile::encodeName(shared));
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const QString usual = shared + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
    ASSERT_TRUE(QDir().mkdir(usual));
    GiveToOtherUser(usual);
    const QString key = TestKey();
    const QString foreignLock = shared + "/" + key + ".lock";
    WriteOldFile(foreignLock, "not a lock\n");
    GiveToOtherUser(foreignLock);

    // The folder of the start's lock file, and that of the one before (the first start has none).
    QString lockFolder;
    TProgramBlockOptions options = Options({}, key);
    options.messageLoop = [&] {
        QStringList locks;
        for (const QString& base : {shared, cache}) {
            QDirIterator it(base, {key + ".lock"}, QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                locks << it.next();
        }
        locks.removeAll(foreignLock);
        EXPECT_EQ(locks.size(), 1) << locks.join(", ").toStdString();
        lockFolder = locks.isEmpty() ? QString() : QFileInfo(locks[0]).absolutePath();
        return 0;
    };
    const auto expectOwnFolder = [&](const QString& path) {
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    };
    EXPECT_EQ(RunProgramBlock(options), 0);
    EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 0);
    const QString own = lockFolder;
    ASSERT_TRUE(own.startsWith(shared + "/")) << own.toStdString();
    expectOwnFolder(own);

    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QDir().mkdir(own));
    GiveToOtherUser(own);
    EXPECT_EQ(RunProgramBlock(options), 0);
    EXPECT_EQ(prompts.Count(PromptKind::WarningBox), 0);
    ASSERT_TRUE(lockFolder.startsWith(cache + "/")) << lockFolder.toStdString();
    expectOwnFolder(lockFolder);

    const QString cacheOwn = lockFolder;
    ASSERT_TRUE(QDir(cacheOwn).removeRecursively());
    ASSERT_TRUE(QDir().mkdir(cacheOwn));
    GiveToOtherUser(cacheOwn);
    const PromptRecord* box = RunWithOneWarning(key);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text.startsWith("This copy of the program cannot check for another running copy (")) << box->text.toStdString();
    EXPECT_TRUE(box->text.contains(own + " belongs to another user")) << box->text.toStdString();
    EXPECT_TRUE(box->text.contains(cacheOwn + " belongs to another user")) << box->text.toStdString();
}
#endif

TEST_F(Startup, ErrorMessagesReachTheApplicationsErrorBox)
{
    EXPECT_FALSE(DeliverShowingErrors([]() -> bool { throw ErrorMessage("Error Message: Channel limit error!!"); }));
    EXPECT_FALSE(DeliverShowingErrors([]() -> bool { throw RangeError(); }));
    EXPECT_TRUE(DeliverShowingErrors([] { return true; }));
    ASSERT_EQ(prompts.Count(PromptKind::ErrorBox), 2);
    EXPECT_EQ(prompts.log[0].text, "Error Message: Channel limit error!!");
    EXPECT_EQ(prompts.log[1].text, RangeError().text());
}
