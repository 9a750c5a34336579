// Linux side of the platform layer: the runtime folder and its lock file, the process table under
// /proc, the nice value, the peer of a local socket.
#include "shell/Platform.h"

#ifndef Q_OS_WIN
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// The folder `path` lies in, by its name.
QByteArray ParentOf(const QByteArray& path)
{
    const qsizetype cut = path.lastIndexOf('/');
    return cut <= 0 ? QByteArray("/") : path.left(cut);
}

// Whether no other user can rename or replace what lies in the folder (a name free of links): it
// is this user's or root's, and others may write to it only where its sticky bit keeps them from
// renaming what is not theirs.
bool OthersCannotReplaceIn(const QByteArray& folder)
{
    struct stat st {};
    return lstat(folder.constData(), &st) == 0 && (st.st_uid == geteuid() || st.st_uid == 0)
           && ((st.st_mode & 022) == 0 || (st.st_mode & S_ISVTX) != 0);
}

// Links followed at most on the way to a folder, as the system bounds them.
constexpr int kMaxLinks = 40;

// The text with the path (and the system's reason for `error`, where given) filled in.
QString Problem(const char* text, const QByteArray& path, int error = 0)
{
    const QString format = QString::fromLatin1(text);
    return error ? format.arg(QFile::decodeName(path), qt_error_string(error)) : format.arg(QFile::decodeName(path));
}

// How a walk treats its last name: a link there is followed, a missing one is made (0700).
enum class TWalkFlag { FollowLast = 1, MakeLast = 2 };
Q_DECLARE_FLAGS(TWalkFlags, TWalkFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWalkFlags)

// The absolute `path` walked name by name from the root, each judged as it stands, never through
// what another user could change: each name is root's or this user's and lies in a folder where
// no other user can replace it. A link that passes is followed (its target walked the same way, a
// relative one from the link's folder); a link as the last name only with FollowLast. A missing
// last name is made with MakeLast. The folder reached, by a name free of links; empty, with
// `problem` set, where the walk stops.
QByteArray Walk(const QByteArray& path, TWalkFlags flags, QString* problem)
{
    QList<QByteArray> names = path.split('/'); // the names still to walk, the next one last
    std::reverse(names.begin(), names.end());
    QByteArray here = "/";
    int links = 0;
    const auto fail = [problem](const char* text, const QByteArray& at, int error = 0) {
        *problem = Problem(text, at, error);
        return QByteArray();
    };
    while (!names.isEmpty()) {
        const QByteArray name = names.takeLast();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") { // `here` holds no link: its parent by name is its parent
            here = ParentOf(here);
            continue;
        }
        const QByteArray next = (here == "/" ? QByteArray() : here) + '/' + name;
        const bool last = std::all_of(names.begin(), names.end(), [](const QByteArray& n) { return n.isEmpty() || n == "."; });
        if (!OthersCannotReplaceIn(here))
            return fail("%1 lies in a folder where other users can replace it", next);
        struct stat st {};
        if (lstat(next.constData(), &st) != 0) {
            const int error = errno;
            if (error != ENOENT)
                return fail("%1 cannot be read (%2)", next, error);
            if (!last || !flags.testFlag(TWalkFlag::MakeLast))
                return fail("%1 is missing", next);
            if ((mkdir(next.constData(), 0700) != 0 && errno != EEXIST) || lstat(next.constData(), &st) != 0)
                return fail("%1 cannot be made (%2)", next, errno);
        }
        if (st.st_uid != geteuid() && st.st_uid != 0)
            return fail("%1 belongs to another user", next);
        if (S_ISDIR(st.st_mode)) {
            here = next;
            continue;
        }
        if (!S_ISLNK(st.st_mode))
            return fail("%1 is no folder", next);
        if (last && !flags.testFlag(TWalkFlag::FollowLast))
            return fail("%1 is a link", next);
        if (++links > kMaxLinks)
            return fail("%1 leads through too many links", path);
        char target[PATH_MAX];
        const ssize_t size = readlink(next.constData(), target, sizeof(target));
        if (size < 0)
            return fail("%1 cannot be read (%2)", next, errno);
        if (size == 0 || size >= static_cast<ssize_t>(sizeof(target)))
            return fail(size == 0 ? "%1 leads nowhere" : "%1 leads to a name too long", next);
        if (target[0] == '/')
            here = "/";
        const QList<QByteArray> more = QByteArray(target, size).split('/');
        names.append(QList<QByteArray>(more.rbegin(), more.rend()));
    }
    return here;
}

