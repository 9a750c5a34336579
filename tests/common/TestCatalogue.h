#pragma once
// A gettext catalogue for tests: `entries` (msgid, msgstr pairs) as the catalogue of `code` in the
// program folder `dir` (dir/locale/<code>/LC_MESSAGES/default.mo, built with msgfmt).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

inline void InstallCatalogue(const QString& dir, const QString& code,
                             const std::vector<std::pair<const char*, const char*>>& entries)
{
    const QString lc = dir + "/locale/" + code + "/LC_MESSAGES";
    ASSERT_TRUE(QDir().mkpath(lc));
    QFile po(dir + "/" + code + ".po");
    ASSERT_TRUE(po.open(QIODevice::WriteOnly));
    po.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n");
    for (const auto& [id, str] : entries)
        po.write(QByteArray("msgid \"") + id + "\"\nmsgstr \"" + str + "\"\n\n");
    po.close();
    ASSERT_EQ(QProcess::execute("msgfmt", {"-o", lc + "/default.mo", po.fileName()}), 0);
}
