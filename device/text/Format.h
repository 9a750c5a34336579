#pragma once
// Text formatting with the class library's Format rules, and the trim and digit tests every unit uses.
//
// Format("%2.2x", {255}) == "FF"; hex is upper case; precision on d/u/x is a minimum digit count padded
// with "0" ("%0.2d" of 5 is "05"); width pads with blanks on the left ("-" pads on the right) and never
// truncates ("%3.0d" of 0 is "  0"); precision on s/S is a maximum length. There is no "0" flag: "%02d"
// is width 2. Also: "%%", index specifiers "%1:s", "*" for width or precision, f/e/g/n for doubles.
// A format that does not fit its arguments throws FormatError.
#include <QString>
#include <QtGlobal>
#include <concepts>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& format);
};

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, String };

    template <std::integral T>
    FormatArg(T v) // NOLINT: implicit by design
    {
        m_bits64 = sizeof(T) > 4;
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_i = qint64(v);
        } else {
            m_kind = Kind::Unsigned;
            m_u = quint64(v);
        }
    }
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(std::underlying_type_t<T>(v)) {} // NOLINT
        template <std::floating_point T>
    FormatArg(T v) : m_kind(Kind::Float), m_f(double(v)) {} // NOLINT
    FormatArg(const QString& s) : m_kind(Kind::String), m_s(s) {} // NOLINT
    FormatArg(const char* s) : m_kind(Kind::String), m_s(QString::fromUtf8(s)) {} // NOLINT
    FormatArg(QChar c) : m_kind(Kind::String), m_s(c) {} // NOLINT

    Kind kind() const { return m_kind; }
    bool is64() const { return m_bits64; }
    qint64 signedValue() const { return m_i; }
    quint64 unsignedValue() const { return m_u; }
    double floatValue() const { return m_f; }
    const QString& text() const { return m_s; }

private:
    Kind m_kind;
    bool m_bits64 = false;
    qint64 m_i = 0;
    quint64 m_u = 0;
    double m_f = 0;
    QString m_s;
};

QString Format(const QString& fmt, std::initializer_list<FormatArg> args);

// True when every argument `format` takes is one `original` takes, at the same position and of the
// same kind (integer, text, floating point), so that arguments that suit `original` suit `format`.
// A translation of a format must fit its original. An original without "%", or one Format refuses
// whatever the arguments, gives no rule: true.
bool FormatFitsArgumentsOf(const QString& format, const QString& original);

// Strips every character up to U+0020 (NUL and control characters included) at both ends.
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

inline bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
inline bool IsAsciiHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}
