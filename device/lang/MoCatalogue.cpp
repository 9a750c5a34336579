/*
 * Parses a gettext .mo file into a hash from each msgid to its first translation, rejecting the
 * whole file on any structural or encoding fault. parse checks the size limit, then the magic
 * number, which also fixes the byte order readU32 uses for every later field. It then checks the
 * major revision and that both string tables lie inside the data. It finds the header entry,
 * builds a TextDecoder for the charset named there, and decodes every msgid and translation with
 * it. load only reads the file, refusing one over the limit before reading it.
 */
#include "device/lang/MoCatalogue.h"

#include <QFile>
#include <QStringDecoder>
#include <string>

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

// Upper bound on a catalogue: load checks it against the file size before reading, and parse
// checks it again against the bytes.
constexpr qint64 kMaxCatalogueBytes = 64 * 1024 * 1024;

// The caller must keep at+4 within d. parse ensures this for the header fields by its 28-byte
// minimum, and for table entries by the table bounds check.
quint32 readU32(const QByteArray& d, qint64 at, bool bigEndian)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    if (bigEndian)
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | quint32(p[0]);
}

// Example: "Content-Type: text/plain; charset=utf-8\n" gives "UTF-8". The name ends at the first
// character at or below space, or at ';', and is upper-cased so TextDecoder's comparisons ignore
// letter case. The result is empty when "charset=" does not appear.
QString charsetOfHeader(const QByteArray& header)
{
    const int at = header.indexOf("charset=");
    if (at < 0)
        return {};
    QByteArray cs = header.mid(at + 8);
    qsizetype end = 0;
    while (end < cs.size() && cs.at(end) > ' ' && cs.at(end) != ';')
        ++end;
    return QString::fromLatin1(cs.left(end)).toUpper();
}

// Decodes catalogue text in its charset; nullopt for bytes that are not valid in it.
class TextDecoder {
public:
    explicit TextDecoder(const QString& charset)
    {
        // An empty charset (no header entry) and the literal placeholder "CHARSET" are both read
        // as UTF-8, like the ASCII names.
        if (charset.isEmpty() || charset == QLatin1String("CHARSET") || charset == QLatin1String("UTF-8")
            || charset == QLatin1String("UTF8") || charset == QLatin1String("ASCII")
            || charset == QLatin1String("US-ASCII")) {
            m_kind = Utf8;
        } else if (charset == QLatin1String("ISO-8859-1") || charset == QLatin1String("LATIN1")) {
            m_kind = Latin1;
        } else {
#ifndef _WIN32
            // Any other charset converts to UTF-16LE, so the output bytes can become QChar units
            // directly. Without iconv (Windows builds) such a charset makes the decoder invalid,
            // and parse rejects the file.
            m_iconv = iconv_open("UTF-16LE", charset.toLatin1().constData());
            m_kind = m_iconv == iconv_t(-1) ? Invalid : Iconv;
#else
            m_kind = Invalid;
#endif
        }
    }
    ~TextDecoder()
    {
#ifndef _WIN32
        if (m_kind == Iconv)
            iconv_close(m_iconv);
#endif
    }
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    bool valid() const { return m_kind != Invalid; }

    // A new stateless UTF-8 decoder is used for each call, so no partial sequence carries over
    // between strings. One invalid byte fails the string, and with it the whole catalogue.
    std::optional<QString> decode(const char* p, qsizetype n)
    {
        switch (m_kind) {
        case Utf8: {
            QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString s = dec.decode(QByteArrayView(p, n));
            if (dec.hasError())
                return std::nullopt;
            return s;
        }
        case Latin1:
            return QString::fromLatin1(p, n);
#ifndef _WIN32
        case Iconv: {
            // The output buffer is sized generously at four bytes per input byte plus four.
            std::string out(size_t(n) * 4 + 4, '\0');
            char* ip = const_cast<char*>(p);
            char* op = out.data();
            size_t il = size_t(n), ol = out.size();
            // Resets the conversion state before each string. Leftover input (il != 0) counts as
            // failure just like an iconv error.
            iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
            if (iconv(m_iconv, &ip, &il, &op, &ol) == size_t(-1) || il != 0)
                return std::nullopt;
            // The count of UTF-16 code units is the number of bytes written, halved.
            const qsizetype units = (op - out.data()) / 2;
            return QString(reinterpret_cast<const QChar*>(out.data()), units);
        }
#endif
        default:
            return std::nullopt;
        }
    }

private:
    enum Kind { Utf8, Latin1, Iconv, Invalid } m_kind = Invalid;
#ifndef _WIN32
    iconv_t m_iconv = iconv_t(-1);
#endif
};

} // namespace

