// Linux side of the platform layer: the process table under /proc, the nice value, the peer of a
// local socket.
#include "shell/Platform.h"

#ifndef Q_OS_WIN
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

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
