#pragma once
// A program folder as the program meets it where it runs: <root>/prefix/bin, installed (the desktop
// entry in <root>/prefix/share/applications) or a copied folder, writable or not, with the user's
// configuration folder <root>/config/zorla-tools. Puts the previous folders back when it goes.
//
// A folder that cannot be written is made read-only, and the program is told so through its
// writability check as well: tests run as root here, who may write anywhere.
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgramPlace {
public:
    enum Install { Copied, Installed };
    enum Access { Writable, ReadOnly };

    ProgramPlace(Install install, Access access) : m_access(access)
    {
        EXPECT_TRUE(m_root.isValid());
        EXPECT_TRUE(QDir().mkpath(Bin()));
        if (install == Installed) {
            EXPECT_TRUE(QDir().mkpath(Share() + "/applications"));
            QFile entry(Share() + "/applications/zorla-tools.desktop");
            EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Zorla Tools\nExec=ZorlaTools\n");
        }
        SetProgramFolder(Bin());
        SetUserConfigFolder(Config());
        m_oldCheck = SetFolderWritableCheck([access](const QString&) { return access == Writable; });
        ResetLanguagePack();
    }
    ~ProgramPlace()
    {
        Unlock();
        SetFolderWritableCheck(m_oldCheck);
        SetUserConfigFolder(QString());
        SetProgramFolder(QString());
        ResetLanguagePack();
    }
    ProgramPlace(const ProgramPlace&) = delete;
    ProgramPlace& operator=(const ProgramPlace&) = delete;

    QString Bin() const { return m_root.path() + "/prefix/bin"; }
    QString Share() const { return m_root.path() + "/prefix/share"; }
    QString Config() const { return m_root.path() + "/config/zorla-tools"; }
    QString Root() const { return m_root.path(); }

    // Makes the program folder read-only for a ReadOnly place (after its files are in place).
    void Lock()
    {
        if (m_access == ReadOnly) {
            EXPECT_TRUE(QFile::setPermissions(Bin(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        }
    }
    void Unlock() { QFile::setPermissions(Bin(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // The file's bytes; "(none)" when it is not there.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

private:
    QTemporaryDir m_root;
    Access m_access;
    FolderCheck m_oldCheck;
};
