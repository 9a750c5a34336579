// Reader and writer in one unit: what the writer keeps (encoding, line ends, comments, duplicate
// sections) is what the reader found, so both sides of every rule stand next to each other.

#include "device/files/IniFile.h"

#include "device/text/AnsiCodec.h"
#include "device/text/Format.h"
#include "device/lang/gnugettext_Packages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Section and key lookups compare case-folded names, so "Data" and "DATA" find the same entry,
// while the first spelling is kept for writing.
QString Fold(const QString& name)
{
    return name.toCaseFolded();
}

// A value in matching quotes is read without them.
QString Unquoted(const QString& value)
{
    // Needs at least two characters and the same quote at both ends: "'a'" gives a, while a lone
    // quote or 'a" stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// The text encoding of ini bytes, told by the byte-order mark, and where the text after it begins.
IniFile::Encoding DetectEncoding(const QByteArray& bytes, qsizetype& start)
{
    // Only a mark decides; text without one is read as Ansi, whatever it holds.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        start = 3;
        return IniFile::Encoding::Utf8;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        start = 2;
        return IniFile::Encoding::Utf16LE;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        start = 2;
        return IniFile::Encoding::Utf16BE;
    }
    start = 0;
    return IniFile::Encoding::Ansi;
}

bool IsUtf16(IniFile::Encoding enc)
{
    return enc == IniFile::Encoding::Utf16LE || enc == IniFile::Encoding::Utf16BE;
}

QByteArray ByteOrderMark(IniFile::Encoding enc)
{
    // These are the marks DetectEncoding looks for, so a saved file is read back in the encoding
    // it was written in; Ansi gets no mark.
    switch (enc) {
    case IniFile::Encoding::Utf8: return QByteArray("\xEF\xBB\xBF");
    case IniFile::Encoding::Utf16LE: return QByteArray("\xFF\xFE");
    case IniFile::Encoding::Utf16BE: return QByteArray("\xFE\xFF");
    case IniFile::Encoding::Ansi: break;
    }
    return {};
}

// Text in an encoding, without a mark.
QByteArray Encode(const QString& text, IniFile::Encoding enc)
{
    switch (enc) {
    case IniFile::Encoding::Ansi:
        return AnsiCodec::encode(text);
    case IniFile::Encoding::Utf8:
        return text.toUtf8();
    case IniFile::Encoding::Utf16LE:
    case IniFile::Encoding::Utf16BE: {
        // Each UTF-16 unit goes out as two bytes, low byte first for LE: 'A' is 41 00 in LE and 00
        // 41 in BE. A surrogate pair is written as its two units in turn.
        const bool le = enc == IniFile::Encoding::Utf16LE;
        QByteArray out;
        out.reserve(text.size() * 2);
        for (QChar c : text) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            out += le ? lo : hi;
            out += le ? hi : lo;
        }
        return out;
    }
    }
    return {};
}

// The ini text of bytes: their lines (ended by CR LF, LF or CR) as byte ranges and decoded text.
class IniText
{
public:
    struct Line
    {
        qsizetype begin; // first byte of the line
        qsizetype end;   // first byte of its line end
        qsizetype next;  // first byte after its line end
        QString text;    // the line, decoded, untrimmed
    };

    // Example in Ansi, "a CR LF b LF": the lines are {0,1,3,"a"} and {3,4,5,"b"}. CR LF counts as
    // one line end, and a lone CR or LF as one. A last line without a line end has end equal to
    // next, and text holding only a mark gives no lines.
    explicit IniText(const QByteArray& bytes) : m_bytes(bytes)
    {
        qsizetype start = 0;
        m_encoding = DetectEncoding(bytes, start);
        m_unit = IsUtf16(m_encoding) ? 2 : 1;
        // A last odd byte of UTF-16 text is no character: it is left where it is.
        m_textEnd = start + (bytes.size() - start) / m_unit * m_unit;
        // Example: seven UTF-16 bytes after the mark give textEnd = start + 6.
        qsizetype pos = start;
        while (pos < m_textEnd) {
            qsizetype end = pos;
            while (end < m_textEnd && !IsBreak(end))
                end += m_unit;
            qsizetype next = end;
            if (next < m_textEnd) {
                const bool cr = UnitAt(next) == u'\r';
                next += m_unit;
                if (cr && next < m_textEnd && UnitAt(next) == u'\n')
                    next += m_unit;
            }
            m_lines.push_back(Line{pos, end, next, Decode(pos, end)});
            pos = next;
        }
    }

