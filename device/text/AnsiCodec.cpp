/*
 * Converts between QString and single-byte code-page text, with one pair of encode and decode
 * helpers per platform behind the AnsiCodec entry points. On Windows the system calls do the work,
 * each called twice: first with no buffer to learn the size, then into a buffer of that size.
 * Elsewhere a table pair, built on first use, maps each byte to one UTF-16 unit and back, and a
 * character without a byte becomes "?".
 */
#include "device/text/AnsiCodec.h"

#include <QHash>
#include <array>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

#ifdef _WIN32

QByteArray encodeSystem(const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto* w = reinterpret_cast<const wchar_t*>(text.utf16());
    const int len = int(text.size());
    // WC_NO_BEST_FIT_CHARS stops look-alike substitution, so a character without a byte becomes
    // the "?" default rather than a similar letter.
    const int need = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, len, nullptr, 0, "?", nullptr);
    QByteArray out(need, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, len, out.data(), need, "?", nullptr);
    return out;
}

QString decodeSystem(const char* bytes, qsizetype count)
{
    if (count <= 0)
        return {};
    // The count is passed explicitly, so NUL bytes inside the range are decoded too.
    const int need = MultiByteToWideChar(CP_ACP, 0, bytes, int(count), nullptr, 0);
    QString out(need, QChar());
    MultiByteToWideChar(CP_ACP, 0, bytes, int(count), reinterpret_cast<wchar_t*>(out.data()), need);
    return out;
}

#else

// Windows-1252 as two tables, built once through iconv. The five bytes the code page leaves undefined
// map to the C1 control characters of the same value, as Windows does, so every byte round-trips.
struct Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    Tables()
    {
        // A one-unit result arrives as two bytes, low byte first, as UTF-16LE orders them.
        iconv_t cd = iconv_open("UTF-16LE", "CP1252");
        for (int b = 0; b < 256; ++b) {
            // Each byte starts as its own code point; this stays when there is no converter or
            // iconv rejects the byte.
            char16_t u = char16_t(b);
            if (cd != iconv_t(-1)) {
                char in = char(b);
                char outBuf[8] = {};
                char* ip = &in;
                char* op = outBuf;
                size_t il = 1, ol = sizeof outBuf;
                // Resets the converter state before each byte, so one failed byte cannot affect
                // the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Only a result of exactly one UTF-16 unit is taken; for example, byte 0x80
                // becomes U+20AC.
                if (iconv(cd, &ip, &il, &op, &ol) != size_t(-1) && op - outBuf == 2)
                    u = char16_t(quint8(outBuf[0]) | (quint8(outBuf[1]) << 8));
            }
            toUnicode[size_t(b)] = u;
            // When two bytes share a code point, the lower byte is the one encoding gives.
            if (!fromUnicode.contains(u))
                fromUnicode.insert(u, char(b));
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
};

const Tables& tables()
{
    // Built once on first use and kept for the program's life.
    static const Tables t;
    return t;
}

QByteArray encodeSystem(const QString& text)
{
    const Tables& t = tables();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair gives one "?" rather than two, so byteCount counts it as one character.
        // A lone surrogate finds no table entry and also becomes "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += '?'; // one character outside the code page
            ++i;
            continue;
        }
        const auto it = t.fromUnicode.constFind(c.unicode());
        out += it == t.fromUnicode.constEnd() ? '?' : *it;
    }
    return out;
}

QString decodeSystem(const char* bytes, qsizetype count)
{
    const Tables& t = tables();
    QString out;
    out.reserve(count);
    // Each byte gives exactly one QChar, so the result has count characters and NUL bytes are
    // kept.
    for (qsizetype i = 0; i < count; ++i)
        out += QChar(t.toUnicode[quint8(bytes[i])]);
    return out;
}

#endif

} // namespace

QByteArray AnsiCodec::encode(const QString& text)
{
    return encodeSystem(text);
}

QString AnsiCodec::decode(const QByteArray& bytes)
{
    return decodeSystem(bytes.constData(), bytes.size());
}

QString AnsiCodec::decode(const char* bytes, qsizetype count)
{
    return decodeSystem(bytes, count);
}
