/*
 * Reads and writes INI text. Parse decodes the bytes (UTF-8 after a BOM, otherwise ANSI) into
 * sections kept in file order, each holding its entries in order, with a case-folded index from
 * each name to its vector position. Every lookup trims and folds the name before consulting an
 * index. Writes append or update in place, and deletes rebuild the affected index because
 * positions shift. ToBytes always writes CRLF lines in ANSI, so a file read as UTF-8 is saved
 * without its BOM. Loading and saving go through the size-limited ReadRegularFile and
 * WriteFileAtomically, and ReadInteger relies on ParseIniInteger.
 */
#include "device/IniFile.h"

#include "device/AnsiCodec.h"
#include "device/Format.h"
#include "device/gnugettext_Packages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Case folding makes "Main" and "MAIN" the same section or key in both indexes.
QString Fold(const QString& name)
{
    return name.toCaseFolded();
}

QString DecodeText(const QByteArray& bytes)
{
    // Only a UTF-8 BOM selects UTF-8; any other bytes, UTF-8 or not, are decoded as ANSI.
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.constData() + bom.size(), bytes.size() - bom.size());
    return AnsiCodec::decode(bytes);
}

QByteArray EncodeText(const QString& text)
{
    return AnsiCodec::encode(text);
}

} // namespace

IniFile IniFile::Parse(const QByteArray& bytes)
{
    IniFile ini;
    const QString text = DecodeText(bytes);
    Section* current = nullptr;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    // A line ends at CR, LF or CRLF, and a CRLF counts as one break. For "a\r\nb", line "a" ends
    // at 1, the LF at 2 is skipped, and the next line starts at 3.
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = Trim(text.mid(pos, end - pos));
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;

        if (line.startsWith(u'[')) {
            qsizetype close = line.indexOf(u']');
            // The name runs from '[' to the first ']', or to the end of the line if there is none;
            // for "[Main]x", close is 5 and mid(1, 4) gives "Main".
            const QString name = Trim(line.mid(1, close < 0 ? -1 : close - 1));
            const QString folded = Fold(name);
            if (!ini.m_sectionIndex.contains(folded)) {
                ini.m_sectionIndex.insert(folded, int(ini.m_sections.size()));
                ini.m_sections.push_back(Section{name, {}, {}});
                // The pointer is taken after push_back, because push_back can move the vector's
                // elements.
                current = &ini.m_sections.back();
            } else {
                // A repeated section is not read: the first one wins.
                current = nullptr;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before any section, lines inside a repeated section, and lines with no '=' or with
        // '=' first are dropped.
        if (current == nullptr || eq <= 0)
            continue;
        const QString key = Trim(line.left(eq));
        if (key.isEmpty())
            continue;
        // The value is everything after the first '=', so "k=a=b" stores "a=b".
        AddEntry(*current, key, Trim(line.mid(eq + 1)));
    }
    return ini;
}

void IniFile::AddEntry(Section& s, const QString& key, const QString& value)
{
    const QString folded = Fold(key);
    if (s.index.contains(folded))
        return; // the first of two equal keys wins
    // The index holds each folded key's position in entries, and DeleteKey depends on that
    // position.
    s.index.insert(folded, int(s.entries.size()));
    s.entries.emplace_back(key, value);
}

bool IniFile::LoadFromFile(const QString& path, QString* error)
{
    // Cleared first, so a failed read leaves an empty file rather than the old contents.
    Clear();
    QByteArray data;
    if (!ReadRegularFile(path, MaxFileSize, data, error))
        return false;
    *this = Parse(data);
    return true;
}

QByteArray IniFile::ToBytes() const
{
    QString text;
    bool first = true;
    // A blank line separates sections, with none before the first.
    for (const Section& s : m_sections) {
        if (!first)
            text += QStringLiteral("\r\n");
        first = false;
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const auto& [key, value] : s.entries)
            text += key + u'=' + value + QStringLiteral("\r\n");
    }
    return EncodeText(text);
}

bool IniFile::SaveToFile(const QString& path, QString* error) const
{
    return WriteFileAtomically(path, ToBytes(), error);
}

void IniFile::Clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

const IniFile::Section* IniFile::FindSection(const QString& name) const
{
    // The name is trimmed and folded the same way Parse stored it, so " main " finds "[Main]".
    const auto it = m_sectionIndex.constFind(Fold(Trim(name)));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(*it)];
}