    IniFile::Encoding encoding() const { return m_encoding; }
    const std::vector<Line>& lines() const { return m_lines; }
    qsizetype textEnd() const { return m_textEnd; }

    // The byte after the first "=" of a line (the line holds one).
    qsizetype AfterEquals(const Line& line) const
    {
        qsizetype at = line.begin;
        // Callers pass only lines that ReadLine classed as entries, and those hold an "=", so this
        // scan ends inside the line.
        while (UnitAt(at) != u'=')
            at += m_unit;
        return at + m_unit;
    }

private:
    char16_t UnitAt(qsizetype at) const
    {
        // For UTF-16, at + 1 is in range, because every position passed is below m_textEnd, which
        // was rounded down to whole units.
        const auto b = [&](qsizetype i) { return char16_t(quint8(m_bytes[i])); };
        switch (m_encoding) {
        case IniFile::Encoding::Utf16LE: return char16_t(b(at) | b(at + 1) << 8);
        case IniFile::Encoding::Utf16BE: return char16_t(b(at) << 8 | b(at + 1));
        default: return b(at);
        }
    }
    // CR and LF are never part of a longer character in the single- and multi-byte encodings.
    bool IsBreak(qsizetype at) const
    {
        const char16_t u = UnitAt(at);
        return u == u'\r' || u == u'\n';
    }
    QString Decode(qsizetype begin, qsizetype end) const
    {
        const char* p = m_bytes.constData() + begin;
        const qsizetype n = end - begin;
        switch (m_encoding) {
        case IniFile::Encoding::Ansi:
            return AnsiCodec::decode(p, n);
        case IniFile::Encoding::Utf8: {
            // A mark inside the text is a character (U+FEFF), not skipped.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            return decoder.decode(QByteArrayView(p, n));
        }
        default: {
            // UTF-16 text becomes one QChar per unit; a surrogate pair stays as its two units.
            QString text(n / 2, Qt::Uninitialized);
            for (qsizetype i = 0; i < n / 2; ++i)
                text[i] = QChar(UnitAt(begin + 2 * i));
            return text;
        }
        }
    }

    // Only a reference, so an IniText must not outlive the bytes it was built from; Parse and
    // SetValueInText keep both as locals.
    const QByteArray& m_bytes;
    IniFile::Encoding m_encoding;
    qsizetype m_unit;
    qsizetype m_textEnd;
    std::vector<Line> m_lines;
};

// What a line of ini text is: a section header "[name]" (a "[" without "]" makes none), a
// "key=value" entry with a key, or nothing (any other line is skipped).
enum class LineKind { Header, Entry, Other };

LineKind ReadLine(const QString& rawLine, QString& name, QString& value)
{
    // Examples: "[a]b" is the header "a". "[a=b" has no "]" and so is an entry named "[a". "=x"
    // and "x" are Other, and "k=" is an entry with an empty value. On Other, name and value are
    // left as they were.
    const QString line = Trim(rawLine);
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u']');
        if (close >= 0) {
            name = Trim(line.mid(1, close - 1));
            return LineKind::Header;
        }
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return LineKind::Other;
    name = Trim(line.left(eq));
    if (name.isEmpty())
        return LineKind::Other;
    value = Trim(line.mid(eq + 1));
    return LineKind::Entry;
}

} // namespace

IniFile IniFile::Parse(const QByteArray& bytes)
{
    IniFile ini;
    const IniText text(bytes);
    ini.m_encoding = text.encoding();
    // Entries before the first header, and every entry of a repeated section, are dropped while
    // current is null. current is set again after each push_back, so vector growth never leaves it
    // pointing at a moved section.
    Section* current = nullptr;
    QString name, value;
    for (const IniText::Line& line : text.lines()) {
        switch (ReadLine(line.text, name, value)) {
        case LineKind::Header: {
            const QString folded = Fold(name);
            if (!ini.m_sectionIndex.contains(folded)) {
                ini.m_sectionIndex.insert(folded, int(ini.m_sections.size()));
                ini.m_sections.push_back(Section{name, {}, {}});
                current = &ini.m_sections.back();
            } else {
                // A repeated section is not read: the first one wins.
                current = nullptr;
            }
            break;
        }
        case LineKind::Entry:
            if (current != nullptr)
                AddEntry(*current, name, value);
            break;
        case LineKind::Other:
            break;
        }
    }
    return ini;
}