QString Walk(const QString& path, TWalkFlags flags, QString* problem)
{
    return QFile::decodeName(Walk(QFile::encodeName(path), flags, problem));
}

// Why `path` is no folder of this user's own, or empty when it is one: reached by a walk with
// `flags`, owned by this user and closed to everyone else. With MakeLast it is the program's own
// folder: made when missing and closed when open. `real`: the folder by its name free of links.
QString NotPrivate(const QString& path, TWalkFlags flags, QString* real)
{
    QString problem;
    const QString folder = Walk(path, flags, &problem);
    if (folder.isEmpty())
        return problem;
    const bool own = flags.testFlag(TWalkFlag::MakeLast);
    const QByteArray name = QFile::encodeName(folder);
    const int fd = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Problem("%1 cannot be opened (%2)", name, errno);
    struct stat st {};
    if (fstat(fd, &st) != 0)
        problem = Problem("%1 cannot be read (%2)", name, errno);
    else if (st.st_uid != geteuid())
        problem = Problem("%1 belongs to another user", name);
    else if ((st.st_mode & 077) != 0 && (!own || fchmod(fd, 0700) != 0))
        problem = Problem("%1 is open to other users", name);
    close(fd);
    if (problem.isEmpty())
        *real = folder;
    return problem;
}

// The temporary folder as TMPDIR names it: the folder by its name free of links (the system's
// where the name is empty or no folder), or why a walk to it stops. `named`: what TMPDIR held.
struct TTemporaryFolder {
    QByteArray named;
    QString folder;
    QString refusal;
};

// TMPDIR judged now, a relative name from the current folder.
TTemporaryFolder JudgeTemporaryFolder()
{
    TTemporaryFolder judged {qgetenv("TMPDIR"), QStringLiteral("/tmp"), {}};
    const QString named = QFile::decodeName(judged.named);
    if (named.isEmpty())
        return judged;
    // Folders made in a missing one would land at the root.
    const QString path = QDir::isAbsolutePath(named) ? named : QDir::currentPath() + QLatin1Char('/') + named;
    if (!QFileInfo(path).isDir())
        return judged;
    judged.folder = Walk(path, TWalkFlag::FollowLast, &judged.refusal);
    return judged;
}

// What SettleTemporaryFolder found, valid while TMPDIR holds what it left there.
std::optional<TTemporaryFolder>& SettledTemporaryFolder()
{
    static std::optional<TTemporaryFolder> settled;
    return settled;
}

// The temporary folder as settled at the start, or as TMPDIR names it now where that has changed
// since (tests).
TTemporaryFolder TemporaryFolder()
{
    const std::optional<TTemporaryFolder>& settled = SettledTemporaryFolder();
    return settled && settled->named == qgetenv("TMPDIR") ? *settled : JudgeTemporaryFolder();
}

// The user's cache folder by the name given: $XDG_CACHE_HOME where it is absolute, else ~/.cache;
// empty without a home folder.
QString CacheFolder()
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache))
        return cache;
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        const passwd* user = getpwuid(geteuid());
        home = user ? QFile::decodeName(user->pw_dir) : QString();
    }
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

// A home folder may be shared by several hosts: a folder per host name under the cache folder.
QString HostFolderName()
{
    const QString host = PlainFileName(QSysInfo::machineHostName());
    return host.isEmpty() || host.startsWith(QLatin1Char('.')) ? QStringLiteral("host-") + host : host;
}

// Removes what is at `path` without opening or following it, unless `keep` holds for it. False when
// it is to go and cannot.
bool RemoveUnopenedUnless(const QString& path, bool (*keep)(const struct stat&))
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (lstat(name.constData(), &st) != 0 || keep(st))
        return true;
    return unlink(name.constData()) == 0 || errno == ENOENT;
}

// Renames `from` to `to` unless something is at `to` (false, errno EEXIST): never replaces it.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // The file system cannot refuse: look first. Only this user makes names in its runtime folder.
    struct stat st {};
    if (lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && rename(from.constData(), to.constData()) == 0;
}

// Free names tried, in order, for a folder moved aside from the socket's name.
constexpr int kSocketFolderAsideNames = 16;

// A lock file this young may be one that a starting copy has made and not yet locked.
constexpr qint64 kLockFileBeingMadeMs = 1000;

std::function<void()>& LockRemovalHook()
{
    static std::function<void()> hook;
    return hook;
}

