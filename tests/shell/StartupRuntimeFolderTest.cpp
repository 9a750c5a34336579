// Where a start keeps its lock and what it finds at the lock's names: the runtime folder of this
// user's own (the session's, the program's own in the temporary folder, the cache folder's) and the
// leftovers a start takes over or reports. The socket, its requests, the sibling programs and the
// priority are in StartupPlatformTest.cpp.
#include "InstanceTestSupport.h"
#include "shell/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
namespace {
// A folder at `path` (made where missing, with its parents) with the mode given.
void folder(const QString& path, mode_t mode = 0700)
{
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
}
} // namespace

// The program's own folder in the temporary folder, once open to other users: a lock file that
// another user made there and holds is no copy of this user's. The start takes the key and closes
// the folder. (As root, acting as another user.)
TEST(StartupSingleInstance, AnotherUsersHeldLockInTheOnceOpenOwnFolderKeepsNoStartOut)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const EnvironmentScope noSession("XDG_RUNTIME_DIR", QByteArray());
    const QString own = QDir::tempPath() + QStringLiteral("/ZorlaTools-") + QString::number(geteuid());
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_EQ(chmod(QFile::encodeName(own).constData(), 0777), 0);
    const QString key = TestKey();
    const QByteArray lockName = QFile::encodeName(key + QStringLiteral(".lock"));
    const int folderFd = open(QFile::encodeName(own).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderFd, 0);
    const pid_t other = HoldAs(OtherUser, [&] {
        const int fd = openat(folderFd, lockName.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        return fd >= 0 && write(fd, "4242\nZorlaTools\nanother-host\n", 29) == 29 && flock(fd, LOCK_EX) == 0;
    });
    close(folderFd);
    ASSERT_GT(other, 0);

    Platform::TSingleInstance start(key);
    EXPECT_TRUE(start.Claim());
    EXPECT_EQ(start.LockError(), QString());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(own + QLatin1Char('/') + key + QStringLiteral(".lock")).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, geteuid());
    ASSERT_EQ(stat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    kill(other, SIGKILL);
    ExitCode(other);
}
#endif

