// Linux side of the platform layer: the process table under /proc and the nice value.
#include "shell/Platform.h"

#ifndef Q_OS_WIN
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>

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
        // The full executable path where we may read it (own processes), else the first word of the
        // command line; never the 15-character short name of "comm".
        QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        if (exe.isEmpty()) {
            QFile cmdline(base + QStringLiteral("/cmdline"));
            if (cmdline.open(QIODevice::ReadOnly)) {
                const QByteArray all = cmdline.read(4096);
                exe = QString::fromLocal8Bit(all.left(all.indexOf('\0') < 0 ? all.size() : all.indexOf('\0')));
            }
        }
        if (exe.endsWith(QStringLiteral(" (deleted)")))
            exe.chop(10);
        if (!exe.isEmpty())
            result << exe;
    }
    return result;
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