// Edits the raw bytes instead of rebuilding them, so comments, blank lines, repeated sections and
// line ends stay byte for byte. It returns nullopt when the Ansi code page cannot hold the new
// names or value.
std::optional<QByteArray> IniFile::SetValueInText(const QByteArray& bytes, const QString& section, const QString& key,
                                                  const QString& value)
{
    const IniText text(bytes);
    const IniFile::Encoding enc = text.encoding();
    const QString foldedSection = Fold(Trim(section));
    const QString foldedKey = Fold(Trim(key));
    const QString newValue = Trim(value);
    // Checks the trimmed names as they would be written, since a new section or key writes them.
    if (enc == Encoding::Ansi && !AnsiCodec::canEncode(Trim(section) + Trim(key) + newValue))
        return std::nullopt;

    enum { Before, Inside, After } state = Before;
    const IniText::Line* last = nullptr; // the header or last entry of the section
    QString name, ignored;
    for (const IniText::Line& line : text.lines()) {
        const LineKind kind = ReadLine(line.text, name, ignored);
        if (kind == LineKind::Header) {
            // Inside turns into After at the next header, so only the first section of that name
            // is searched, as Parse reads only the first.
            if (state == Inside)
                state = After;
            else if (state == Before && Fold(name) == foldedSection) {
                state = Inside;
                last = &line;
            }
        } else if (kind == LineKind::Entry && state == Inside) {
            if (Fold(name) == foldedKey) {
                const qsizetype at = text.AfterEquals(line);
                // Example: "Key = old" in the section becomes "Key =new". The bytes up to the
                // first "=" stay, and the rest up to the line end is replaced, along with any
                // quotes.
                return bytes.left(at) + Encode(newValue, enc) + bytes.mid(line.end);
            }
            last = &line;
        }
    }

    const QString crlf = QStringLiteral("\r\n");
    const QString entry = Trim(key) + u'=' + newValue;
    // Example: a text ending "[S] LF a=1" with no final line end gets "a=1 CR LF key=v CR LF".
    // After "a=1 LF", the new line ends with LF instead.
    if (last != nullptr) {
        // After the section's last entry, with that line's own line end.
        const QByteArray lineEnd = last->next > last->end ? bytes.mid(last->end, last->next - last->end)
                                                          : Encode(crlf, enc);
        const QByteArray head = last->next > last->end ? bytes.left(last->next) : bytes.left(last->end) + lineEnd;
        return head + Encode(entry, enc) + lineEnd + bytes.mid(last->next);
    }
    // A new section at the end, after a blank line.
    const QByteArray head = bytes.left(text.textEnd());
    QString added;
    if (!text.lines().empty()) {
        const IniText::Line& tail = text.lines().back();
        // One CR LF makes the blank line when the last line is ended, two when it is not; empty
        // text gets no blank line.
        added = tail.next > tail.end ? crlf : crlf + crlf;
    }
    added += u'[' + Trim(section) + u']' + crlf + entry + crlf;
    return head + Encode(added, enc) + bytes.mid(text.textEnd());
}

void IniFile::AddEntry(Section& s, const QString& key, const QString& value)
{
    const QString folded = Fold(key);
    if (s.index.contains(folded))
        return; // the first of two equal keys wins
    s.index.insert(folded, int(s.entries.size()));
    s.entries.emplace_back(key, value);
}

bool IniFile::LoadFromFile(const QString& path, QString* error)
{
    // Clear runs first, so a failed read leaves an empty Ansi ini.
    Clear();
    QByteArray data;
    if (!ReadRegularFile(path, MaxFileSize, data, error))
        return false;
    *this = Parse(data);
    return true;
}

QByteArray IniFile::ToBytes() const
{
    // Builds the text from the parsed sections, not from the bytes read. Blank and unparsed lines,
    // repeated sections and entries before the first header are gone. Every line ends in CR LF, a
    // blank line separates sections, and values keep any quotes.
    QString text;
    bool first = true;
    for (const Section& s : m_sections) {
        if (!first)
            text += QStringLiteral("\r\n");
        first = false;
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const auto& [key, value] : s.entries)
            text += key + u'=' + value + QStringLiteral("\r\n");
    }
    // Never a "?" for a character the code page cannot hold: such text is written as UTF-8.
    const Encoding enc = m_encoding == Encoding::Ansi && !AnsiCodec::canEncode(text) ? Encoding::Utf8 : m_encoding;
    return ByteOrderMark(enc) + Encode(text, enc);
}

bool IniFile::SaveToFile(const QString& path, QString* error) const
{
    return WriteFileAtomically(path, ToBytes(), error);
}