#ifndef Q_OS_WIN
// The lock and the socket go to a folder that only this user can reach: the session's runtime
// folder when it is one, else the program's own in the temporary folder, else one per host in the
// user's cache folder, each made or closed for this user; when none is this user's alone, none,
// and why. The cache folder (here in a shared folder open to all, as on a shared tmpfs) and each
// link on the way to it must be this user's: nothing is made through another user's link.
TEST(StartupSingleInstance, TheRuntimeFolderIsAFolderOfThisUsersOwn)
{
    enum Expect { Session, Own, Cache, None };
    using Make = std::function<QByteArray(const QString& session, const QString& own, const QString& cache)>;
    struct Case {
        const char* what;
        // Returns XDG_RUNTIME_DIR, null for none.
        Make make;
        Expect expect;
        const char* problem = "";      // None: what the reason says of the own folder
        const char* cacheProblem = ""; // None: ... and of the path that follows the cache folder's name
        bool needsRoot = false;
        mode_t tmpMode = 01777;
        bool relativeCache = false; // XDG_CACHE_HOME "cache": ~/.cache instead
    };
    const auto link = [&](const QString& path) {
        folder(path + QStringLiteral("-real"));
        EXPECT_TRUE(QFile::link(path + QStringLiteral("-real"), path));
    };
    const auto ownIsAFile = [](const QString&, const QString& own, const QString&) {
        WriteOldFile(own, {});
        return QByteArray();
    };
    const Case cases[] = {
        {"a private session folder",
         [&](const QString& session, const QString&, const QString&) {
             folder(session);
             return QFile::encodeName(session);
         },
         Session},
        {"no session folder", [](const QString&, const QString&, const QString&) { return QByteArray(); }, Own},
        {"a session folder open to others",
         [&](const QString& session, const QString&, const QString&) {
             folder(session, 0755);
             return QFile::encodeName(session);
         },
         Own},
        {"a session folder of another user",
         [&](const QString& session, const QString&, const QString&) {
             folder(session);
             GiveToOtherUser(session);
             return QFile::encodeName(session);
         },
         Own, "", "", true},
        {"a session folder that is a link of this user's",
         [&](const QString& session, const QString&, const QString&) {
             link(session);
             return QFile::encodeName(session);
         },
         Session},
        {"a relative session folder", [](const QString&, const QString&, const QString&) { return QByteArray("run"); },
         Own},
        {"the own folder open to others",
         [&](const QString&, const QString& own, const QString&) {
             folder(own, 0755);
             return QByteArray();
         },
         Own},
        {"the own folder of another user",
         [&](const QString&, const QString& own, const QString&) {
             folder(own);
             GiveToOtherUser(own);
             return QByteArray();
         },
         Cache, "", "", true},
        {"the own folder a link",
         [&](const QString&, const QString& own, const QString&) {
             link(own);
             return QByteArray();
         },
         Cache},
        {"the own folder a file", ownIsAFile, Cache},
        {"a temporary folder where others may rename it",
         [](const QString&, const QString&, const QString&) { return QByteArray(); }, Cache, "", "", false, 0777},
        {"a relative cache folder", ownIsAFile, Cache, "", "", false, 01777, true},
        {"a cache folder where others may rename the program's",
         [&](const QString& session, const QString& own, const QString& cache) {
             folder(cache, 0777);
             return ownIsAFile(session, own, cache);
         },
         None, " is no folder", "/zorla-tools lies in a folder where other users can replace it"},
        {"the program's cache folder of another user",
         [&](const QString& session, const QString& own, const QString& cache) {
             folder(cache + QStringLiteral("/zorla-tools"));
             GiveToOtherUser(cache + QStringLiteral("/zorla-tools"));
             return ownIsAFile(session, own, cache);
         },
         None, " is no folder", "/zorla-tools belongs to another user", true},
        {"a cache folder in a folder where others may replace it",
         [&](const QString& session, const QString& own, const QString& cache) {
             EXPECT_EQ(chmod(QFile::encodeName(QFileInfo(cache).path()).constData(), 0777), 0);
             return ownIsAFile(session, own, cache);
         },
         None, " is no folder", " lies in a folder where other users can replace it"},
        {"the cache folder a link of this user's",
         [&](const QString& session, const QString& own, const QString& cache) {
             link(cache);
             return ownIsAFile(session, own, cache);
         },
         Cache},
        {"the cache folder another user's link to a folder of this user's",
         [&](const QString& session, const QString& own, const QString& cache) {
             link(cache);
             GiveToOtherUser(cache);
             return ownIsAFile(session, own, cache);
         },
         None, " is no folder", " belongs to another user", true},
        {"the cache folder a link of this user's to another user's folder",
         [&](const QString& session, const QString& own, const QString& cache) {
             link(cache);
             GiveToOtherUser(cache + QStringLiteral("-real"));
             return ownIsAFile(session, own, cache);
         },
         None, " is no folder", "-real belongs to another user", true},
        {"the cache folder a link of this user's to another user's link to a folder of this user's",
         [&](const QString& session, const QString& own, const QString& cache) {
             link(cache + QStringLiteral("-mid"));
             GiveToOtherUser(cache + QStringLiteral("-mid"));
             EXPECT_TRUE(QFile::link(cache + QStringLiteral("-mid"), cache));
             return ownIsAFile(session, own, cache);
         },
         None, " is no folder", "-mid belongs to another user", true},
    };
    const auto expectPrivate = [](const QString& path) {
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue; // another user's folder needs root
        // The row's folders, the temporary folder one of them.
        const QString base = QDir::tempPath() + QStringLiteral("/row-") + QString::number(++row);
        const QString tmp = base + QStringLiteral("/tmp");
        folder(tmp, c.tmpMode);
        const EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(tmp));
        const QString own = tmp + QStringLiteral("/ZorlaTools-") + QString::number(geteuid());
        const QString session = base + QStringLiteral("/session");
        const QString home = base + QStringLiteral("/home");
        folder(home);
        const EnvironmentScope homeEnv("HOME", QFile::encodeName(home));
        const QString shared = base + QStringLiteral("/shared");
        folder(shared, 01777);
        const QString cache = c.relativeCache ? home + QStringLiteral("/.cache") : shared + QStringLiteral("/cache");
        const EnvironmentScope cacheEnv("XDG_CACHE_HOME",
                                        c.relativeCache ? QByteArray("cache") : QFile::encodeName(cache));
        const EnvironmentScope runtime("XDG_RUNTIME_DIR", c.make(session, own, cache));
        QString why;
        const QString runtimeFolder = Platform::RuntimeFolder(&why);
        // Reached through a link of this user's: by its own name.
        const QString programs = (QFileInfo(cache).isSymLink() ? QFileInfo(cache).canonicalFilePath() : cache)
                                 + QStringLiteral("/zorla-tools");
        if (c.expect == Session) { // by the name it resolves to
            EXPECT_EQ(runtimeFolder.toStdString(), QFileInfo(session).canonicalFilePath().toStdString());
        } else if (c.expect == Own) {
            EXPECT_EQ(runtimeFolder.toStdString(), own.toStdString());
            expectPrivate(own);
        } else if (c.expect == Cache) {
            EXPECT_EQ(runtimeFolder.toStdString(),
                      (programs + QLatin1Char('/') + QSysInfo::machineHostName()).toStdString());
            expectPrivate(programs);
            expectPrivate(runtimeFolder);
        } else {
            EXPECT_EQ(runtimeFolder, QString());
            EXPECT_TRUE(why.contains(own + QLatin1String(c.problem))) << why.toStdString();
            EXPECT_TRUE(why.contains(cache + QLatin1String(c.cacheProblem))) << why.toStdString();
            for (const char* target : {"-real", "-mid-real"})
                EXPECT_FALSE(QFileInfo::exists(cache + QLatin1String(target) + QStringLiteral("/zorla-tools")));
        }
    }
}

