#pragma once
// The platform pieces of the program block: one running copy per user, the "-close" request,
// sibling programs that may hold the programmer, and the process priority.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QTimer;

namespace Platform {

// The key every copy of this user shares; it names the main window class and the user.
QString DefaultInstanceKey();

// The text with every character but a letter, a digit, '_', '-' and '.' made '_': no '/' takes a
// file name made from it out of its folder.
QString PlainFileName(QString text);

// Run first, before anything changes the current folder or the application object exists: the
// temporary folder named (TMPDIR, a relative name from the current folder) is judged once, and Qt
// is given it by its name free of links, or the system's where it is no folder or the walk below
// refuses it: Qt makes no folder at the root, nor through a name another user could change.
// RuntimeFolder keeps to what was found while TMPDIR holds what this left there.
void SettleTemporaryFolder();

// The folder of this user's own that holds the lock file and the socket: on Unix the session's
// runtime folder when only this user can reach it, else a folder of the program's own in the
// temporary folder (the system's where the named one is no folder; none where the walk refuses the
// named one), else one per host name in the user's cache folder, each made for this user; never a
// folder that other users share, nor one reached through a name that another user could change:
// each name on the way, from the root down, is root's or this user's and lies in a folder where
// nobody else can replace it, and a link is followed only where it passes so (the folder is given
// by the name it resolves to). Empty, with `why` set, when none is this user's alone.
QString RuntimeFolder(QString* why = nullptr);

// Where the owner of a key listens: a socket file in the runtime folder where its path is short
// enough for a socket file's name, otherwise (Linux) an abstract socket name made from that path.
// `name` is empty where neither is possible.
struct TInstanceAddress {
    QString name;
    bool abstract = false;
};
TInstanceAddress InstanceAddress(const QString& key);

// A lock file that QLockFile could not take: whether a running process holds it, or it was
// removed (or vanished) so that it can be taken now, or it is held by none and cannot be removed.
enum class TLockFileLeft { Held, Removed, Stuck };
TLockFileLeft RemoveUnheldLockFile(const QString& lockPath);
#ifndef Q_OS_WIN
// Runs between RemoveUnheldLockFile's checks and its remove (tests); empty for none.
void SetLockRemovalHookForTests(std::function<void()> hook);
#endif

// Anything at a lock file's name that is not a regular file of this user is no copy's lock: it is
// removed without being opened. False when such a thing stays there.
bool RemoveForeignLockFile(const QString& lockPath);
// What is at the socket file's name before its owner listens there is a dead copy's or no socket
// at all: removed without being opened (a link, not what it leads to); a folder is moved aside as it
// is, to the first free name of "<socket>.moved-1" to "<socket>.moved-16", and said on the terminal.
// Empty, or why something stays at the name.
QString ClearSocketName(const QString& socketPath);

// One running copy per key. Claim() is atomic (a lock file in the runtime folder, freed by the
// system when the holder dies); the holder listens on the key's local socket and reports the
// requests that later copies send. Only processes of the same user are heard.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The key is made a plain file name: it names the lock file and the socket in the runtime folder.
    explicit TSingleInstance(QString key = DefaultInstanceKey(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this process now owns the key. It then listens for requests, unless ListenError()
    // says why it cannot. False when another copy holds the key, or LockError() says why the key
    // cannot be held at all.
    bool Claim();
    // Waits up to timeoutMs for the running copy to end, then claims; false when it did not end.
    bool ClaimAfterExit(int timeoutMs);
    // Claims now or, failing that, every intervalMs from this thread's event loop until it owns the
    // key: a running copy that ends late leaves it to this one.
    void KeepClaiming(int intervalMs = 200);
    bool IsOwner() const { return m_owner; }
    const QString& Key() const { return m_key; }
    // Empty, or why the key cannot be held (not: another copy holds it): no runtime folder, a
    // lock file that cannot be made, or one that no copy holds and that cannot be removed.
    QString LockError() const;
    // Empty, or why the owner takes no requests (its socket cannot be made).
    const QString& ListenError() const { return m_listenError; }

    // From a copy that does not own the key: ask the owner to come to the front or to close.
    bool SendActivate(int timeoutMs = 2000) const;
    bool SendClose(int timeoutMs = 2000) const;

signals:
    void activateRequested();
    void closeRequested();

private:
    bool TryClaim(int timeoutMs);
    bool Send(const QByteArray& word, int timeoutMs) const;
    void Listen();
    void OnNewConnection();

    QString m_key;
    QString m_folder;
    QString m_folderProblem;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock; // none without a runtime folder
    bool m_lockStuck = false;
    QLocalServer* m_server = nullptr;
    QTimer* m_retry = nullptr;
    bool m_owner = false;
    QString m_listenError;
};

// True when the process at the other end of a connected local socket runs as this user.
bool PeerIsThisUser(qintptr socketDescriptor);

// Sibling programs: true when a running process's executable name (file name or full path) equals
// one of the names, case-insensitive, ".exe" added to a name that has none.
bool IsProcessRunning(const QString& name);
bool IsAnyProcessRunning(const QStringList& names);
// Compares one process's executable field with a listed name the way IsProcessRunning does.
bool ExecutableMatches(const QString& executable, const QString& name);
// Sets the list of running executables that IsProcessRunning sees (tests); empty restores the system's.
void SetProcessListForTests(const QStringList& executables);
// The executable names of all running processes (full paths where the system gives them); on Linux
// both the executable's path and the command line's first word, when they differ.
QStringList RunningExecutables();

// A higher normal priority where the system allows it; never a real-time class. Failures ignored.
void RaiseProcessPriority();

} // namespace Platform
