/*
 * Converts between device bytes and the texts the editors show: hex and BCD digits, BCD dates,
 * binary and parity. Every hex reading goes through readDollarHex, and a text it refuses becomes 0
 * or a caller's default rather than an error. The routines that write into a byte span check the
 * whole range first, so a RangeError leaves the bytes unchanged.
 */
#include "device/text/CommOptionUnit.h"

#include "device/text/Errors.h"
#include "device/text/Format.h"

#include <optional>

quint8 LastGID = 0;
quint8 LastID = 0;
quint16 IDChangeCount = 0;

std::array<QString, 200> MsgText;
std::array<QString, 40> KeyFuncText;
std::array<QString, 11> FuncNoteText;
std::array<QString, 81> RecordLabels308;
std::array<QString, 81> RecordLabels312;
std::array<QString, 81> RecordLabels304;
std::array<QString, 81> RecordLabels307;
std::array<QString, 81> RecordLabels1700;

void IncIDChangeCount()
{
    // The cast back to 16 bits wraps the counter, so 0xFFFF plus one stores 0.
    IDChangeCount = quint16(IDChangeCount + 1);
}

void ResetGroupIdBookkeeping()
{
    LastGID = 0;
    LastID = 0;
    IDChangeCount = 0;
}

namespace {

const char kHexDigits[] = "0123456789ABCDEF";
const QString kCrLf = QStringLiteral("\r\n");

quint32 hexValue(QChar c)
{
    const char16_t u = c.unicode();
    // Callers pass only hex digits; OR-ing 0x20 folds "A"-"F" onto "a"-"f", so "C" and "c" both
    // give 12.
    return u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10;
}

// A "$"-prefixed hex text as the class library reads it into a 32-bit integer: at least one digit,
// hex digits only, at most 32 significant bits (the top bit gives a negative value).
std::optional<int> readDollarHex(const QString& s)
{
    if (s.size() < 2 || s.at(0) != QLatin1Char('$'))
        return std::nullopt;
    quint32 v = 0;
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Checked before the shift, so "$100000000" fails while any number of leading zeros is
        // accepted, since v stays 0 over them.
        if (!IsAsciiHexDigit(c) || v > 0x0FFFFFFFu)
            return std::nullopt;
        v = (v << 4) | hexValue(c);
    }
    // The top bit gives a negative value: "$FFFFFFFF" yields -1.
    return int(qint32(v));
}

// Byte index check for the array routines: the whole range must lie inside the array.
void checkRange(std::size_t size, int offset, int count)
{
    if (offset < 0 || count < 0 || std::size_t(offset) + std::size_t(count) > size)
        throw RangeError();
}

int hexPair(const QString& s, int from)
{
    // Two characters read as hex, 0 when they are not: the digits "56" give the byte 0x56.
    return readDollarHex(QLatin1Char('$') + s.mid(from, 2)).value_or(0);
}

} // namespace

QString ByteToHexText(quint8 b)
{
    const char two[2] = {kHexDigits[b >> 4], kHexDigits[b & 15]};
    return QString::fromLatin1(two, 2);
}

QString ByteToHex(quint8 b)
{
    return ByteToHexText(b);
}

QString ByteToBcdText(quint8 b)
{
    QString s = ByteToHex(b);
    for (QChar& c : s)
        if (!IsAsciiDigit(c))
            c = QLatin1Char('0');
    return s;
}

int HexTextToInt(const QString& text)
{
    const QString t = Trim(text);
    return readDollarHex(t.startsWith(QLatin1Char('$')) ? t : QLatin1Char('$') + t).value_or(0);
}

int BytesToHexInt(std::span<const quint8> bytes, int n, int def)
{
    // n is the index of the last byte, so n + 1 bytes are read; n = -1 leaves just "$" and gives
    // def. Bytes {0x12, 0x34} with n = 1 give 0x1234.
    checkRange(bytes.size(), 0, n + 1);
    QString s = QStringLiteral("$");
    for (int i = 0; i <= n; ++i)
        s += ByteToHexText(bytes[std::size_t(i)]);
    return readDollarHex(s).value_or(def);
}

QString HexDigitsOnly(const QString& text)
{
    // One character out for each in: only "a" to "f" change case.
    QString s = text;
    for (QChar& c : s)
        c = !IsAsciiHexDigit(c) ? QLatin1Char('0') : c.unicode() >= u'a' ? QChar(c.unicode() - 0x20) : c;
    return s;
}

QString WordToText(quint8 low, quint8 high)
{
    return QString::number(high * 256 + low);
}

QString WordToDecText(quint8 low, quint8 high)
{
    return Format("%d", {high * 256 + low});
}

QString DigitsOnly(const QString& text)
{
    QString out;
    for (QChar c : Trim(text))
        if (IsAsciiDigit(c))
            out += c;
    return out;
}