std::optional<MoCatalogue> MoCatalogue::parse(const QByteArray& d)
{
    const qint64 size = d.size();
    // Data under 28 bytes cannot hold the fixed header, and data over the limit is refused before
    // any table is read.
    if (size < 28 || size > kMaxCatalogueBytes)
        return std::nullopt;
    bool be = false;
    const quint32 magic = readU32(d, 0, false);
    // The magic is read little-endian. If it reads as the byte-swapped value, the file is
    // big-endian, and be is passed to every later readU32.
    if (magic == 0xde120495u)
        be = true;
    else if (magic != 0x950412deu)
        return std::nullopt;
    const quint32 revision = readU32(d, 4, be);
    // Only major revisions 0 and 1 pass; the low 16 bits (minor revision) are not checked.
    if ((revision >> 16) > 1)
        return std::nullopt;
    const qint64 count = readU32(d, 8, be);
    const qint64 origTab = readU32(d, 12, be);
    const qint64 transTab = readU32(d, 16, be);
    // Each table entry is 8 bytes: a length, then an offset. The fields are unsigned 32-bit values
    // held in qint64, so these sums cannot overflow.
    if (origTab + count * 8 > size || transTab + count * 8 > size)
        return std::nullopt;

    // Where string i lies; false when it does not lie inside the file with its terminating NUL.
    auto entry = [&](qint64 table, qint64 i, qint64& off, qint64& len) {
        // Valid only when the terminating NUL at off+len lies inside the data. Example: len 5 and
        // off 100 need size above 105 and a zero byte at 105.
        len = readU32(d, table + i * 8, be);
        off = readU32(d, table + i * 8 + 4, be);
        return off + len < size && d.at(off + len) == '\0';
    };

    // The header (empty msgid) names the charset.
    QString charset;
    // The first pass stops at the header entry (empty msgid). A bad entry before it already fails
    // the parse, and the second pass checks every entry again.
    for (qint64 i = 0; i < count; ++i) {
        qint64 off, len, toff, tlen;
        if (!entry(origTab, i, off, len) || !entry(transTab, i, toff, tlen))
            return std::nullopt;
        if (len == 0) {
            charset = charsetOfHeader(d.mid(toff, tlen));
            break;
        }
    }
    TextDecoder decoder(charset);
    if (!decoder.valid())
        return std::nullopt;

    MoCatalogue cat;
    // count is already bounded by the table check, so the reserve stays in proportion to the file.
    cat.m_map.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        qint64 off, len, toff, tlen;
        if (!entry(origTab, i, off, len) || !entry(transTab, i, toff, tlen))
            return std::nullopt;
        const char* id = d.constData() + off;
        const char* tr = d.constData() + toff;
        // Plural forms: the singular and the first translation; entries with a context are not ours.
        const qsizetype idLen = qsizetype(qstrnlen(id, size_t(len)));
        const qsizetype trLen = qsizetype(qstrnlen(tr, size_t(tlen)));
        const auto key = decoder.decode(id, idLen);
        const auto value = decoder.decode(tr, trLen);
        if (!key || !value)
            return std::nullopt;
        // Skips the header and any msgid that contains the context separator (character 4). For a
        // duplicate key, the first occurrence is kept.
        if (idLen == 0 || key->contains(QChar(4)))
            continue;
        if (!cat.m_map.contains(*key))
            cat.m_map.insert(*key, *value);
    }
    return cat;
}

std::optional<MoCatalogue> MoCatalogue::load(const QString& path)
{
    QFile f(path);
    // Oversized files are refused from their size, before readAll would bring them into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxCatalogueBytes)
        return std::nullopt;
    return parse(f.readAll());
}
