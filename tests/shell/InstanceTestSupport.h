#pragma once
// Single-instance tests: a runtime folder of a chosen name, files of another user, processes acting
// as another user, and the address of an abstract socket.
#include <QDir>
#include <QFile>
#include <QString>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#endif

// An instance key of the test's own.
inline QString TestKey() { return QStringLiteral("ZorlaTest-") + QUuid::createUuid().toString(QUuid::Id128); }

// An environment variable set (unset for a null value) while the scope lives.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

// XDG_RUNTIME_DIR is a private folder of this name under the test's temporary folder (or at this
// absolute path) while it lives.
class RuntimeFolderScope {
public:
    explicit RuntimeFolderScope(const QString& name) : m_env("XDG_RUNTIME_DIR", QFile::encodeName(Made(name))) {}

private:
    static QString Made(const QString& name)
    {
        const QString folder = QDir(QDir::tempPath()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return folder;
    }
    EnvironmentScope m_env;
};

// A folder to put runtime folders in whose socket files' paths must stay short: the test's
// temporary folder, or where the build folder is too deep for that, a folder of its own under /tmp.
class ShortFolderBase {
public:
    ShortFolderBase()
    {
        if (QDir::tempPath().size() > 70) {
            m_own.emplace(QStringLiteral("/tmp/zt-XXXXXX"));
            EXPECT_TRUE(m_own->isValid());
        }
    }
    QString Path() const { return m_own ? m_own->path() : QDir::tempPath(); }

private:
    std::optional<QTemporaryDir> m_own;
};

// A runtime folder name too long for a socket file in it.
inline QString LongRuntimeFolderName() { return QStringLiteral("rt-") + QString(120, QLatin1Char('r')); }

#ifndef Q_OS_WIN
// A user id no account has: a file or folder given to it belongs to another user (needs root).
constexpr uid_t OtherUser = 12345;

inline void GiveToOtherUser(const QString& path)
{
    EXPECT_EQ(lchown(QFile::encodeName(path).constData(), OtherUser, OtherUser), 0) << path.toStdString();
}

// Last written an hour (or `seconds`) ago.
inline void MakeOld(const QString& path, time_t seconds = 3600)
{
    const timespec ago[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), ago, AT_SYMLINK_NOFOLLOW), 0);
}

// A path of a table row: "@" stands for the row's folder, "{uid}" for this user's id, "{host}" for
// the host name.
inline QString RowPath(const QString& folder, const char* text)
{
    return QString::fromUtf8(text)
        .replace(QLatin1Char('@'), folder)
        .replace(QStringLiteral("{uid}"), QString::number(geteuid()))
        .replace(QStringLiteral("{host}"), QSysInfo::machineHostName());
}

// A file with this text, last written an hour (or `seconds`) ago.
inline void WriteOldFile(const QString& path, const QByteArray& text, time_t seconds = 3600)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    file.close();
    MakeOld(path, seconds);
}
#endif

#ifdef Q_OS_LINUX
// The socket address of an abstract local socket name, as Qt makes it: no trailing NUL.
struct AbstractSocketAddress {
    explicit AbstractSocketAddress(const QString& name)
    {
        const QByteArray bytes = QFile::encodeName(name);
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
        size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + bytes.size());
    }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&addr); }
    sockaddr_un addr {};
    socklen_t size = 0;
};

// A child process that runs `body` (system calls only) as `uid`, -1 for this user; its exit code
// is what `body` returns.
inline pid_t RunAs(int uid, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(uid >= 0 && setuid(static_cast<uid_t>(uid)) != 0 ? 2 : body());
    return pid;
}

inline int ExitCode(pid_t pid)
{
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child process as `uid` that holds what `take` (system calls only) took until it is killed;
// returns once `take` has succeeded, -1 when it failed.
inline pid_t HoldAs(int uid, const std::function<bool()>& take)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t pid = RunAs(uid, [&] {
        if (!take() || write(ready[1], "x", 1) != 1)
            return 3;
        pause();
        return 0;
    });
    close(ready[1]);
    char c = 0;
    const bool taken = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    if (!taken)
        ExitCode(pid);
    return taken ? pid : -1;
}
#endif
