/*
 * Format walks the format once, copying plain characters and, at each "%", parsing a Spec with
 * readSpec, taking its arguments from a running index, converting by type and padding to the
 * width. argumentUses runs the same parser without arguments to list which index and kind each
 * conversion consumes, and FormatFitsArgumentsOf compares two such lists. A missing or wrong-kind
 * argument makes Format throw FormatError partway through, so no text is returned.
 */
#include "device/text/Format.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

FormatError::FormatError(const QString& format)
    : std::runtime_error(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format).toStdString())
{
}

namespace {

QString digitsOf(quint64 v, int base)
{
    // QString::number writes lower-case letters; hex output is upper case.
    return QString::number(v, base).toUpper();
}

QString padDigits(QString digits, int prec)
{
    // prec is a minimum digit count; -1 (absent) adds nothing, and "5" at prec 2 becomes "05".
    if (prec > digits.size())
        digits.prepend(QString(prec - digits.size(), QLatin1Char('0')));
    return digits;
}

// Groups the integer part of a fixed text with "," every three digits.
QString groupThousands(const QString& fixed)
{
    // A leading "-" is skipped so no comma follows it. Commas go in from the right, keeping the
    // earlier indices valid: "-1234567.50" has end 8, inserts at 5 then 2 and gives
    // "-1,234,567.50".
    qsizetype start = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = fixed.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = fixed.size();
    QString out = fixed;
    for (qsizetype i = end - 3; i > start; i -= 3)
        out.insert(i, QLatin1Char(','));
    return out;
}

QString scientific(double v, int prec)
{
    // d.ddddE+ddd: prec significant digits, exponent at least three digits.
    if (prec < 1)
        prec = 1;
    // prec - 1 decimals after one leading digit give prec significant digits: 1234.5 at prec 3
    // gives "1.23E+03", then "1.23E+003".
    QString s = QString::number(v, 'e', prec - 1).toUpper();
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    if (e < 0)
        return s;
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    QChar sign = QLatin1Char('+');
    if (exp.startsWith(QLatin1Char('-')) || exp.startsWith(QLatin1Char('+'))) {
        sign = exp.at(0);
        exp.remove(0, 1);
    }
    return mant + QLatin1Char('E') + sign + padDigits(exp, 3);
}

} // namespace