// What is at a lock file's name, judged as a lock: held, taken by this process, gone, or no file.
enum class THold { Held, Taken, Gone, Stuck };

// A regular file at `name` is held while a process keeps an flock on it, or for a moment after it
// was written (its maker may not have locked it yet); else this process takes it: `*fd` then holds
// its flock, and the file still has the name. Never follows a link, never blocks on a FIFO.
THold TakeUnheld(const QByteArray& name, int* fd)
{
    *fd = open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (*fd < 0)
        return errno == ENOENT ? THold::Gone : THold::Stuck;
    THold hold = THold::Held;
    struct stat opened {};
    struct stat named {};
    if (fstat(*fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        hold = THold::Stuck;
    } else {
        const qint64 writtenMs = qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000;
        const bool young = std::abs(QDateTime::currentMSecsSinceEpoch() - writtenMs) < kLockFileBeingMadeMs;
        if (!young && flock(*fd, LOCK_EX | LOCK_NB) == 0) {
            // A holder that ends unlocks, then removes its file: gone meanwhile, the name is free.
            if (lstat(name.constData(), &named) != 0) {
                if (errno == ENOENT)
                    hold = THold::Gone;
            } else if (named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
                hold = THold::Taken;
            }
        }
    }
    if (hold != THold::Taken) {
        close(*fd);
        *fd = -1;
    }
    return hold;
}

// Times a guard is tried when it vanishes between making and judging it.
constexpr int kGuardTries = 3;

} // namespace

void SettleTemporaryFolder()
{
    TTemporaryFolder settled = JudgeTemporaryFolder();
    // Qt makes its runtime folder in the temporary folder: never through a name the walk refused,
    // nor by a relative name once the current folder has changed.
    const QByteArray forQt = settled.refusal.isEmpty() ? QFile::encodeName(settled.folder) : QByteArray("/tmp");
    if (settled.named != forQt && !(settled.named.isEmpty() && forQt == "/tmp")) {
        qputenv("TMPDIR", forQt);
        settled.named = forQt;
    }
    SettledTemporaryFolder() = settled;
}

QString RuntimeFolder(QString* why)
{
    QStringList problems;
    QString folder;
    const auto isPrivate = [&](const QString& path, TWalkFlags flags) {
        const QString problem = NotPrivate(path, flags, &folder);
        if (!problem.isEmpty())
            problems << problem;
        return problem.isEmpty();
    };
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && isPrivate(session, TWalkFlag::FollowLast))
        return folder;
    // Another user may have taken the name in the shared temporary folder first.
    const TTemporaryFolder temporary = TemporaryFolder();
    if (!temporary.refusal.isEmpty())
        problems << temporary.refusal;
    else if (isPrivate(temporary.folder + QStringLiteral("/ZorlaTools-") + QString::number(geteuid()),
                       TWalkFlag::MakeLast))
        return folder;
    QString problem = QStringLiteral("no home folder for a cache folder");
    const QString named = CacheFolder();
    const QString cache =
        named.isEmpty() ? QString() : Walk(named, TWalkFlag::FollowLast | TWalkFlag::MakeLast, &problem);
    if (cache.isEmpty())
        problems << problem;
    else if (isPrivate(cache + QStringLiteral("/zorla-tools"), TWalkFlag::MakeLast)
             && isPrivate(folder + QLatin1Char('/') + HostFolderName(), TWalkFlag::MakeLast))
        return folder;
    if (why)
        *why = problems.join(QStringLiteral("; "));
    return {};
}

void SetLockRemovalHookForTests(std::function<void()> hook) { LockRemovalHook() = std::move(hook); }

bool RemoveForeignLockFile(const QString& lockPath)
{
    // Never opened: a FIFO would block the opener, another user's file may be held for good.
    return RemoveUnopenedUnless(lockPath,
                                [](const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == geteuid(); });
}

