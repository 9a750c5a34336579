// One running copy per key, in-process: the requests a later copy sends over the owner's socket,
// who may talk on an abstract socket name, the default key; then the sibling programs and the
// priority. Where the lock lives and what is left at its names is in StartupRuntimeFolderTest.cpp.
#include "InstanceTestSupport.h"
#include "shell/Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#ifndef Q_OS_WIN
#include <csignal>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Lets the owner's socket deliver what a second copy sent.
void DeliverUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A later start under `key` does not get the key, and its activation reaches `owner`.
void ExpectALaterStartReaches(Platform::TSingleInstance& owner, const QString& key)
{
    int activates = 0;
    const QMetaObject::Connection heard =
        QObject::connect(&owner, &Platform::TSingleInstance::activateRequested, [&] { ++activates; });
    Platform::TSingleInstance later(key);
    EXPECT_FALSE(later.Claim());
    EXPECT_EQ(later.LockError(), QString());
    EXPECT_TRUE(later.SendActivate());
    DeliverUntil([&] { return activates == 1; });
    EXPECT_EQ(activates, 1);
    QObject::disconnect(heard);
}

// The warnings said while it lives.
class WarningsScope {
public:
    WarningsScope() { m_previous = qInstallMessageHandler(&WarningsScope::Note); }
    ~WarningsScope()
    {
        qInstallMessageHandler(m_previous);
        Log().clear();
    }
    // True when one warning names both.
    bool Said(const QString& a, const QString& b) const
    {
        return std::any_of(Log().begin(), Log().end(), [&](const QString& w) { return w.contains(a) && w.contains(b); });
    }
    QString All() const { return Log().join(QLatin1Char('\n')); }

private:
    static QStringList& Log()
    {
        static QStringList log;
        return log;
    }
    static void Note(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            Log() << text;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(StartupSingleInstance, SecondCopyCannotClaimAndItsRequestsReachTheFirst)
{
    const QString key = TestKey();
    Platform::TSingleInstance first(key);
    ASSERT_TRUE(first.Claim());
    int activates = 0, closes = 0;
    QObject::connect(&first, &Platform::TSingleInstance::activateRequested, [&] { ++activates; });
    QObject::connect(&first, &Platform::TSingleInstance::closeRequested, [&] { ++closes; });

    Platform::TSingleInstance second(key);
    EXPECT_FALSE(second.Claim());
    EXPECT_FALSE(second.IsOwner());
    ASSERT_TRUE(second.SendActivate());
    DeliverUntil([&] { return activates == 1; });
    EXPECT_EQ(activates, 1);
    EXPECT_EQ(closes, 0);

    ASSERT_TRUE(second.SendClose());
    DeliverUntil([&] { return closes == 1; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(activates, 1);
}

// The owner listens and is reached whether or not a socket file's path fits in the runtime folder.
TEST(StartupSingleInstance, RequestsReachTheOwnerWhateverTheRuntimeFolderLength)
{
    for (const int length : {1, 40, 120}) {
        const RuntimeFolderScope folder(QStringLiteral("rt-") + QString(length, QLatin1Char('r')));
        const QString key = TestKey();
        Platform::TSingleInstance first(key);
        ASSERT_TRUE(first.Claim()) << length;
        EXPECT_EQ(first.ListenError(), QString()) << length;
        int activates = 0, closes = 0;
        QObject::connect(&first, &Platform::TSingleInstance::activateRequested, [&] { ++activates; });
        QObject::connect(&first, &Platform::TSingleInstance::closeRequested, [&] { ++closes; });
        Platform::TSingleInstance second(key);
        EXPECT_FALSE(second.Claim()) << length;
        EXPECT_EQ(second.LockError(), QString()) << length;
        EXPECT_TRUE(second.SendActivate()) << length;
        EXPECT_TRUE(second.SendClose()) << length;
        DeliverUntil([&] { return activates == 1 && closes == 1; });
        EXPECT_EQ(activates, 1) << length;
        EXPECT_EQ(closes, 1) << length;
    }
}

#ifdef Q_OS_LINUX
// Anyone may use an abstract socket name: the owner hears only its own user, and a request goes
// only to a listener of its own user. (As root; the other user is "nobody".)
TEST(StartupSingleInstance, AnAbstractSocketTalksToThisUserOnly)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    constexpr int Nobody = 65534;
    const RuntimeFolderScope folder(LongRuntimeFolderName());
    {
        const QString key = TestKey();
        ASSERT_TRUE(Platform::InstanceAddress(key).abstract);
        const AbstractSocketAddress address(Platform::InstanceAddress(key).name);
        Platform::TSingleInstance owner(key);
        ASSERT_TRUE(owner.Claim());
        int closes = 0;
        QObject::connect(&owner, &Platform::TSingleInstance::closeRequested, [&] { ++closes; });
        const auto sendClose = [&] {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            return fd >= 0 && connect(fd, address.get(), address.size) == 0 && write(fd, "close\n", 6) == 6 ? 0 : 3;
        };
        EXPECT_EQ(ExitCode(RunAs(Nobody, sendClose)), 0); // connected and written
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(ExitCode(RunAs(-1, sendClose)), 0);
        DeliverUntil([&] { return closes == 1; });
        EXPECT_EQ(closes, 1);
    }
    {
        // Another user listens on the name first: the owner cannot listen there and says so, and a
        // later copy's request reaches no one.
        const QString key = TestKey();
        const AbstractSocketAddress address(Platform::InstanceAddress(key).name);
        const pid_t squatter = HoldAs(Nobody, [&] {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            return fd >= 0 && bind(fd, address.get(), address.size) == 0 && listen(fd, 4) == 0;
        });
        ASSERT_GT(squatter, 0);
        Platform::TSingleInstance owner(key);
        EXPECT_TRUE(owner.Claim());
        EXPECT_NE(owner.ListenError(), QString());
        Platform::TSingleInstance later(key);
        EXPECT_FALSE(later.SendActivate(300));
        kill(squatter, SIGKILL);
        ExitCode(squatter);
    }
}

// Whatever is at the socket file's name when a copy takes the key was left by a copy that died or
// put there by someone: it is removed without being followed, or, a folder, moved aside in the
// runtime folder as it is and said on the terminal; a later start reaches the new owner. What a
// link leads to stays.
TEST(StartupSingleInstance, WhateverIsLeftAtTheSocketsNameKeepsNoLaterStartOut)
{
    const ShortFolderBase base;
    const RuntimeFolderScope folder(base.Path() + QStringLiteral("/rt"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString target = base.Path() + QStringLiteral("/target");
    WriteOldFile(target, "a file\n");
    struct Case {
        const char* what;
        std::function<void(const QByteArray& path)> make;
        bool needsRoot = false;
        const char* note = nullptr; // a folder, moved aside: what its note holds ("" for no note)
    };
    const auto folderWith = [](const char* note, bool other) {
        return [=](const QByteArray& path) {
            EXPECT_EQ(mkdir(path.constData(), 0700), 0);
            if (*note)
                WriteOldFile(QFile::decodeName(path) + QStringLiteral("/note"), note);
            if (other)
                GiveToOtherUser(QFile::decodeName(path));
        };
    };
    const Case cases[] = {
        {"a socket file",
         [](const QByteArray& path) {
             sockaddr_un address {};
             address.sun_family = AF_UNIX;
             memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
             close(fd);
         }},
        {"a FIFO", [](const QByteArray& path) { EXPECT_EQ(mkfifo(path.constData(), 0600), 0); }},
        {"a link to a file",
         [&](const QByteArray& path) {
             EXPECT_EQ(symlink(QFile::encodeName(target).constData(), path.constData()), 0);
         }},
        {"a link to nothing",
         [](const QByteArray& path) { EXPECT_EQ(symlink((path + "-gone").constData(), path.constData()), 0); }},
        {"a link to itself", [](const QByteArray& path) { EXPECT_EQ(symlink(path.constData(), path.constData()), 0); }},
        {"another user's file",
         [](const QByteArray& path) {
             WriteOldFile(QFile::decodeName(path), {});
             GiveToOtherUser(QFile::decodeName(path));
         },
         true},
        {"an empty folder", folderWith("", false), false, ""},
        {"a folder with a file in it", folderWith("kept\n", false), false, "kept\n"},
        {"another user's folder with a file in it", folderWith("kept\n", true), true, "kept\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue; // another user's file needs root
        const QString key = TestKey().left(18);
        const Platform::TInstanceAddress address = Platform::InstanceAddress(key);
        ASSERT_FALSE(address.abstract);
        c.make(QFile::encodeName(address.name));
        struct stat before {};
        lstat(QFile::encodeName(address.name).constData(), &before);
        const WarningsScope warnings;
        Platform::TSingleInstance first(key);
        ASSERT_TRUE(first.Claim());
        EXPECT_EQ(first.ListenError(), QString());
        ExpectALaterStartReaches(first, key);
        if (!c.note)
            continue;
        const QStringList aside = QDir(runtime).entryList({key + QStringLiteral(".sock?*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
        const QString moved = runtime + QLatin1Char('/') + aside[0];
        struct stat after {};
        ASSERT_EQ(lstat(QFile::encodeName(moved).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino); // the same folder, not a copy
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        QFile note(moved + QStringLiteral("/note"));
        EXPECT_EQ(note.open(QIODevice::ReadOnly) ? note.readAll() : QByteArray(), QByteArray(c.note));
        EXPECT_TRUE(warnings.Said(address.name + QLatin1Char(' '), moved)) << warnings.All().toStdString();
    }
    EXPECT_TRUE(QFileInfo(target).isFile());
}

#endif

TEST(StartupSingleInstance, ClaimAfterExitWaitsBoundedAndTakesOverOnceTheOwnerIsGone)
{
    const QString key = TestKey();
    auto first = std::make_unique<Platform::TSingleInstance>(key);
    ASSERT_TRUE(first->Claim());
    Platform::TSingleInstance second(key);
    EXPECT_FALSE(second.ClaimAfterExit(50)); // owner still there: gives up after the bound
    first.reset();
    EXPECT_TRUE(second.ClaimAfterExit(1000));
    EXPECT_TRUE(second.IsOwner());
    // The new owner answers requests too.
    int activates = 0;
    QObject::connect(&second, &Platform::TSingleInstance::activateRequested, [&] { ++activates; });
    Platform::TSingleInstance third(key);
    EXPECT_FALSE(third.Claim());
    ASSERT_TRUE(third.SendActivate());
    DeliverUntil([&] { return activates == 1; });
    EXPECT_EQ(activates, 1);
}

TEST(StartupSingleInstance, NoOwnerMeansNothingToSendTo)
{
    Platform::TSingleInstance lonely(TestKey());
    EXPECT_FALSE(lonely.SendActivate(100));
    EXPECT_FALSE(lonely.SendClose(100));
}

TEST(StartupSingleInstance, DefaultKeyNamesTheWindowClassAndTheUser)
{
    const QString key = Platform::DefaultInstanceKey();
    EXPECT_TRUE(key.startsWith(QStringLiteral("TSelectEditorFrm-")));
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty()) {
        EXPECT_TRUE(key.contains(user));
    }
}

#ifndef Q_OS_WIN
// A key given to the program names its lock file and socket in the runtime folder: one that holds
// a "/" or ".." is made a plain file name there, as the default key is. Nothing outside the runtime
// folder is made or removed.
TEST(StartupSingleInstance, AKeyStaysAFileNameInTheRuntimeFolder)
{
    const QString outside = QDir::tempPath() + QStringLiteral("/keys");
    const RuntimeFolderScope folder(outside + QStringLiteral("/rt"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString name = TestKey();
    // What a key "../<name>" would have removed as no lock of this user's.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target"), outside + QLatin1Char('/') + name + ".lock"));
    for (const QString& key : {QStringLiteral("../") + name, QStringLiteral("sub/") + name, QStringLiteral("..")}) {
        SCOPED_TRACE(key.toStdString());
        Platform::TSingleInstance first(key);
        ASSERT_TRUE(first.Claim()) << first.LockError().toStdString();
        EXPECT_EQ(first.ListenError(), QString());
        EXPECT_FALSE(first.Key().contains(QLatin1Char('/')));
        EXPECT_TRUE(QFileInfo::exists(runtime + QLatin1Char('/') + first.Key() + QStringLiteral(".lock")));
        ExpectALaterStartReaches(first, key);
        QStringList there = QDir(outside).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        there.sort();
        EXPECT_EQ(there.join(QStringLiteral(" ")).toStdString(), (name + QStringLiteral(".lock rt")).toStdString());
        EXPECT_TRUE(QFileInfo(outside + QLatin1Char('/') + name + QStringLiteral(".lock")).isSymLink());
    }
}
#endif

TEST(StartupSiblings, ExecutableNamesCompareCaseInsensitiveOnFileNameOrPath)
{
    struct Case { const char* executable; const char* name; bool match; };
    const Case cases[] = {
        {"C:\\Tools\\ZORLA3K.EXE", "zorla3k.exe", true},
        {"/opt/zorla/Zorla3K_W64.exe", "zorla3k_w64.exe", true},
        {"/usr/local/bin/ZorlaTools_W64", "zorlatools_w64.exe", true}, // built here: no ".exe"
        {"/usr/local/bin/ZorlaTools", "zorlatools_w64.exe", false},
        {"/usr/bin/Tivra3xTools.exe.bak", "tivra3xtools.exe", false},
        {"zorla3k.exe", "zorla3k.exe", true},
        {"", "zorla3k.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::ExecutableMatches(QString::fromUtf8(c.executable), QString::fromUtf8(c.name)), c.match)
            << c.executable << " vs " << c.name;
}

TEST(StartupSiblings, ListNamesAreTrimmedLowerCasedAndGetExe)
{
    Platform::SetProcessListForTests({QStringLiteral("/home/u/Zorla3K.EXE"), QStringLiteral("/bin/bash")});
    EXPECT_TRUE(Platform::IsAnyProcessRunning({QStringLiteral("Other.exe"), QStringLiteral("  ZORLA3K ")}));
    EXPECT_FALSE(Platform::IsAnyProcessRunning({QStringLiteral("ZorlaTools.exe"), QStringLiteral("Tivra3xTools")}));
    Platform::SetProcessListForTests({});
}

TEST(StartupSiblings, TheProcessTableHoldsThisProgramByItsFullName)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList running = Platform::RunningExecutables();
    EXPECT_TRUE(running.contains(self)) << self.toStdString();
    const QString file = self.mid(self.lastIndexOf(QLatin1Char('/')) + 1);
    EXPECT_TRUE(Platform::IsProcessRunning(file.toUpper() + QStringLiteral(".exe")));
}

#ifndef Q_OS_WIN
// A Windows build run through a loader: its executable is the loader, its own name only argv[0].
TEST(StartupSiblings, AProgramRunThroughALoaderIsFoundByItsCommandLineName)
{
    const QString name = QStringLiteral("ZorlaSibling-") + QUuid::createUuid().toString(QUuid::Id128) + ".exe";
    QProcess sibling;
    sibling.start("bash", {"-c", "exec -a 'C:\\Tools\\" + name + "' sleep 30"});
    ASSERT_TRUE(sibling.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    bool found = false;
    while (!found && t.elapsed() < 5000) {
        found = Platform::IsProcessRunning(name.toLower());
        if (!found)
            QThread::msleep(20);
    }
    EXPECT_TRUE(found);
    sibling.kill();
    sibling.waitForFinished(5000);
    EXPECT_FALSE(Platform::IsProcessRunning(name.toLower()));
}

TEST(StartupPriority, RaisingStaysANormalPriorityAndNeverLowersIt)
{
    const int before = getpriority(PRIO_PROCESS, 0);
    Platform::RaiseProcessPriority(); // an ordinary user may be allowed nothing: ignored
    EXPECT_LE(getpriority(PRIO_PROCESS, 0), before);
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}
#endif