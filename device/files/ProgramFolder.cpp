/*
 * Finds the program's folder, the user's configuration folder and whether the program runs from an
 * installation, each from the system unless a test has stored an override. All overrides live in
 * one function-local static reached through overrides(); an empty string or function means "not
 * set". InstalledDataFolder derives <prefix>/share from the program folder and ZORLA_BIN_TO_DATA,
 * and accepts it only when the desktop entry is there; ProgramInstalled and FileDialogFolder rest
 * on that answer.
 */
#include "device/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef ZORLA_BIN_TO_DATA
#define ZORLA_BIN_TO_DATA "../share"
#endif

namespace {
// What tests replace; empty means the system's.
struct Overrides {
    QString folder;
    QString config;
    FolderCheck writable;
};
Overrides& overrides()
{
    static Overrides o;
    return o;
}
QString withoutTrailingSlash(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    // A lone "/" is kept so the root stays a path; "C:\dir\\" becomes "C:/dir".
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}
} // namespace

QString ProgramFolder()
{
    if (!overrides().folder.isEmpty())
        return overrides().folder;
    // Without an application object the executable's folder cannot be asked, so the current
    // directory stands in.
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
    overrides().folder = withoutTrailingSlash(folder);
}

bool SetCurrentDirToProgramFolder()
{
    return QDir::setCurrent(ProgramFolder());
}

bool ProgramFolderWritable()
{
    const QString folder = ProgramFolder();
    if (overrides().writable)
        return overrides().writable(folder);
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

FolderCheck SetFolderWritableCheck(FolderCheck check)
{
    FolderCheck old = std::move(overrides().writable);
    overrides().writable = std::move(check);
    return old;
}

QString UserConfigFolder()
{
    if (!overrides().config.isEmpty())
        return overrides().config;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + QLatin1String(InstalledName);
}

void SetUserConfigFolder(const QString& folder)
{
    overrides().config = withoutTrailingSlash(folder);
}

bool ProgramInstalled()
{
    return !InstalledDataFolder().isEmpty();
}

QString InstalledDataFolder()
{
    // With the default "../share" and a program in /usr/bin this cleans to /usr/share, and the
    // entry tested is /usr/share/applications/zorla-tools.desktop.
    const QString data = QDir::cleanPath(ProgramPath(QStringLiteral(ZORLA_BIN_TO_DATA)));
    const QString entry = QStringLiteral("%1/applications/%2.desktop").arg(data, QLatin1String(InstalledName));
    return QFileInfo(entry).isFile() ? data : QString();
}

QString FileDialogFolder()
{
    return ProgramInstalled() ? QDir::homePath() : ProgramFolder();
}
