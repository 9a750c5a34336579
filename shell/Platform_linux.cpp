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
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// The folder `path` lies in, by its name: never cleaned, so that a ".." after a link stays the
// system's to resolve.
QString ParentOf(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut <= 0 ? QStringLiteral("/") : path.left(cut);
}

// Whether no other user can rename or replace what lies in the folder: it is this user's or root's,
// and others may write to it only where its sticky bit keeps them from renaming what is not theirs.
bool OthersCannotReplaceIn(const QString& parentPath)
{
    struct stat parent {};
    return stat(QFile::encodeName(parentPath).constData(), &parent) == 0
           && (parent.st_uid == geteuid() || parent.st_uid == 0)
           && ((parent.st_mode & 022) == 0 || (parent.st_mode & S_ISVTX) != 0);
}

QString ReplaceableProblem(const QString& path)
{
    return QStringLiteral("%1 lies in a folder where other users can replace it").arg(path);
}

// Why `path` is no folder of this user's own, or empty when it is one: a folder, not a link,
// owned by this user, closed to everyone else, in a parent where no other user can put another
// folder in its place. `own`: the program's own folder, made when missing and closed when open.
QString NotPrivate(const QString& path, bool own)
{
    const QByteArray name = QFile::encodeName(path);
    if (own && mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("%1 cannot be made (%2)").arg(path, qt_error_string(errno));
    const int fd = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR ? QStringLiteral("%1 is a link or no folder").arg(path)
                                                  : QStringLiteral("%1 cannot be opened (%2)").arg(path, qt_error_string(errno));
    struct stat folder {};
    QString problem;
    if (fstat(fd, &folder) != 0)
        problem = QStringLiteral("%1 cannot be read (%2)").arg(path, qt_error_string(errno));
    else if (folder.st_uid != geteuid())
        problem = QStringLiteral("%1 belongs to another user").arg(path);
    else if ((folder.st_mode & 077) != 0 && (!own || fchmod(fd, 0700) != 0))
        problem = QStringLiteral("%1 is open to other users").arg(path);
    close(fd);
    if (!problem.isEmpty())
        return problem;
    return OthersCannotReplaceIn(ParentOf(path)) ? QString() : ReplaceableProblem(path);
}

// The temporary folder; the system's where the named one is no folder (QDir::tempPath() is empty
// where it is missing, and folders made in it would land at the root).
QString TemporaryFolder()
{
    const QString named = QDir::tempPath();
    return named.isEmpty() || !QFileInfo(named).isDir() ? QStringLiteral("/tmp") : named;
}

// The user's cache folder: $XDG_CACHE_HOME where it is absolute, else ~/.cache; empty without a
// home folder.
QString CacheFolder()
{
    const QString cache = QDir::cleanPath(qEnvironmentVariable("XDG_CACHE_HOME"));
    if (QDir::isAbsolutePath(cache))
        return cache;
    QString home = QDir::cleanPath(qEnvironmentVariable("HOME"));
    if (!QDir::isAbsolutePath(home)) {
        const passwd* user = getpwuid(geteuid());
        home = user ? QDir::cleanPath(QFile::decodeName(user->pw_dir)) : QString();
    }
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

// Links followed at most on the way from the cache folder's name to the folder.
constexpr int kCacheLinks = 8;

// The user's cache folder where it is a folder of this user's own: what the name holds, and each
// link on the way to the folder it leads to, belongs to this user (so that nobody else can re-point
// it) and lies in a folder where nobody else can replace it; made where missing. Empty, with
// `problem` set, where it is not.
QString OwnCacheFolder(const QString& named, QString* problem)
{
    QString path = named;
    for (int links = 0; links <= kCacheLinks; ++links) {
        if (!OthersCannotReplaceIn(ParentOf(path))) {
            *problem = ReplaceableProblem(path);
            return {};
        }
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (lstat(name.constData(), &st) != 0) {
            const bool missing = errno == ENOENT;
            if (!missing || mkdir(name.constData(), 0700) != 0 || lstat(name.constData(), &st) != 0) {
                *problem =
                    (missing ? QStringLiteral("%1 cannot be made (%2)") : QStringLiteral("%1 cannot be opened (%2)"))
                        .arg(path, qt_error_string(errno));
                return {};
            }
        }
        if (st.st_uid != geteuid()) {
            *problem = QStringLiteral("%1 belongs to another user").arg(path);
            return {};
        }
        if (S_ISDIR(st.st_mode)) {
            if (links == 0)
                return path;
            // Reached through links: by its own name, which no later lexical cleaning can change.
            const QString real = QFileInfo(path).canonicalFilePath();
            if (real.isEmpty())
                *problem = QStringLiteral("%1 cannot be opened").arg(path);
            return real;
        }
        if (!S_ISLNK(st.st_mode)) {
            *problem = QStringLiteral("%1 is no folder").arg(path);
            return {};
        }
        char raw[PATH_MAX];
        const ssize_t size = readlink(name.constData(), raw, sizeof(raw));
        if (size <= 0 || size >= static_cast<ssize_t>(sizeof(raw))) {
            *problem = QStringLiteral("%1 cannot be read (%2)").arg(path, qt_error_string(errno));
            return {};
        }
        QString target = QFile::decodeName(QByteArray(raw, size));
        while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
            target.chop(1);
        path = target.startsWith(QLatin1Char('/')) ? target : ParentOf(path) + QLatin1Char('/') + target;
    }
    *problem = QStringLiteral("%1 leads through too many links").arg(named);
    return {};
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

// A lock file this young may be one that a starting copy has made and not yet locked.
constexpr qint64 kLockFileBeingMadeMs = 1000;

std::function<void()>& LockRemovalHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void SettleTemporaryFolder()
{
    const QString folder = TemporaryFolder();
    if (folder != QDir::tempPath())
        qputenv("TMPDIR", QFile::encodeName(folder));
}

QString RuntimeFolder(QString* why)
{
    QStringList problems;
    const auto isPrivate = [&problems](const QString& path, bool own) {
        const QString problem = NotPrivate(path, own);
        if (!problem.isEmpty())
            problems << problem;
        return problem.isEmpty();
    };
    const QString session = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(session) && isPrivate(session, false))
        return session;
    const QString own = TemporaryFolder() + QStringLiteral("/ZorlaTools-") + QString::number(geteuid());
    if (isPrivate(own, true))
        return own;
    // Another user may have taken the name in the shared temporary folder first.
    QString problem = QStringLiteral("no home folder for a cache folder");
    const QString named = CacheFolder();
    const QString cache = named.isEmpty() ? QString() : OwnCacheFolder(named, &problem);
    if (cache.isEmpty()) {
        problems << problem;
    } else {
        const QString programs = cache + QStringLiteral("/zorla-tools");
        const QString host = programs + QLatin1Char('/') + HostFolderName();
        if (isPrivate(programs, true) && isPrivate(host, true))
            return host;
    }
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

void RemoveLeftoverSocketFile(const QString& socketPath)
{
    // QLocalServer::removeServer looks through links: a link to nothing or to itself would stay.
    RemoveUnopenedUnless(socketPath, [](const struct stat& st) { return S_ISDIR(st.st_mode); });
}

TLockFileLeft RemoveUnheldLockFile(const QString& lockPath)
{
    // One remover at a time: the guard QLockFile itself takes to remove a stale lock.
    QLockFile guard(lockPath + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        return guard.error() == QLockFile::LockFailedError ? TLockFileLeft::Held : TLockFileLeft::Stuck;
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? TLockFileLeft::Removed : TLockFileLeft::Stuck;
    TLockFileLeft left = TLockFileLeft::Held;
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        left = TLockFileLeft::Stuck;
    } else {
        const qint64 writtenMs = qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000;
        // A holder keeps an flock on its lock file from the moment it has made it.
        const bool young = std::abs(QDateTime::currentMSecsSinceEpoch() - writtenMs) < kLockFileBeingMadeMs;
        if (!young && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A holder that ends unlocks, then removes its file: gone meanwhile, the name is free.
            if (lstat(name.constData(), &named) != 0) {
                if (errno == ENOENT)
                    left = TLockFileLeft::Removed;
            } else if (named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
                if (LockRemovalHook())
                    LockRemovalHook()();
                left = unlink(name.constData()) == 0 || errno == ENOENT ? TLockFileLeft::Removed : TLockFileLeft::Stuck;
            }
        }
    }
    close(fd);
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
