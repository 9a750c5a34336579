/*
 * Checks the text helpers against fixed expectations: the printf-like Format with its widths,
 * precisions, indexed and starred arguments, the FormatError it throws on mismatches, and
 * FormatFitsArgumentsOf, which decides whether a translated format can take the original's
 * arguments. It also covers Trim and the ASCII-only digit tests, the conversion of 0x00BBGGRR
 * colour values to and from QColor, the code-page codec, the program-folder override, the
 * replaceable clock, and the range-checked byte and word stores. Each test is independent, except
 * that the folder override and the clock are global and are restored before the test ends.
 */
#include "device/text/AnsiCodec.h"
#include "device/text/Colors.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/Clock.h"
#include "device/files/ProgramFolder.h"

#include <gtest/gtest.h>

// Traced from the cases: hex is upper case; "%x" of -1 gives 8 or 16 digits depending on the
// argument's type; a precision pads with zeros to that many digits and never cuts (123 stays
// "123"); "%02d" gives " 7", so the 0 is read as a width and not as zero-fill; after "%0:s" a
// plain "%s" goes on with index 1, so "a","b" give "b a b"; "%*d" takes its width 4 from the
// argument list; "%.1f" turns 2.25 into "2.3"; "%f" defaults to two decimals and "%n" adds
// thousands separators.
TEST(Format, ClassLibraryRules)
{
    // got holds the formatted result; want is UTF-8, so a case may hold non-ASCII text such as the
    // degree sign.
    struct Case {
        QString got;
        const char* want;
    } cases[] = {
        {Format("%2.2x", {255}), "FF"},
        {Format("%2.2x", {quint8(0x0A)}), "0A"},
        {Format("%4.4x", {0xABC}), "0ABC"},
        {Format("%0.4x", {0x1F}), "001F"},
        {Format("%x", {-1}), "FFFFFFFF"},
        {Format("%x", {qint64(-1)}), "FFFFFFFFFFFFFFFF"},
        {Format("%0.2d", {5}), "05"},
        {Format("%0.2d", {123}), "123"},
        {Format("%3.0d", {0}), "  0"},
        {Format("%d", {0}), "0"},
        {Format("%5d|%-5d|", {42, 42}), "   42|42   |"},
        {Format("%02d", {7}), " 7"},
        {Format("%.3d", {-5}), "-005"},
        {Format("%u", {-1}), "4294967295"},
        {Format("%d", {quint64(18446744073709551615ull)}), "18446744073709551615"},
        {Format("%s and %S", {"a", QString("b")}), "a and b"},
        {Format("%.2s|%4s", {"abcd", "x"}), "ab|   x"},
        {Format("BinByte(%S)", {QString("0102")}), "BinByte(0102)"},
        {Format("100%% %1:s %0:s %s", {"a", "b"}), "100% b a b"},
        {Format("%*d", {4, 7}), "   7"},
        {Format("%.1f|%f|%n", {2.25, 1.0, 1234567.5}), "2.3|1.00|1,234,567.50"},
        {Format("%e", {1234.5}), "1.23450000000000E+003"},
        {Format("V %2.2x.%2.2x", {4, 0x24}), "V 04.24"},
        {Format("%d ℃", {25}), "25 ℃"},
    };
    // Each want is decoded from UTF-8 before the comparison, so the "℃" case compares as
    // characters and not as bytes.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

// A plain enum and a scoped enum with an 8-bit underlying type both format as integers, for %d as
// well as for %x.
enum Plain { PlainSeven = 7 };
enum class Scoped : quint8 { Hex = 0xAB };

// A QChar and a one-character QString are both accepted by %s.
TEST(Format, EnumsAndCharactersAreNumbersAndText)
{
    EXPECT_EQ(Format("%d %2.2x", {PlainSeven, Scoped::Hex}), "7 AB");
    EXPECT_EQ(Format("%s%s", {QChar('a'), QString(QChar(0x00E9))}), QString::fromUtf16(u"a\u00E9"));
}

// Each line breaks one rule: text for %d, a number for %s, too few arguments, a double for %d, an
// unknown conversion, a trailing lone %, and an index past the last argument.
TEST(Format, MismatchedArgumentsThrow)
{
    EXPECT_THROW(Format("%d", {"x"}), FormatError);
    EXPECT_THROW(Format("%s", {5}), FormatError);
    EXPECT_THROW(Format("%d %d", {5}), FormatError);
    EXPECT_THROW(Format("%d", {1.5}), FormatError);
    EXPECT_THROW(Format("%q", {1}), FormatError);
    EXPECT_THROW(Format("abc %", {}), FormatError);
    EXPECT_THROW(Format("%3:d", {1}), FormatError);
}

// A translation fits when each argument it takes is one the original supplies, of the same kind.
// It may take fewer arguments, reorder them, or change width and case. The last two cases show
// that an original which Format rejects, or which takes no arguments, puts no limit on the
// translation.
TEST(Format, ATranslationFitsWhenItTakesNoOtherArguments)
{
    struct Case {
        const char* format;
        const char* original;
        bool fits;
    } cases[] = {
        {"Datei \"%s\": %s", "File \"%s\": %s", true},
        {"%1:s <- %0:s", "%s -> %s", true},          // reordered
        {"Fehler", "Error %d", true},               // fewer arguments
        {"%4.4X", "%2.2x", true},                   // another width, the same kind
        {"%*d", "%d %d", true},
        {"Datei %d", "File %s", false},             // another kind
        {"%s %s %s", "%s %s", false},               // one more
        {"%2:d", "%d", false},
        {"100 %", "%d items", false},               // refused by Format
        {"%f", "%d", false},
        {"100 % %d", "100 %", true},                // the original is no format
        {"%d", "plain text", true},
    };
    // The format and the original are streamed so that a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(FormatFitsArgumentsOf(QString::fromUtf8(c.format), QString::fromUtf8(c.original)), c.fits)
            << c.format << " / " << c.original;
}

// Trim strips NUL, tab, space, CR and LF from both ends but leaves a no-break space. The digit
// tests accept only ASCII characters.
TEST(Format, TrimAndAsciiDigits)
{
    // The explicit length of 10 keeps the leading and trailing NULs in the string, so Trim has to
    // remove them.
    EXPECT_EQ(Trim(QString::fromUtf16(u"\0\t 1f \r\n\0", 10)), "1f");
    EXPECT_EQ(Trim(QString::fromUtf16(u"\u00A0x\u00A0")), QString::fromUtf16(u"\u00A0x\u00A0"));
    EXPECT_EQ(Trim("   "), "");
    EXPECT_TRUE(IsAsciiDigit('7'));
    EXPECT_FALSE(IsAsciiDigit(QChar(0x0663))); // Arabic-Indic three
    EXPECT_FALSE(IsAsciiDigit(QChar(0xFF11))); // full-width one
    EXPECT_TRUE(IsAsciiHexDigit('f'));
    EXPECT_TRUE(IsAsciiHexDigit('C'));
    EXPECT_FALSE(IsAsciiHexDigit('g'));
    EXPECT_FALSE(IsAsciiHexDigit(QChar(0xFF21))); // full-width A
}

// Values are 0x00BBGGRR, so 0x0099FF splits into R=0xFF, G=0x99 and B=0x00, which is (255,153,0).
// FromQColor reverses this, and clNone maps to a fully transparent colour.
TEST(Colors, BgrToQColor)
{
    EXPECT_EQ(ToQColor(0x0099FF), QColor(255, 153, 0));
    EXPECT_EQ(ToQColor(clRed), QColor(Qt::red));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(ToQColor(clTeal), QColor(0, 128, 128));
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    EXPECT_EQ(FromQColor(QColor(255, 102, 0)), 0x0066FFu);
}

// The euro sign encodes to one byte and é to 0xE9. Each unmappable character becomes a single '?',
// even the emoji that is two UTF-16 units, and byteCount counts those encoded bytes.
TEST(AnsiCodec, Cp1252RoundTripAndUnmappable)
{
    const QString euro = QString::fromUtf16(u"\u20ACé\u00FF");
    EXPECT_EQ(AnsiCodec::encode(euro), QByteArray("\x80\xE9\xFF"));
    EXPECT_EQ(AnsiCodec::decode(QByteArray("\x80\xE9\xFF")), euro);
    EXPECT_EQ(AnsiCodec::encode(QString::fromUtf16(u"a\u4E2Db\U0001F600")), QByteArray("a?b?"));
    EXPECT_EQ(AnsiCodec::byteCount(QString::fromUtf16(u"\u4E2D\u00E9")), 2);
    // every byte, the code page's undefined ones included, survives a round trip
    QByteArray all;
    // All 256 byte values are built, so decode followed by encode must give every byte back
    // unchanged.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(AnsiCodec::encode(AnsiCodec::decode(all)), all);
}

// The trailing slash is dropped from the override, and ProgramPath joins a name onto the folder.
// An empty override falls back to a non-empty default.
TEST(ProgramFolder, OverrideAndClock)
{
    SetProgramFolder("/tmp/zorla-x/");
    EXPECT_EQ(ProgramFolder(), "/tmp/zorla-x");
    EXPECT_EQ(ProgramPath("Comset.inc"), "/tmp/zorla-x/Comset.inc");
    SetProgramFolder(QString());
    EXPECT_FALSE(ProgramFolder().isEmpty());
    const QDateTime fixed(QDate(2021, 10, 29), QTime(12, 0));
    // SetClock returns the clock it replaces, so the test can put it back and leave later tests on
    // the real time.
    ClockFn old = SetClock([&] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    SetClock(old);
    EXPECT_NE(Now(), fixed);
}

// CheckedByte accepts only 0..255 and throws RangeError outside that range. CheckedWord throws
// ErrorMessage above 65535, and ErrorMessage keeps its text unchanged.
TEST(Errors, CheckedStores)
{
    EXPECT_EQ(CheckedByte(255), 255);
    EXPECT_THROW(CheckedByte(256), RangeError);
    EXPECT_THROW(CheckedByte(-1), RangeError);
    EXPECT_EQ(CheckedWord(65535), 65535);
    EXPECT_THROW(CheckedWord(65536), ErrorMessage);
    EXPECT_EQ(ErrorMessage("Error Message: x").text(), "Error Message: x");
}