// Every name on the way to the runtime folder is judged as it stands, from the root down: a link
// is followed only where it is root's or this user's and lies where nobody else can replace it, and
// the folder is then used by the name it resolves to; a folder of this user's in a folder that all
// may write to is no safe step. Each refusal says its reason. In each row the session folder, the
// temporary folder or the cache folder is the one tried; the others are taken ("@" is the row's
// folder).
TEST(StartupSingleInstance, EachNameOnTheWayIsJudgedAsItStands)
{
    struct Case {
        const char* what;
        const char* runtime; // XDG_RUNTIME_DIR; null: none
        const char* tmp;     // TMPDIR; null: one where the program's own folder is a file
        const char* cache;   // XDG_CACHE_HOME; null: a file
        // The links of the row; `other`: another user's.
        std::function<void(const std::function<void(const char* target, const char* at, bool other)>& link)> make;
        const char* expect;      // the runtime folder; empty: none
        const char* problem = ""; // none: what the reason says
        bool needsRoot = false;
    };
    const auto otherLinkToMine = [](const auto& link) { link("@/mine", "@/shared/other", true); };
    const Case cases[] = {
        {"another user's link just above the session folder", "@/shared/other/rt", nullptr, nullptr, otherLinkToMine,
         "", "@/shared/other belongs to another user", true},
        {"another user's link two folders above the session folder", "@/shared/other/sub/rt", nullptr, nullptr,
         otherLinkToMine, "", "@/shared/other belongs to another user", true},
        {"the session folder in a folder of this user's in a folder open to all", "@/open/vsub/rt", nullptr, nullptr,
         [](const auto&) {}, "", "@/open/vsub lies in a folder where other users can replace it"},
        {"the temporary folder another user's link", nullptr, "@/shared/other", nullptr,
         [](const auto& link) { link("@/tmp", "@/shared/other", true); }, "",
         "@/shared/other belongs to another user", true},
        {"the cache folder below another user's link to this user's folder", nullptr, nullptr, "@/shared/other/cache",
         otherLinkToMine, "", "@/shared/other belongs to another user", true},
        {"the cache folder this user's link into a folder of its own in a folder open to all", nullptr, nullptr,
         "@/mine/cache", [](const auto& link) { link("@/open/vsub/cache", "@/mine/cache", false); }, "",
         "@/open/vsub lies in a folder where other users can replace it"},
        {"a missing folder above the cache folder", nullptr, nullptr, "@/missing/cache", [](const auto&) {}, "",
         "@/missing is missing"},
        {"a link that leads to itself above the cache folder", nullptr, nullptr, "@/loop/cache",
         [](const auto& link) { link("loop", "@/loop", false); }, "", "@/loop/cache leads through too many links"},
        {"the session folder below this user's relative link", "@/mylink/rt", nullptr, nullptr,
         [](const auto& link) { link("mine", "@/mylink", false); }, "@/mine/rt"},
        {"the session folder this user's link", "@/mylink", nullptr, nullptr,
         [](const auto& link) { link("mine/rt", "@/mylink", false); }, "@/mine/rt"},
        {"the session folder another user's link", "@/shared/other", "@/tmp", nullptr,
         [](const auto& link) { link("@/mine/rt", "@/shared/other", true); }, "@/tmp/ZorlaTools-{uid}", "", true},
        {"the temporary folder this user's link", nullptr, "@/mylink", nullptr,
         [](const auto& link) { link("@/tmp", "@/mylink", false); }, "@/tmp/ZorlaTools-{uid}"},
        {"the cache folder this user's link to a link of its own", nullptr, nullptr, "@/mylink",
         [](const auto& link) {
             link("@/mine", "@/mid", false);
             link("mid/sub", "@/mylink", false);
         },
         "@/mine/sub/zorla-tools/{host}"},
        // Root's link of the system, and ".." after it from where the link leads (cleaned by its
        // text, the name would lie under /var).
        {"the session folder through /var/run/..", "/var/run/..@/mine/rt", nullptr, nullptr, [](const auto&) {},
         "@/mine/rt"},
    };
    const bool varRunIsRootsLink = QFileInfo(QStringLiteral("/var/run")).isSymLink()
                                   && QFileInfo(QStringLiteral("/var/run")).canonicalFilePath() == QStringLiteral("/run");
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue; // another user's link needs root
        if (QByteArray(c.what).contains("/var/run") && !varRunIsRootsLink)
            continue;
        const QString d = QDir::tempPath() + QStringLiteral("/walk-") + QString::number(++row);
        const auto at = [&](const char* text) { return RowPath(d, text); };
        folder(d);
        folder(d + QStringLiteral("/shared"), 01777);
        folder(d + QStringLiteral("/open"), 0777);
        folder(d + QStringLiteral("/open/vsub/rt"));
        folder(d + QStringLiteral("/mine/sub/rt"));
        folder(d + QStringLiteral("/mine/rt"));
        folder(d + QStringLiteral("/tmp"), 01777);
        folder(d + QStringLiteral("/taken"));
        WriteOldFile(d + QStringLiteral("/taken/ZorlaTools-") + QString::number(geteuid()), {});
        WriteOldFile(d + QStringLiteral("/taken-cache"), {});
        c.make([&](const char* target, const char* path, bool other) {
            EXPECT_TRUE(QFile::link(at(target), at(path)));
            if (other)
                GiveToOtherUser(at(path));
        });
        const auto named = [&](const char* text, const char* taken) {
            return text ? QFile::encodeName(at(text)) : taken ? QFile::encodeName(d + QLatin1String(taken)) : QByteArray();
        };
        const EnvironmentScope runtime("XDG_RUNTIME_DIR", named(c.runtime, nullptr));
        const EnvironmentScope tmpdir("TMPDIR", named(c.tmp, "/taken"));
        const EnvironmentScope cache("XDG_CACHE_HOME", named(c.cache, "/taken-cache"));
        QString why;
        EXPECT_EQ(Platform::RuntimeFolder(&why).toStdString(), at(c.expect).toStdString()) << why.toStdString();
        EXPECT_TRUE(why.contains(at(c.problem))) << why.toStdString();
        for (const char* made : {"@/mine/cache", "@/open/vsub/cache", "@/tmp/ZorlaTools-{uid}"}) {
            if (at(c.expect).isEmpty()) {
                EXPECT_FALSE(QFileInfo::exists(at(made))) << made;
            }
        }
    }
}

