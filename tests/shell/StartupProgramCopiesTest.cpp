// Real copies of the program, started as processes against the simulated programmer: what only
// separate processes show (the lock, the socket and "-close" between them). The in-process starts
// are in StartupProgramBlockTest.cpp.
#include "InstanceTestSupport.h"

#include "shell/Platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>
#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Real copies of the program sharing one key, against the simulated programmer without a board.
class ProgramCopies {
public:
    explicit ProgramCopies(QString key, const QString& siblings = {}) : m_key(std::move(key))
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env.insert("ZORLA_SIMULATOR", "none");
        m_env.insert("ZORLA_INSTANCE_KEY", m_key);
        if (!siblings.isEmpty())
            m_env.insert("ZORLA_SIBLING_PROGRAMS", siblings);
    }
    static QString Program() { return QStringLiteral(ZORLA_BUILD_DIR "/ZorlaTools"); }
    // How long a "-close" start waits for the running copy to end.
    void SetCloseWaitMs(int ms) { m_env.insert("ZORLA_CLOSE_WAIT_MS", QString::number(ms)); }
    // The program started (another copy of its file) and the folder it is started from.
    void SetProgram(const QString& program) { m_program = program; }
    void SetStartFolder(const QString& folder) { m_startFolder = folder; }
    // `readErrors`: the copy's stderr is kept for the test to read instead of passed on.
    std::unique_ptr<QProcess> Start(const QStringList& args, bool readErrors = false) const
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_env);
        p->setProcessChannelMode(readErrors ? QProcess::ForwardedOutputChannel : QProcess::ForwardedErrorChannel);
        p->setWorkingDirectory(m_startFolder);
        p->start(m_program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // A plain start while `first` runs: it reaches the first (its request is heard) and ends, the
    // first copy running on.
    void ExpectASecondStartReaches(const QProcess& first) const
    {
        auto second = Start({});
        ASSERT_TRUE(second->waitForFinished(20000));
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_EQ(first.state(), QProcess::Running);
    }
    // True once a copy owns the key and takes requests.
    bool WaitListening() const
    {
        Platform::TSingleInstance probe(m_key);
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (probe.SendActivate(200))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    // Closes a started copy once it listens, or kills it where it never does: true when it
    // listened and then ended by itself with code 0.
    bool CloseOnceListening(QProcess& copy) const
    {
        const bool listening = WaitListening();
        if (listening)
            Platform::TSingleInstance(m_key).SendClose();
        if (!copy.waitForFinished(listening ? 20000 : 0)) {
            copy.kill();
            copy.waitForFinished(5000);
            return false;
        }
        return listening && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
    }

private:
    QString m_key;
    QProcessEnvironment m_env;
    QString m_program = Program();
    QString m_startFolder;
};

class RealCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(ProgramCopies::Program()))
            GTEST_SKIP() << "program not built";
    }
};

} // namespace

