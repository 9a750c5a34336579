// Windows side of the platform layer: the runtime folder, the Tool Help process snapshot and the
// priority class.
#include "shell/Platform.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <QStandardPaths>
#include <windows.h>
#include <tlhelp32.h>

namespace Platform {

// The system names the temporary folder.
void SettleTemporaryFolder() {}

// Both lie in the user's profile.
QString RuntimeFolder(QString*)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

// A held lock file cannot be removed here, and QLockFile removes a stale one itself.
TLockFileLeft RemoveUnheldLockFile(const QString&) { return TLockFileLeft::Held; }

// The folder lies in the user's profile: nothing of another user's there.
bool RemoveForeignLockFile(const QString&) { return true; }

// A named pipe leaves nothing behind.
QString ClearSocketName(const QString&) { return {}; }

QStringList RunningExecutables()
{
    QStringList result;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return result;
    PROCESSENTRY32W entry {};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Process32FirstW(snapshot, &entry); ok; ok = Process32NextW(snapshot, &entry))
        result << QString::fromWCharArray(entry.szExeFile);
    CloseHandle(snapshot);
    return result;
}

// The pipe's UserAccessOption already keeps other users out.
bool PeerIsThisUser(qintptr) { return true; }

void RaiseProcessPriority()
{
    // The high class; the real-time class could starve the system's own input handling.
    (void)SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
}

} // namespace Platform
#endif