// A temporary folder named that does not exist or is a file: the program's folder goes to the
// system's, never to the root of the file system, and the program's start names the system's for Qt.
TEST(StartupSingleInstance, ATemporaryFolderNamedThatIsNoFolderGivesTheSystemsOne)
{
    const EnvironmentScope noSession("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentScope cache("XDG_CACHE_HOME", QFile::encodeName(QDir::tempPath() + QStringLiteral("/cache")));
    const QString aFile = QDir::tempPath() + QStringLiteral("/a-file");
    WriteOldFile(aFile, {});
    for (const QString& named : {QDir::tempPath() + QStringLiteral("/missing"), aFile}) {
        SCOPED_TRACE(named.toStdString());
        const EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(named));
        const QString name = QStringLiteral("/ZorlaTools-") + QString::number(geteuid());
        const QString system = QStringLiteral("/tmp") + name;
        const bool atRootBefore = QFileInfo::exists(name);
        const bool systemBefore = QFileInfo::exists(system);
        QString why;
        const QString folder = Platform::RuntimeFolder(&why);
        const bool atRootAfter = QFileInfo::exists(name);
        if (!atRootBefore)
            QDir().rmdir(name);
        if (!systemBefore)
            QDir().rmdir(system);
        EXPECT_FALSE(atRootAfter && !atRootBefore) << "made " << name.toStdString();
        EXPECT_EQ(folder.toStdString(), system.toStdString()) << why.toStdString();
        Platform::SettleTemporaryFolder();
        EXPECT_EQ(QDir::tempPath(), QStringLiteral("/tmp"));
    }
}