QString ClearSocketName(const QString& socketPath)
{
    const QByteArray name = QFile::encodeName(socketPath);
    struct stat st {};
    if (lstat(name.constData(), &st) != 0)
        return {};
    // QLocalServer::removeServer looks through links: a link to nothing or to itself would stay.
    if (!S_ISDIR(st.st_mode))
        return unlink(name.constData()) == 0 || errno == ENOENT
                   ? QString()
                   : QStringLiteral("what is there cannot be removed (%1)").arg(qt_error_string(errno));
    // Nothing in a folder is opened or lost: it is renamed within the runtime folder, which is this
    // user's, whoever's the folder is.
    for (int n = 1; n <= kSocketFolderAsideNames; ++n) {
        const QByteArray aside = name + ".moved-" + QByteArray::number(n);
        if (RenameNoReplace(name, aside)) {
            qWarning("%s is a folder in the way of the program's socket: moved to %s", name.constData(), aside.constData());
            return {};
        }
        if (errno == ENOENT) // gone meanwhile
            return {};
        if (errno != EEXIST)
            return QStringLiteral("a folder is there and cannot be moved aside (%1)").arg(qt_error_string(errno));
    }
    return QStringLiteral("a folder is there and every name to move it to is taken");
}

TLockFileLeft RemoveUnheldLockFile(const QString& lockPath)
{
    // One remover at a time: the guard QLockFile itself takes to remove a stale lock, judged as a
    // lock is, so that one left by a remover that was killed stands in no one's way.
    const QByteArray name = QFile::encodeName(lockPath);
    const QByteArray guardName = name + ".rmlock";
    int guard = -1;
    THold hold = THold::Gone;
    for (int tries = 0; hold == THold::Gone && tries < kGuardTries; ++tries) {
        guard = open(guardName.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (guard >= 0) {
            hold = flock(guard, LOCK_EX | LOCK_NB) == 0 ? THold::Taken : THold::Held;
        } else if (errno != EEXIST) {
            hold = THold::Stuck;
        } else if ((hold = TakeUnheld(guardName, &guard)) == THold::Taken) {
            // Written now: QLockFile's own removers judge a guard without a holder's name by its age.
            (void)futimens(guard, nullptr);
        }
    }
    if (hold != THold::Taken) {
        if (guard >= 0)
            close(guard);
        return hold == THold::Stuck ? TLockFileLeft::Stuck : TLockFileLeft::Held;
    }
    int fd = -1;
    const THold lock = TakeUnheld(name, &fd);
    TLockFileLeft left = lock == THold::Gone    ? TLockFileLeft::Removed
                         : lock == THold::Stuck ? TLockFileLeft::Stuck
                                                : TLockFileLeft::Held;
    if (lock == THold::Taken) {
        if (LockRemovalHook())
            LockRemovalHook()();
        left = unlink(name.constData()) == 0 || errno == ENOENT ? TLockFileLeft::Removed : TLockFileLeft::Stuck;
        close(fd);
    }
    // Removed while still held: no other remover can have taken the name meanwhile.
    unlink(guardName.constData());
    close(guard);
    return left;
}

QStringList RunningExecutables()
{
    QStringList result;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool isPid = false;
        pid.toUInt(&isPid);
        if (!isPid)
            continue;
        const QString base = QStringLiteral("/proc/") + pid;
        // Both the executable's full path (readable for own processes) and the first word of the
        // command line: a program run through a loader shows its own name only there
        // (C:\Tools\Zorla3K.exe for a Windows build). Never the 15-character short name of "comm".
        QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        if (exe.endsWith(QStringLiteral(" (deleted)")))
            exe.chop(10);
        if (!exe.isEmpty())
            result << exe;
        QFile cmdline(base + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray all = cmdline.read(4096);
            const qsizetype end = all.indexOf('\0');
            const QString arg0 = QString::fromLocal8Bit(all.left(end < 0 ? all.size() : end));
            if (!arg0.isEmpty() && arg0 != exe)
                result << arg0;
        }
    }
    return result;
}

bool PeerIsThisUser(qintptr socketDescriptor)
{
#ifdef Q_OS_LINUX
    // An abstract socket name has no file permissions: any user could connect to it.
    ucred peer {};
    socklen_t size = sizeof(peer);
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(static_cast<int>(socketDescriptor), &uid, &gid) == 0 && uid == geteuid();
#endif
}

void RaiseProcessPriority()
{
    // A lower nice value only as far as RLIMIT_NICE lets an ordinary process go; no real-time class.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (errno != 0)
        return;
    rlimit limit {};
    if (getrlimit(RLIMIT_NICE, &limit) != 0)
        return;
    const long allowed = limit.rlim_cur == RLIM_INFINITY ? -20 : 20 - static_cast<long>(limit.rlim_cur);
    const long target = std::max<long>({allowed, static_cast<long>(current) - 5, -20L});
    if (target < current)
        (void)setpriority(PRIO_PROCESS, 0, static_cast<int>(target));
}

} // namespace Platform
#endif