// Real copies of the program against the simulated programmer: a second start raises the first
// and ends, "-close" ends the first and runs. In the test's runtime folder, and in folders that put
// the socket's path at every length round the longest name a socket file can have.
TEST_F(RealCopies, SecondCopyAndCloseSwitchBetweenRealProcesses)
{
    const ShortFolderBase shortBase;
    const QString base = shortBase.Path();
    std::vector<int> socketPathLengths = {0}; // 0: the test's own runtime folder
    for (int length = 100; length <= 110; ++length)
        socketPathLengths.push_back(length);
    for (const int length : socketPathLengths) {
        SCOPED_TRACE(length);
        QString key = TestKey();
        std::unique_ptr<RuntimeFolderScope> folder;
        if (length > 0) {
            key = key.left(18);
            const int padding = length - static_cast<int>(base.size()) - 2 - static_cast<int>(key.size()) - 5;
            folder = std::make_unique<RuntimeFolderScope>(base + "/" + QString(padding, QLatin1Char('p')));
            ASSERT_EQ(QFile::encodeName(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/" + key + ".sock").size(), length);
        }
        const ProgramCopies copies(key);
        auto first = copies.Start({});
        ASSERT_TRUE(copies.WaitListening());

        copies.ExpectASecondStartReaches(*first);

        auto third = copies.Start({QStringLiteral("-close")});
        ASSERT_TRUE(first->waitForFinished(20000));
        EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first->exitCode(), 0);
        ASSERT_TRUE(copies.WaitListening()); // the new copy took over
        EXPECT_EQ(third->state(), QProcess::Running);

        Platform::TSingleInstance(key).SendClose();
        ASSERT_TRUE(third->waitForFinished(20000));
        EXPECT_EQ(third->exitCode(), 0);
    }
}

// A copy warning about a sibling (here one run through a loader) still takes "-close" requests.
TEST_F(RealCopies, CloseSwitchReachesACopyThatShowsTheSiblingWarning)
{
    const QString key = TestKey();
    const QString siblingName = QStringLiteral("ZorlaSibling-") + QUuid::createUuid().toString(QUuid::Id128) + ".exe";
    QProcess sibling;
    sibling.start("bash", {"-c", "exec -a 'C:\\Tools\\" + siblingName + "' sleep 60"});
    ASSERT_TRUE(sibling.waitForStarted(5000));
    QDeadlineTimer seen(5000);
    while (!Platform::IsProcessRunning(siblingName.toLower()) && !seen.hasExpired())
        QThread::msleep(20);

    const ProgramCopies copies(key, siblingName);
    auto first = copies.Start({}); // stays in its warning box
    ASSERT_TRUE(copies.WaitListening());
    auto second = copies.Start({QStringLiteral("-close")});
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    ASSERT_TRUE(copies.WaitListening()); // the new copy owns the key, in its own warning box
    Platform::TSingleInstance(key).SendClose();
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    sibling.kill();
    sibling.waitForFinished(5000);
}

// "-close" against a copy that ends only after the wait: once it has ended the new copy owns the
// key, so a later plain start reaches the new copy instead of running as a second one beside it.
TEST_F(RealCopies, CloseSwitchTakesTheKeyWhenTheRunningCopyEndsLate)
{
    const QString key = TestKey();
    // The running copy: it takes the close request but ends only when the test lets it.
    auto old = std::make_unique<Platform::TSingleInstance>(key);
    ASSERT_TRUE(old->Claim());
    bool closeAsked = false;
    QObject::connect(old.get(), &Platform::TSingleInstance::closeRequested, [&] { closeAsked = true; });

    ProgramCopies copies(key);
    copies.SetCloseWaitMs(0); // gives up as soon as it has asked
    auto newer = copies.Start({QStringLiteral("-close")}, true);
    QDeadlineTimer asked(20000);
    while (!closeAsked && !asked.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(closeAsked);
    // The new copy says when it has given up waiting; only then does the running copy end.
    QByteArray errors;
    QDeadlineTimer gaveUp(20000);
    while (!errors.contains("the running copy did not end") && !gaveUp.hasExpired()) {
        newer->waitForReadyRead(20);
        errors += newer->readAllStandardError();
    }
    ASSERT_TRUE(errors.contains("the running copy did not end")) << errors.toStdString();
    old.reset();

    ASSERT_TRUE(copies.WaitListening()); // the new copy took the key
    copies.ExpectASecondStartReaches(*newer);

    Platform::TSingleInstance(key).SendClose();
    ASSERT_TRUE(newer->waitForFinished(20000));
    EXPECT_EQ(newer->exitCode(), 0);
}

#ifndef Q_OS_WIN
// A FIFO where a lock is read (at the lock's name, or at its guard's beside a lock that no copy
// holds) is no running copy: the start neither hangs on it nor stays out, and reports nothing.
TEST_F(RealCopies, AFifoAtTheLocksNamesNeitherHangsNorKeepsTheStartOut)
{
    struct Case {
        const char* what;
        const char* fifo;
        bool leftLock;
    };
    const Case cases[] = {{"at the lock's name", ".lock", false}, {"at its guard's name", ".lock.rmlock", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = TestKey();
        const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + key;
        if (c.leftLock)
            WriteOldFile(base + ".lock", "4242\nZorlaTools\nanother-host\n");
        ASSERT_EQ(mkfifo(QFile::encodeName(base + QLatin1String(c.fifo)).constData(), 0600), 0);
        const ProgramCopies copies(key);
        auto copy = copies.Start({}, true);
        EXPECT_TRUE(copies.CloseOnceListening(*copy));
        const QByteArray errors = copy->readAllStandardError();
        EXPECT_FALSE(errors.contains("cannot check for another running copy")) << errors.toStdString();
    }
}

// A temporary folder named that does not exist, and no session runtime folder: the program's folder
// and Qt's runtime folder go to the system's temporary folder; nothing is made or tried at the root.
TEST_F(RealCopies, AMissingTemporaryFolderMakesNothingAtTheRoot)
{
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const QString atRoot = QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name);
    // What the copy may make, in the system's temporary folder and wrongly at the root: removed
    // afterwards where it did.
    const QStringList places = {QStringLiteral("/tmp/ZorlaTools-") + QString::number(geteuid()),
                                QStringLiteral("/tmp/runtime-") + QFile::decodeName(user->pw_name), atRoot};
    QStringList made;
    for (const QString& path : places)
        if (!QFileInfo::exists(path))
            made << path;
    {
        const EnvironmentScope noSession("XDG_RUNTIME_DIR", QByteArray());
        const EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(QDir::tempPath() + QStringLiteral("/missing")));
        const ProgramCopies copies(TestKey());
        auto copy = copies.Start({}, true);
        EXPECT_TRUE(copies.CloseOnceListening(*copy));
        const QByteArray errors = copy->readAllStandardError();
        EXPECT_FALSE(errors.contains(" /runtime-") || errors.contains("'/runtime-")) << errors.toStdString();
    }
    EXPECT_FALSE(made.contains(atRoot) && QFileInfo::exists(atRoot)) << "made " << atRoot.toStdString();
    for (const QString& path : made)
        QDir().rmdir(path); // empty once the copy has ended
}

// The temporary folder as the user named it (TMPDIR) and no session runtime folder: a relative name
// is taken from the folder the program was started from, not from its own folder, which it finds
// as it was; another user's link there is used neither for the lock nor by Qt. The program is a
// copy in a folder of the test's, as installed.
TEST_F(RealCopies, TheTemporaryFolderIsTheOneTheUserNamed)
{
    struct Case {
        const char* what;
        const char* tmpdir;
        const char* lockFolder; // "@": the row's folder; the copy starts in "@/start"
        bool otherUsersLink = false;
    };
    const Case cases[] = {
        {"a folder in the start's folder", "tmp", "@/start/tmp/ZorlaTools-{uid}"},
        {"the start's folder", ".", "@/start/ZorlaTools-{uid}"},
        {"the folder above the start's", "..", "@/ZorlaTools-{uid}"},
        {"another user's link", "@/shared/other", "@/cache/zorla-tools/{host}", true},
    };
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const QString systems = QStringLiteral("/tmp/runtime-") + QFile::decodeName(user->pw_name);
    const bool systemsBefore = QFileInfo::exists(systems);
    const QString bin = QDir::tempPath() + QStringLiteral("/prefix/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(ProgramCopies::Program(), bin + QStringLiteral("/ZorlaTools")));
    const auto entries = [](const QString& folder) {
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .join(", ")
            .toStdString();
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherUsersLink && geteuid() != 0)
            continue; // another user's link needs root
        const QString d = QDir::tempPath() + QStringLiteral("/named-") + QString::number(++row);
        const auto at = [&](const char* text) { return RowPath(d, text); };
        ASSERT_TRUE(QDir().mkpath(at("@/start/tmp")));
        ASSERT_TRUE(QDir().mkpath(at("@/shared")));
        ASSERT_TRUE(QDir().mkpath(at("@/target")));
        for (const char* shared : {"@/shared", "@/target"})
            ASSERT_EQ(chmod(QFile::encodeName(at(shared)).constData(), 01777), 0);
        if (c.otherUsersLink) {
            ASSERT_TRUE(QFile::link(at("@/target"), at("@/shared/other")));
            GiveToOtherUser(at("@/shared/other"));
        }
        const EnvironmentScope noSession("XDG_RUNTIME_DIR", QByteArray());
        const EnvironmentScope cache("XDG_CACHE_HOME", QFile::encodeName(at("@/cache")));
        const QString key = TestKey();
        std::optional<EnvironmentScope> tmpdir(std::in_place, "TMPDIR", QFile::encodeName(at(c.tmpdir)));
        ProgramCopies copies(key);
        copies.SetProgram(bin + QStringLiteral("/ZorlaTools"));
        copies.SetStartFolder(at("@/start"));
        // This process looks for the copy by the folder named from where the copy started.
        tmpdir.emplace("TMPDIR", QFile::encodeName(QDir(at("@/start")).absoluteFilePath(at(c.tmpdir))));
        auto copy = copies.Start({});
        ASSERT_TRUE(copies.WaitListening());
        EXPECT_TRUE(QFileInfo::exists(at(c.lockFolder) + QLatin1Char('/') + key + QStringLiteral(".lock")));
        EXPECT_TRUE(copies.CloseOnceListening(*copy));
        EXPECT_EQ(entries(bin), "ZorlaTools");
        EXPECT_EQ(entries(QFileInfo(bin).path()), "bin");
        EXPECT_EQ(entries(at("@/target")), "");
    }
    if (!systemsBefore)
        QDir().rmdir(systems); // Qt makes its own in the system's folder, which takes the refused link's place
}

// A start killed between making its lock file and writing it, and a start killed while removing a
// lock with its guard made, leave both files empty. Once a moment old neither keeps a start out,
// nor does QLockFile's own removal of a lock whose copy has ended: the start runs, and a second
// start reaches it.
TEST_F(RealCopies, EmptyFilesOfKilledStartsKeepNoStartOut)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(5000));
    const QByteArray endedPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(5000));
    struct Case {
        const char* what;
        QByteArray lock;
    };
    const Case cases[] = {
        {"an empty lock", {}},
        {"the lock of a copy that has ended",
         endedPid + "\nZorlaTools\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = TestKey();
        const QString lock = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + key + QStringLiteral(".lock");
        WriteOldFile(lock, c.lock, 2);
        WriteOldFile(lock + QStringLiteral(".rmlock"), {}, 2);
        const ProgramCopies copies(key);
        auto first = copies.Start({});
        ASSERT_TRUE(copies.WaitListening());
        copies.ExpectASecondStartReaches(*first);
        EXPECT_TRUE(copies.CloseOnceListening(*first));
    }
}
#endif