// Only a lock that a running copy holds keeps a start out. One that no process holds (left by a
// copy that died while writing it or before the host was renamed, or no lock at all, or nothing
// of this user's) is taken over, also when its holder removes it meanwhile; one that cannot be
// removed is said and leaves the start without the key. A lock written a moment ago belongs to a
// copy that is starting; one that another start is removing (it holds the guard) is left to it.
TEST(StartupSingleInstance, OnlyALockThatARunningCopyHoldsKeepsAStartOut)
{
    enum Outcome { Claimed, Running, Reported };
    struct Case {
        const char* what;
        std::function<void(const QString& key, const QString& path)> make;
        Outcome outcome;
        bool needsRoot = false;
    };
    std::unique_ptr<Platform::TSingleInstance> holder;
    int heldGuard = -1;
    const QString elsewhere = QDir::tempPath() + QStringLiteral("/elsewhere.lock");
    WriteOldFile(elsewhere, "not a lock\n");
    const Case cases[] = {
        {"an empty file", [](const QString&, const QString& path) { WriteOldFile(path, {}); }, Claimed},
        {"a text that is no lock", [](const QString&, const QString& path) { WriteOldFile(path, "not a lock\n"); },
         Claimed},
        {"a lock from before the host was renamed",
         [](const QString&, const QString& path) { WriteOldFile(path, "4242\nZorlaTools\nanother-host\n"); }, Claimed},
        {"a text written a moment ago",
         [](const QString&, const QString& path) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         },
         Running},
        {"a lock a running copy took long ago",
         [&](const QString& key, const QString& path) {
             holder = std::make_unique<Platform::TSingleInstance>(key);
             EXPECT_TRUE(holder->Claim());
             MakeOld(path);
         },
         Running},
        {"a lock left long ago whose guard another start holds",
         [&](const QString&, const QString& path) {
             WriteOldFile(path, {});
             WriteOldFile(path + ".rmlock", {});
             heldGuard = open(QFile::encodeName(path + ".rmlock").constData(), O_RDONLY);
             EXPECT_EQ(flock(heldGuard, LOCK_EX), 0);
         },
         Running},
        {"a folder", [](const QString&, const QString& path) { EXPECT_TRUE(QDir().mkdir(path)); }, Reported},
        {"a link", [&](const QString&, const QString& path) { EXPECT_TRUE(QFile::link(elsewhere, path)); }, Claimed},
        {"a file another user wrote a moment ago",
         [](const QString&, const QString& path) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.close();
             GiveToOtherUser(path);
         },
         Claimed, true},
        {"a lock its holder removes between the checks and the remove",
         [](const QString&, const QString& path) {
             WriteOldFile(path, "4242\nZorlaTools\nanother-host\n");
             Platform::SetLockRemovalHookForTests([path] { EXPECT_TRUE(QFile::remove(path)); });
         },
         Claimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue; // another user's file needs root
        const QString key = TestKey();
        const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + key + QStringLiteral(".lock");
        c.make(key, path);
        Platform::TSingleInstance start(key);
        EXPECT_EQ(start.Claim(), c.outcome == Claimed);
        EXPECT_EQ(start.LockError().isEmpty(), c.outcome != Reported) << start.LockError().toStdString();
        if (c.outcome == Reported) {
            EXPECT_TRUE(start.LockError().contains(path)) << start.LockError().toStdString();
        }
        if (c.outcome == Claimed) {
            Platform::TSingleInstance later(key);
            EXPECT_FALSE(later.Claim());
            EXPECT_EQ(later.LockError(), QString());
        }
        holder.reset();
        if (heldGuard >= 0)
            close(std::exchange(heldGuard, -1));
        Platform::SetLockRemovalHookForTests({});
    }
    EXPECT_TRUE(QFileInfo(elsewhere).isFile()); // a link's target stays
}
#endif