QString YmdTextOfBytes(std::span<const quint8> bytes, int offset)
{
    checkRange(bytes.size(), offset, 4);
    const auto b = [&](int i) { return bytes[std::size_t(offset + i)]; };
    // A BCD byte printed in hex shows as its two decimal digits; the year bytes at offset+2 and
    // offset+3 come first.
    return Trim(Format("%2.2x%2.2x/%2.2x/%2.2x", {b(2), b(3), b(0), b(1)}));
}

QString YmdTextOfWords(quint16 year, quint16 monthDay, QChar sep)
{
    return Trim(Format("%2.2x%2.2x", {year >> 8, year & 0xFF}) + sep + Format("%2.2x", {monthDay >> 8}) + sep
                + Format("%2.2x", {monthDay & 0xFF}));
}

void Set_YyyyMmDd_to_MmDdYyyy(const QString& text, std::span<quint8> bytes, int offset)
{
    // Separators are dropped first, so "YYYY-MM-DD" with eight digits also passes.
    const QString d = DigitsOnly(text);
    if (d.size() != 8)
        throw ErrorMessage(QStringLiteral("Error Message:") + kCrLf + text + kCrLf
                           + QStringLiteral(" Set_YyyyMmDd_to_MmDdYyyy Length <>8 "));
    checkRange(bytes.size(), offset, 4);
    // Reading decimal digit pairs as hex gives BCD bytes: digits 4-5 the month, 6-7 the day, 0-1
    // and 2-3 the year halves.
    bytes[std::size_t(offset)] = quint8(hexPair(d, 4));
    bytes[std::size_t(offset + 1)] = quint8(hexPair(d, 6));
    bytes[std::size_t(offset + 2)] = quint8(hexPair(d, 0));
    bytes[std::size_t(offset + 3)] = quint8(hexPair(d, 2));
}

namespace {
QString checkedYmd(const QString& text)
{
    // Only the length is checked; the separators at positions 4 and 7 are never read.
    const QString t = Trim(text);
    if (t.size() != 10)
        throw ErrorMessage(QStringLiteral("Error Message: SetYMD Length <>10 "));
    return t;
}
} // namespace

void SetYMD(const QString& text, std::span<quint8> bytes, int offset)
{
    const QString t = checkedYmd(text);
    checkRange(bytes.size(), offset, 4);
    bytes[std::size_t(offset)] = quint8(hexPair(t, 5));
    bytes[std::size_t(offset + 1)] = quint8(hexPair(t, 8));
    bytes[std::size_t(offset + 2)] = quint8(hexPair(t, 0));
    bytes[std::size_t(offset + 3)] = quint8(hexPair(t, 2));
}

void SetYMD(const QString& text, quint16& year, quint16& monthDay)
{
    const QString t = checkedYmd(text);
    // The four year characters are read as one hex number, so one non-hex character zeroes the
    // whole word, not just its pair.
    year = quint16(readDollarHex(QLatin1Char('$') + t.left(4)).value_or(0));
    monthDay = quint16(readDollarHex(QLatin1Char('$') + t.mid(5, 2) + t.mid(8, 2)).value_or(0));
}

bool IsBinText(const QString& text)
{
    const QString t = Trim(text);
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
    return true;
}

quint8 BinByte(const QString& text)
{
    if (!IsBinText(text))
        throw ErrorMessage(QStringLiteral("Error Message") + kCrLf + Format("BinByte(%S)", {text}));
    const QString t = Trim(text);
    int v = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('1'))
            continue;
        // The bit index counts from the right: leading "0" characters may be any number, but a "1"
        // at bit 8 or above does not fit. "101" gives 5.
        if (t.size() - 1 - i > 7)
            throw RangeError();
        v |= 1 << (t.size() - 1 - i);
    }
    return quint8(v);
}

int BinTextToInt(const QString& text)
{
    quint32 v = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The text is not trimmed and any character other than "1" adds nothing; bits past 31 are
        // dropped, so only the last 32 characters count.
        const qsizetype bit = text.size() - 1 - i;
        if (text.at(i) == QLatin1Char('1') && bit < 32)
            v |= 1u << bit;
    }
    return int(qint32(v));
}

int CountBits(quint8 b)
{
    int n = 0;
    // Each pass clears the lowest set bit: 0xB0 takes three passes.
    for (; b; b &= quint8(b - 1))
        ++n;
    return n;
}

bool IsOddBinText(const QString& text)
{
    return text.count(QLatin1Char('1')) % 2 == 1;
}

bool IsOddHexText(const QString& text)
{
    // Only the low byte counts: "1FF" masks to 0xFF, eight set bits, so the result is false.
    return CountBits(quint8(readDollarHex(QLatin1Char('$') + text).value_or(0) & 0xFF)) % 2 == 1;
}
