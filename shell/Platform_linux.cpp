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
