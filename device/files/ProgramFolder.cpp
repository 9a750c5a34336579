#include "device/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folderOverride()
{
    static QString f;
    return f;
}
ClockFn& clockFn()
{
    static ClockFn c;
    return c;
}
} // namespace

QString ProgramFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramPath(const QString& relative)
{
    return ProgramFolder() + QLatin1Char('/') + relative;
}

void SetProgramFolder(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    folderOverride() = f;
}

bool SetCurrentDirToProgramFolder()
{
    return QDir::setCurrent(ProgramFolder());
}

QDateTime Now()
{
    return clockFn() ? clockFn()() : QDateTime::currentDateTime();
}

ClockFn SetClock(ClockFn clock)
{
    ClockFn old = std::move(clockFn());
    clockFn() = std::move(clock);
    return old;
}