void IniFile::Clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
    // Back to Ansi, so an ini built from nothing saves without a mark, or as UTF-8 when the code
    // page cannot hold its text.
    m_encoding = Encoding::Ansi;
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
    const auto it = m_sectionIndex.constFind(Fold(Trim(name)));
    // The pointer is into m_sections, which a new section in WriteString or an EraseSection can
    // invalidate.
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(*it)];
}

IniFile::Section* IniFile::FindSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    // True for an empty value too; only a missing section or key gives false.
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
    // Stored values keep their quotes and only reads strip them.
    return Unquoted(s->entries[size_t(*it)].second);
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value = 0;
    const std::optional<QString> text = Value(section, key);
    // Examples: "0x1F" gives 31 and "-0x80000000" the int minimum; "12abc" or a missing key gives
    // the default.
    return text && ParseIniInteger(*text, value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Only integers count: "1" and "-3" are true and "0" is false. "true" does not parse, so it
    // gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = Trim(section);
    const QString keyName = Trim(key);
    Section* s = FindSection(sectionName);
    // A new section goes at the end, under the trimmed name as given.
    if (s == nullptr) {
        m_sectionIndex.insert(Fold(sectionName), int(m_sections.size()));
        m_sections.push_back(Section{sectionName, {}, {}});
        s = &m_sections.back();
    }
    const auto it = s->index.constFind(Fold(keyName));
    // An existing key keeps its first spelling and its place; only the value changes.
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
    // The index comes from the pointer difference. The folded-name index is rebuilt because every
    // later section moved down one place.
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
    s->entries.erase(s->entries.begin() + *it);
    // Rebuilt for the same reason: the entries after the erased one shift down.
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
        // (u | 0x20) turns A to F into a to f; for example, 'C' gives 12.
        const unsigned digit = u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
        // Saturates instead of wrapping. Once v exceeds max >> 4, another digit would overflow, so
        // v stays at the maximum, which ParseIniInteger then rejects as too large.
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
    // Hex needs a digit after "0x": "0x" alone has size 2, falls to the decimal branch and fails
    // at 'x'.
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
            // Stops as soon as the magnitude passes int max + 1, so the 64-bit arithmetic never
            // overflows, however many digits follow.
            if (magnitude > std::uint64_t(std::numeric_limits<int>::max()) + 1)
                return false;
        }
    }
    // The negative side allows one more: "-2147483648" parses and "2147483648" fails.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<int>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<int>::max());
    if (magnitude > limit)
        return false;
    // value is written only here, on success; every failure leaves it unchanged.
    value = int(negative ? -std::int64_t(magnitude) : std::int64_t(magnitude));
    return true;
}

QString CannotWriteText(const QString& path, const QString& reason)
{
    return Format(Translate("Cannot write the file \"%s\": %s"), {path, reason});
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = CannotWriteText(path, reason);
        return false;
    };
    // Only a regular file (or a link to one, whose file is written) is replaced: a FIFO, a device or
    // a folder is left alone.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return fail(Translate("it is not a regular file"));
    QSaveFile file(path);
    // Keep the rename: never fall back to writing the target in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every write error shows here and none is lost in a flush inside commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    qint64 written = 0;
    // write may take less than it was given; the loop goes on from there. A zero or negative
    // result ends it with written short, which is reported below.
    while (written < data.size()) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != data.size() || file.error() != QFileDevice::NoError || !file.commit()) {
        const QString reason = file.errorString();
        // Drops the temporary file, so the target keeps its old content on every failure.
        file.cancelWriting();
        return fail(reason);
    }
    return true;
}

bool ReadRegularFile(const QString& path, qint64 maxSize, QByteArray& data, QString* error)
{
    data.clear();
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
        // Closes the descriptor on every return below.
        ~FdGuard() { ::close(fd); }
    } guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return fail(notRegular);
    if (st.st_size > maxSize)
        return fail(tooLarge);
    // Reads up to maxSize + 1 bytes, so a file that grew after fstat is still caught as too large.
    data.resize(qsizetype(maxSize + 1));
    qint64 got = 0;
    while (got < maxSize + 1) {
        const ssize_t r = ::read(fd, data.data() + got, size_t(maxSize + 1 - got));
        if (r < 0) {
            // An interrupted read is retried; any other error fails.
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
    // Here the checks go by name before the file is opened. A file that grew in between is still
    // caught by reading maxSize + 1 bytes.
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
    data = file.read(maxSize + 1);
    if (data.size() > maxSize)
        return fail(tooLarge);
    return true;
#endif
}
