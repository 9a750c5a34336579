#include "shell/Platform.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>
#ifndef Q_OS_WIN
#include <sys/un.h>
#endif

namespace Platform {

namespace {

QString UserName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

// The key's file of the given kind (".lock", ".sock") in the runtime folder.
QString RuntimePath(const QString& folder, const QString& key, const char* suffix)
{
    return folder + QLatin1Char('/') + key + QLatin1String(suffix);
}

// Where the owner of `key` listens when its runtime folder is `folder`.
TInstanceAddress AddressIn(const QString& folder, const QString& key)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return {key, false}; // a named pipe; UserAccessOption limits it to this user
#else
    if (folder.isEmpty())
        return {};
    const QString path = RuntimePath(folder, key, ".sock");
    // QLocalServer and QLocalSocket take a socket file's name only where it leaves sun_path room
    // for a closing NUL, and on Linux for the leading NUL of an abstract name too (106 bytes).
#ifdef Q_OS_LINUX
    constexpr qsizetype kRoom = 2;
#else
    constexpr qsizetype kRoom = 1;
#endif
    if (QFile::encodeName(path).size() + kRoom <= static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)))
        return {path, false};
#ifdef Q_OS_LINUX
    // Too long for a socket file: an abstract name made from the path, so that copies sharing the
    // lock file share the socket too. The key's ASCII characters keep it readable.
    QString readable;
    for (const QChar c : key)
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            readable += c;
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256).toHex().left(16);
    return {readable.left(64) + QLatin1Char('-') + QString::fromLatin1(hash), true};
#else
    return {};
#endif
#endif
}

// How a socket name shows in messages ("@name" for an abstract one, as ss prints it).
QString Shown(const TInstanceAddress& address)
{
    return address.abstract ? QLatin1Char('@') + address.name : QDir::toNativeSeparators(address.name);
}

const QByteArray kActivate = "activate\n";
const QByteArray kClose = "close\n";

std::optional<QStringList>& TestProcessList()
{
    static std::optional<QStringList> list;
    return list;
}

} // namespace

TInstanceAddress InstanceAddress(const QString& key) { return AddressIn(RuntimeFolder(), key); }

QString PlainFileName(QString text)
{
    for (QChar& c : text)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return text;
}

QString DefaultInstanceKey() { return QStringLiteral("TSelectEditorFrm-") + PlainFileName(UserName()); }

TSingleInstance::TSingleInstance(QString key, QObject* parent) : QObject(parent), m_key(PlainFileName(std::move(key)))
{
    m_folder = RuntimeFolder(&m_folderProblem);
    if (m_folder.isEmpty())
        return;
    m_lockPath = RuntimePath(m_folder, m_key, ".lock");
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    m_lock->setStaleLockTime(0); // stale only when its holder no longer runs
}

TSingleInstance::~TSingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_owner)
        m_lock->unlock();
}

bool TSingleInstance::Claim() { return TryClaim(0); }

bool TSingleInstance::ClaimAfterExit(int timeoutMs) { return TryClaim(timeoutMs); }

bool TSingleInstance::TryClaim(int timeoutMs)
{
    if (m_owner)
        return true;
    if (!m_lock)
        return false;
    m_lockStuck = false;
    // Blocks without processing events: nothing of this copy talks to the programmer meanwhile.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // QLockFile opens what it finds at the lock's name and at its guard's: never a FIFO there,
        // nor a file that another user made and holds.
        if (!RemoveForeignLockFile(m_lockPath) || !RemoveForeignLockFile(m_lockPath + QStringLiteral(".rmlock"))) {
            m_lockStuck = true;
            return false;
        }
        if (m_lock->tryLock(0)) {
            m_owner = true;
            Listen();
            return true;
        }
        if (m_lock->error() != QLockFile::LockFailedError)
            return false;
        // QLockFile gives up a lock only when it names a process of this host that has ended; one
        // that no process holds at all is removed here.
        const TLockFileLeft left = RemoveUnheldLockFile(m_lockPath);
        if (left == TLockFileLeft::Stuck) {
            m_lockStuck = true;
            return false;
        }
        if (left == TLockFileLeft::Removed)
            continue;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(50, deadline.remainingTime())));
    }
}

void TSingleInstance::KeepClaiming(int intervalMs)
{
    if (Claim() || m_retry)
        return;
    m_retry = new QTimer(this);
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (!Claim())
            return;
        // Taken late, with no start-up box to say so.
        if (!m_listenError.isEmpty())
            qWarning("%s", qPrintable(m_listenError));
        m_retry->stop();
        m_retry->deleteLater();
        m_retry = nullptr;
    });
    m_retry->start(intervalMs);
}