namespace {

// Distinct from -1 (absent) and from every real width.
constexpr int Star = -2;

// One conversion after a "%": [index ":"] ["-"] [width] ["." prec] type. Width and precision are
// -1 when absent and Star for "*"; index is -1 when absent.
struct Spec {
    int index = -1;
    bool left = false;
    int width = -1;
    int prec = -1;
    char16_t type = 0; // lower case; '%' for "%%"
};

int readDecimal(const QString& fmt, qsizetype& i)
{
    qint64 v = 0;
    while (i < fmt.size() && IsAsciiDigit(fmt.at(i))) {
        // Capped at 2^20 so a long run of digits cannot overflow.
        v = std::min<qint64>(v * 10 + (fmt.at(i).unicode() - '0'), 1 << 20);
        ++i;
    }
    return int(v);
}

// A number, "*" or nothing at fmt[i].
int readWidth(const QString& fmt, qsizetype& i)
{
    if (i < fmt.size() && fmt.at(i) == QLatin1Char('*')) {
        ++i;
        return Star;
    }
    if (i >= fmt.size() || !IsAsciiDigit(fmt.at(i)))
        return -1;
    return readDecimal(fmt, i);
}

// Reads the conversion that starts after the "%" at fmt[i - 1]; false when the text ends first.
bool readSpec(const QString& fmt, qsizetype& i, Spec& spec)
{
    const qsizetype n = fmt.size();
    spec = Spec();
    if (i >= n)
        return false;
    if (fmt.at(i) == QLatin1Char('%')) {
        spec.type = u'%';
        ++i;
        return true;
    }
    // Digits are an index only when a ":" follows them; otherwise they are read again below as the
    // width. "%:s" gives index 0.
    qsizetype j = i;
    while (j < n && IsAsciiDigit(fmt.at(j)))
        ++j;
    if (j < n && fmt.at(j) == QLatin1Char(':')) {
        spec.index = j > i ? readDecimal(fmt, i) : 0;
        i = j + 1;
    }
    if (i < n && fmt.at(i) == QLatin1Char('-')) {
        spec.left = true;
        ++i;
    }
    spec.width = readWidth(fmt, i);
    if (i < n && fmt.at(i) == QLatin1Char('.')) {
        ++i;
        spec.prec = readWidth(fmt, i);
        // A "." without a number means precision 0.
        if (spec.prec == -1)
            spec.prec = 0;
    }
    if (i >= n)
        return false;
    // Folded to lower case, so "%S" acts as "%s" and "%X" as "%x".
    spec.type = fmt.at(i++).toLower().unicode();
    return true;
}

// The kind of argument a conversion type takes: 'i' integer, 's' text, 'f' floating point, 0 none.
char argClass(char16_t type)
{
    switch (type) {
    case 'd': case 'u': case 'x': return 'i';
    case 's': return 's';
    case 'f': case 'n': case 'e': case 'g': return 'f';
    // Any other type makes argumentUses refuse the format and Format throw.
    default: return 0;
    }
}

// Every (argument index, kind) a format takes, in order; nullopt for a format Format refuses
// whatever the arguments.
std::optional<std::vector<std::pair<int, char>>> argumentUses(const QString& fmt)
{
    std::vector<std::pair<int, char>> uses;
    int next = 0;
    qsizetype i = 0;
    while (i < fmt.size()) {
        if (fmt.at(i++) != QLatin1Char('%'))
            continue;
        Spec spec;
        if (!readSpec(fmt, i, spec))
            return std::nullopt;
        if (spec.type == u'%')
            continue;
        // As in Format, an index moves the running counter, and the conversions after it continue
        // from there.
        if (spec.index >= 0)
            next = spec.index;
        // Star arguments come before the value, width first, in the order Format takes them.
        if (spec.width == Star)
            uses.emplace_back(next++, 'i');
        if (spec.prec == Star)
            uses.emplace_back(next++, 'i');
        const char kind = argClass(spec.type);
        if (kind == 0)
            return std::nullopt;
        uses.emplace_back(next++, kind);
    }
    return uses;
}

} // namespace

bool FormatFitsArgumentsOf(const QString& format, const QString& original)
{
    if (!original.contains(QLatin1Char('%')))
        return true;
    const auto known = argumentUses(original);
    if (!known)
        return true;
    const auto uses = argumentUses(format);
    if (!uses)
        return false;
    // The format may use fewer arguments than the original or repeat one, but each (index, kind)
    // pair it takes must occur in the original.
    return std::all_of(uses->begin(), uses->end(), [&](const std::pair<int, char>& use) {
        return std::find(known->begin(), known->end(), use) != known->end();
    });
}