IniFile::Section* IniFile::FindSection(const QString& name)
{
    // Shares the const lookup; the result may be modified because the object itself is non-const.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return Value(section, key).has_value();
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Section* s = FindSection(section))
        for (const auto& entry : s->entries)
            keys << entry.first;
    return keys;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return std::nullopt;
    const auto it = s->index.constFind(Fold(Trim(key)));
    if (it == s->index.constEnd())
        return std::nullopt;
    return s->entries[size_t(*it)].second;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value = 0;
    const std::optional<QString> text = Value(section, key);
    // On unparsable text ParseIniInteger leaves value untouched and the default is returned.
    return text && ParseIniInteger(*text, value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero integer reads as true, and text that is not an integer gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = Trim(section);
    const QString keyName = Trim(key);
    Section* s = FindSection(sectionName);
    if (s == nullptr) {
        // A new section goes at the end, so ToBytes writes it last.
        m_sectionIndex.insert(Fold(sectionName), int(m_sections.size()));
        m_sections.push_back(Section{sectionName, {}, {}});
        s = &m_sections.back();
    }
    const auto it = s->index.constFind(Fold(keyName));
    if (it != s->index.constEnd())
        s->entries[size_t(*it)].second = Trim(value);
    else
        AddEntry(*s, keyName, Trim(value));
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::EraseSection(const QString& section)
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return;
    // Erasing shifts every later section down by one, so the whole index is rebuilt from the new
    // positions.
    m_sections.erase(m_sections.begin() + (s - m_sections.data()));
    m_sectionIndex.clear();
    for (size_t i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(Fold(m_sections[i].name), int(i));
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    Section* s = FindSection(section);
    if (s == nullptr)
        return;
    const auto it = s->index.constFind(Fold(Trim(key)));
    if (it == s->index.constEnd())
        return;
    // As with sections, the later entries move down, so every position in the key index is
    // renewed.
    s->entries.erase(s->entries.begin() + *it);
    s->index.clear();
    for (size_t i = 0; i < s->entries.size(); ++i)
        s->index.insert(Fold(s->entries[i].first), int(i));
}

bool ParseHexDigits(const QString& text, std::uint64_t& value)
{
    if (text.isEmpty())
        return false;
    std::uint64_t v = 0;
    for (QChar c : text) {
        if (!IsAsciiHexDigit(c))
            return false;
        const char16_t u = c.unicode();
        // OR-ing with 0x20 lowercases A–F: 'B' (0x42) becomes 'b' (0x62), giving 11.
        const unsigned digit = u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
        // Once another digit would overflow, the value sticks at the maximum instead of wrapping;
        // the range check in ParseIniInteger then rejects it.
        v = v > (std::numeric_limits<std::uint64_t>::max() >> 4) ? std::numeric_limits<std::uint64_t>::max()
                                                                  : (v << 4) | digit;
    }
    value = v;
    return true;
}

bool ParseIniInteger(const QString& text, int& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::uint64_t magnitude = 0;
    const QString rest = text.mid(i);
    // The hex form needs at least one digit after "0x"; a bare "0x" falls to the decimal branch
    // and fails on 'x'.
    if (rest.size() > 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X')) {
        if (!ParseHexDigits(rest.mid(2), magnitude))
            return false;
    } else {
        if (rest.isEmpty())
            return false;
        for (QChar c : rest) {
            if (!IsAsciiDigit(c))
                return false;
            magnitude = magnitude * 10 + (c.unicode() - u'0');
            // Stopping here keeps the 64-bit accumulator from overflowing on long digit strings,
            // while still allowing INT_MAX + 1 for the negative case.
            if (magnitude > std::uint64_t(std::numeric_limits<int>::max()) + 1)
                return false;
        }
    }
    // "-2147483648" gives magnitude 2147483648, equal to the negative limit and accepted;
    // "2147483648" exceeds the positive limit and is rejected.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<int>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<int>::max());
    if (magnitude > limit)
        return false;
    // Negating in 64 bits avoids overflowing int for the lowest value.
    value = int(negative ? -std::int64_t(magnitude) : std::int64_t(magnitude));
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    // Keep the rename: never fall back to writing the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = Format(Translate("Cannot write the file \"%s\": %s"), {path, file.errorString()});
        return false;
    }
    // A short write or a failed commit discards the temporary file, leaving the target as it was.
    if (file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = Format(Translate("Cannot write the file \"%s\": %s"), {path, file.errorString()});
        file.cancelWriting();
        return false;
    }
    return true;
}

bool ReadRegularFile(const QString& path, qint64 maxSize, QByteArray& data, QString* error)
{
    data.clear();
    // Every failure path clears data and, when error is given, names the file and the reason.
    auto fail = [&](const QString& reason) {
        if (error)
            *error = Format(Translate("Cannot read the file \"%s\": %s"), {path, reason});
        data.clear();
        return false;
    };
    const QString notRegular = Translate("it is not a regular file");
    const QString tooLarge = Translate("it is too large");
#ifdef Q_OS_UNIX
    // Open without blocking (a FIFO would wait for a writer) and check what was opened, not what
    // the name pointed to a moment before.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct FdGuard
    {
        int fd;
        ~FdGuard() { ::close(fd); }
    } guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return fail(notRegular);
    if (st.st_size > maxSize)
        return fail(tooLarge);
    // Reading one byte past the limit catches a file that grew after fstat: with maxSize 1000 the
    // buffer is 1001 bytes, and getting all 1001 means too large.
    data.resize(qsizetype(maxSize + 1));
    qint64 got = 0;
    while (got < maxSize + 1) {
        const ssize_t r = ::read(fd, data.data() + got, size_t(maxSize + 1 - got));
        if (r < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (r == 0)
            break;
        got += r;
    }
    if (got > maxSize)
        return fail(tooLarge);
    data.resize(qsizetype(got));
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return fail(Translate("it does not exist"));
    if (!info.isFile())
        return fail(notRegular);
    if (info.size() > maxSize)
        return fail(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Reading maxSize + 1 bytes catches growth after the size check, as in the UNIX branch.
    data = file.read(maxSize + 1);
    if (data.size() > maxSize)
        return fail(tooLarge);
    return true;
#endif
}