QString TSingleInstance::LockError() const
{
    if (!m_lock)
        return QStringLiteral("no folder of this user's own for the lock file: %1").arg(m_folderProblem);
    const QString shown = QDir::toNativeSeparators(m_lockPath);
    if (m_lockStuck)
        return QStringLiteral("the lock file %1 is held by no running copy and cannot be removed").arg(shown);
    const QLockFile::LockError error = m_lock->error();
    if (error == QLockFile::NoError || error == QLockFile::LockFailedError)
        return {};
    return QStringLiteral("the lock file %1 cannot be made").arg(shown);
}

void TSingleInstance::Listen()
{
    m_listenError.clear();
    const TInstanceAddress address = AddressIn(m_folder, m_key);
    if (address.name.isEmpty()) {
        m_listenError = QStringLiteral("no local socket name fits in %1").arg(QDir::toNativeSeparators(m_folder));
        return;
    }
    // Only the lock holder gets here: what is at a socket file's name is stale.
    const QString inTheWay = address.abstract ? QString() : ClearSocketName(address.name);
    if (!inTheWay.isEmpty()) {
        m_listenError = QStringLiteral("the local socket %1 cannot be made: %2").arg(Shown(address), inTheWay);
        return;
    }
    m_server = new QLocalServer(this);
    if (address.abstract)
        m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
#ifndef Q_OS_LINUX
    else
        m_server->setSocketOptions(QLocalServer::UserAccessOption); // Linux checks each peer instead
#endif
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    if (!m_server->listen(address.name)) {
        m_listenError = QStringLiteral("the local socket %1 cannot be made: %2").arg(Shown(address), m_server->errorString());
        delete m_server;
        m_server = nullptr;
    }
}

void TSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(64);
                if (line == kActivate)
                    emit activateRequested();
                else if (line == kClose)
                    emit closeRequested();
            }
            if (socket->bytesAvailable() > 64) // no line of ours is that long
                socket->abort();
        });
    }
}

bool TSingleInstance::Send(const QByteArray& word, int timeoutMs) const
{
    const TInstanceAddress address = AddressIn(m_folder, m_key);
    if (address.name.isEmpty())
        return false;
    QLocalSocket socket;
    if (address.abstract)
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    // A copy that took the key a moment ago may not listen yet: try again until the time is up.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        socket.connectToServer(address.name);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            if (PeerIsThisUser(socket.socketDescriptor()))
                break;
            return false; // another user's socket under this name
        }
        socket.abort();
        if (deadline.remainingTime() <= 50)
            return false;
        QThread::msleep(50);
    }
    socket.write(word);
    const bool ok = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return ok;
}

bool TSingleInstance::SendActivate(int timeoutMs) const { return Send(kActivate, timeoutMs); }
bool TSingleInstance::SendClose(int timeoutMs) const { return Send(kClose, timeoutMs); }

bool ExecutableMatches(const QString& executable, const QString& name)
{
    if (executable.isEmpty() || name.isEmpty())
        return false;
    const qsizetype cut = std::max(executable.lastIndexOf(QLatin1Char('/')), executable.lastIndexOf(QLatin1Char('\\')));
    const QString file = executable.mid(cut + 1);
    const auto same = [&](const QString& a) {
        if (a.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        // Programs built for this system carry no ".exe"; the listed names always do.
        return !a.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) &&
               (a + QStringLiteral(".exe")).compare(name, Qt::CaseInsensitive) == 0;
    };
    return same(file) || same(executable);
}

void SetProcessListForTests(const QStringList& executables)
{
    if (executables.isEmpty())
        TestProcessList().reset();
    else
        TestProcessList() = executables;
}

bool IsProcessRunning(const QString& name)
{
    const QStringList running = TestProcessList() ? *TestProcessList() : RunningExecutables();
    bool found = false;
    for (const QString& exe : running)
        found = found || ExecutableMatches(exe, name);
    return found;
}

bool IsAnyProcessRunning(const QStringList& names)
{
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        QString name = names[i].trimmed().toLower();
        if (!name.contains(QStringLiteral(".exe")))
            name += QStringLiteral(".exe");
        if (IsProcessRunning(name))
            return true;
    }
    return false;
}

} // namespace Platform
