#pragma once
// Single-instance tests: a runtime folder of a chosen name, and the address of an abstract socket.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#endif

// XDG_RUNTIME_DIR is a private folder of this name under the test's temporary folder while it lives.
class RuntimeFolderScope {
public:
    explicit RuntimeFolderScope(const QString& name) : m_saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        const QString folder = QDir::tempPath() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolderScope() { qputenv("XDG_RUNTIME_DIR", m_saved); }
    RuntimeFolderScope(const RuntimeFolderScope&) = delete;
    RuntimeFolderScope& operator=(const RuntimeFolderScope&) = delete;

private:
    QByteArray m_saved;
};

// A runtime folder name too long for a socket file in it.
inline QString LongRuntimeFolderName() { return QStringLiteral("rt-") + QString(120, QLatin1Char('r')); }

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
#endif
