#pragma once
// The .mo reader: pure (bytes in, a catalogue or nothing out); load() only reads the file first.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <optional>

// One GNU gettext machine-object catalogue (either byte order). parse() rejects a damaged or
// truncated file as a whole and never throws.
class MoCatalogue {
public:
    static std::optional<MoCatalogue> parse(const QByteArray& data);
    static std::optional<MoCatalogue> load(const QString& path);

    // The first translation of msgid, or an empty string when there is none.
    QString lookup(const QString& msgid) const { return m_map.value(msgid); }
    qsizetype size() const { return m_map.size(); }

private:
    QHash<QString, QString> m_map;
};