QString Format(const QString& fmt, std::initializer_list<FormatArg> argList)
{
    const FormatArg* args = argList.begin();
    const int argc = int(argList.size());
    int next = 0;
    QString out;
    out.reserve(fmt.size() + 16);

    const qsizetype n = fmt.size();
    qsizetype i = 0;
    auto fail = [&]() -> void { throw FormatError(fmt); };
    auto takeArg = [&]() -> const FormatArg& {
        if (next >= argc)
            fail();
        return args[next++];
    };
    // A width or precision given as "*" is taken from the arguments.
    auto starArg = [&]() -> int {
        const FormatArg& a = takeArg();
        // A "*" argument is clamped to 0..2^20, so a negative width gives no padding; a text or
        // floating-point argument fails.
        if (a.kind() == FormatArg::Kind::Signed)
            return int(std::clamp<qint64>(a.signedValue(), 0, 1 << 20));
        if (a.kind() == FormatArg::Kind::Unsigned)
            return int(std::min<quint64>(a.unsignedValue(), 1 << 20));
        fail();
        return 0;
    };

    while (i < n) {
        const QChar c = fmt.at(i++);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        Spec spec;
        if (!readSpec(fmt, i, spec))
            fail();
        if (spec.type == u'%') {
            out += QLatin1Char('%');
            continue;
        }
        if (spec.index >= 0)
            next = spec.index;
        const bool left = spec.left;
        const int width = spec.width == Star ? starArg() : spec.width;
        const int prec = spec.prec == Star ? starArg() : spec.prec;
        const char16_t type = spec.type;
        const FormatArg& a = takeArg();
        QString field;
        switch (type) {
        case 'd':
        case 'u': {
            bool neg = false;
            quint64 mag = 0;
            if (a.kind() == FormatArg::Kind::Signed) {
                const qint64 v = a.signedValue();
                // A negative value under "%u" is read as unsigned of its own width: -1 from a
                // 32-bit int gives 4294967295, from a 64-bit one 18446744073709551615.
                if (type == 'u' && v < 0) {
                    mag = a.is64() ? quint64(v) : quint64(quint32(qint32(v)));
                } else {
                    neg = v < 0;
                    // Negated in unsigned arithmetic, so even the lowest qint64 gets its magnitude
                    // without overflow.
                    mag = neg ? quint64(0) - quint64(v) : quint64(v);
                }
            } else if (a.kind() == FormatArg::Kind::Unsigned) {
                mag = a.unsignedValue();
            } else {
                fail();
            }
            field = padDigits(digitsOf(mag, 10), prec);
            if (neg)
                field.prepend(QLatin1Char('-'));
            break;
        }
        case 'x': {
            quint64 v = 0;
            if (a.kind() == FormatArg::Kind::Signed)
                v = a.is64() ? quint64(a.signedValue()) : quint64(quint32(qint32(a.signedValue())));
            else if (a.kind() == FormatArg::Kind::Unsigned)
                v = a.unsignedValue();
            else
                fail();
            field = padDigits(digitsOf(v, 16), prec);
            break;
        }
        case 's':
            if (a.kind() != FormatArg::Kind::String)
                fail();
            // Here precision is a maximum length: "%.3s" of "abcdef" gives "abc".
            field = prec >= 0 ? a.text().left(prec) : a.text();
            break;
        case 'f':
        case 'n':
        case 'e':
        case 'g': {
            if (a.kind() != FormatArg::Kind::Float)
                fail();
            const double v = a.floatValue();
            if (std::isnan(v)) {
                field = QStringLiteral("NAN");
            } else if (std::isinf(v)) {
                field = v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
            } else if (type == 'f' || type == 'n') {
                // Two decimals when no precision is given; at most 18.
                field = QString::number(v, 'f', qMin(prec < 0 ? 2 : prec, 18));
                if (type == 'n')
                    field = groupThousands(field);
            } else if (type == 'e') {
                field = scientific(v, qMin(prec < 0 ? 15 : prec, 18));
            } else {
                // Significant digits between 1 and 18, 15 by default; the letters are upper-cased
                // as for "e".
                field = QString::number(v, 'g', qBound(1, prec < 0 ? 15 : prec, 18)).toUpper();
            }
            break;
        }
        default:
            fail();
        }
        // Width only pads; a longer field is kept whole.
        if (width > field.size()) {
            const QString pad(width - field.size(), QLatin1Char(' '));
            field = left ? field + pad : pad + field;
        }
        out += field;
    }
    return out;
}

QString TrimLeft(const QString& s)
{
    qsizetype b = 0;
    // Any code up to U+0020 counts as blank; a no-break space or other non-ASCII space is kept.
    while (b < s.size() && s.at(b).unicode() <= 0x20)
        ++b;
    return s.mid(b);
}

QString TrimRight(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.left(e);
}

QString Trim(const QString& s)
{
    return TrimRight(TrimLeft(s));
}
