/*
 * Tests the profile-style IniFile from both sides. The parsing tests cover case-insensitive names,
 * first occurrence winning, quotes, line ends, and ANSI, UTF-8 or UTF-16 text chosen by the
 * byte-order mark. The writing tests check that saved text keeps its encoding unless that encoding
 * cannot hold a new value. SetValueInText changes a single value while keeping every other byte,
 * and the number tests cover ParseIniInteger, ParseHexDigits and the typed readers. The file tests
 * check that WriteFileAtomically refuses anything that is not a regular file, and that a failed
 * write leaves the old content in place. The helpers ReadAll, WriteAll and Utf16 build the byte
 * fixtures the tests compare against.
 */
#include "common/FileSizeLimit.h"
#include "device/files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file compares equal to "".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // Returns true only when every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Text as UTF-16 with its byte-order mark.
QByteArray Utf16(const QString& text, bool littleEndian = true)
{
    // The mark is FF FE for little-endian and FE FF for big-endian.
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        // Iterating a QString yields UTF-16 code units, so each unit is written as two bytes in
        // the chosen order.
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    }
    return out;
}

} // namespace

TEST(IniFile, ProfileRulesForNamesValuesAndDuplicates)
{
    // Traced from the checks below: a key before any section is dropped, and keys are trimmed of
    // spaces and tabs. MTYPE repeats mType, so the first value wins. "[ FILECOMM ]" is trimmed
    // inside its brackets and matches fileComm, so "late" is ignored. A line starting with ";" is
    // a key, while lines with no '=' or with an empty key are dropped.
    const IniFile ini = IniFile::Parse("stray=1\r\n"
                                       "[fileComm]\r\n"
                                       "  mType =  Zorla308TX \t\r\n"
                                       "MTYPE=second\r\n"
                                       "empty=\r\n"
                                       ";x=not a comment\r\n"
                                       "no equals sign\r\n"
                                       "=novalue\r\n"
                                       "[ FILECOMM ]\r\n"
                                       "late=ignored\r\n"
                                       "[data]\r\n"
                                       "0x00d=A8\r\n");
    EXPECT_EQ(ini.Sections(), QStringList({"fileComm", "data"}));
    // Section and key lookups ignore case.
    EXPECT_EQ(ini.ReadString("FILECOMM", "mtype", "-"), "Zorla308TX");
    EXPECT_EQ(ini.ReadString("fileComm", "empty", "default"), "");
    EXPECT_TRUE(ini.ValueExists("fileComm", "empty"));
    EXPECT_EQ(ini.ReadString("fileComm", ";x", "-"), "not a comment");
    EXPECT_FALSE(ini.ValueExists("fileComm", "late"));
    EXPECT_FALSE(ini.ValueExists("fileComm", "stray"));
    EXPECT_EQ(ini.ReadString("Data", "0x00D", "00"), "A8");
    EXPECT_EQ(ini.ReadString("data", "0x00E", "00"), "00");
    EXPECT_EQ(ini.ReadString("none", "x", "d"), "d");
    // The repeated MTYPE is not listed, and keys appear in file order with their first spelling.
    EXPECT_EQ(ini.ReadSection("fileComm"), QStringList({"mType", "empty", ";x"}));
}

TEST(IniFile, LineEndsAndByteOrderMark)
{
    // LF, lone CR and CRLF line ends all parse. "024" reads as decimal 24 and not as octal.
    for (const QByteArray& text : {QByteArray("[s]\nk=v\nn=024\n"), QByteArray("[s]\rk=v\rn=024"),
                                   QByteArray("\xEF\xBB\xBF[s]\r\nk=v\r\nn=024\r\n")}) {
        const IniFile ini = IniFile::Parse(text);
        EXPECT_EQ(ini.ReadString("s", "k", "-"), "v") << text.toStdString();
        EXPECT_EQ(ini.ReadInteger("s", "n", -1), 24) << text.toStdString();
    }
    // Without a mark the text is in the ANSI code page; with one it is UTF-8.
    EXPECT_EQ(IniFile::Parse("[s]\nk=\xE9\n").ReadString("s", "k", ""), QString(QChar(0xE9)));
    EXPECT_EQ(IniFile::Parse("\xEF\xBB\xBF[s]\nk=\xC3\xA9\n").ReadString("s", "k", ""), QString(QChar(0xE9)));
}

TEST(IniFile, HandEditedTextReadsAsTheProfileApiReadsIt)
{
    // Matching quotes around a value are not part of it.
    const IniFile quoted = IniFile::Parse("[s]\r\n"
                                          "a=\"Zorla308TX\"\r\n"
                                          "b= 'de_DE' \r\n"
                                          "c=\" x \"\r\n"
                                          "d=\"\"\r\n"
                                          "e=\"\r\n"
                                          "f=\"a'\r\n"
                                          "g=a\"b\"\r\n");
    // After trimming, matching quotes of one kind are removed and the spaces inside them are kept.
    // A lone quote, mismatched quotes, or quotes that are not at both ends stay in the value.
    const std::pair<const char*, const char*> values[] = {{"a", "Zorla308TX"}, {"b", "de_DE"}, {"c", " x "}, {"d", ""},
                                                          {"e", "\""},         {"f", "\"a'"},  {"g", "a\"b\""}};
    for (const auto& [key, value] : values)
        EXPECT_EQ(quoted.ReadString("s", key, "-"), value) << key;

    // UTF-16 with a mark, either byte order; a last odd byte is no character.
    const QString text = QString::fromUtf8("[s]\r\nk=\xC3\xA9\xCE\xB1\r\n[t]\nn=024\n");
    // All three inputs must parse the same. The third appends one stray byte to the little-endian
    // text, and that byte is ignored.
    for (const QByteArray& bytes : {Utf16(text), Utf16(text, false), Utf16(text) + '\x01'}) {
        const IniFile ini = IniFile::Parse(bytes);
        EXPECT_EQ(ini.ReadString("s", "k", ""), QString::fromUtf8("\xC3\xA9\xCE\xB1"));
        EXPECT_EQ(ini.ReadInteger("t", "n", -1), 24);
    }
    // Text read as UTF-16 big-endian is written back in the same encoding and byte order.
    EXPECT_EQ(IniFile::Parse(Utf16("[s]\r\nk=1\r\n", false)).ToBytes(), Utf16("[s]\r\nk=1\r\n", false));

    // "[" without "]" makes no section: the lines after it stay in theirs.
    const IniFile broken = IniFile::Parse("[a]\r\nk=1\r\n[broken\r\nm=2\r\n[x=5\r\n");
    // "[broken" opens no section, so m stays in "a", and "[x=5" is read as key "[x".
    EXPECT_EQ(broken.Sections(), QStringList({"a"}));
    EXPECT_EQ(broken.ReadSection("a"), QStringList({"k", "m", "[x"}));
    EXPECT_EQ(broken.ReadInteger("a", "m", -1), 2);
}

TEST(IniFile, TextTheCodePageCannotHoldIsWrittenSoThatItReadsBackTheSame)
{
    // Read as UTF-8: two keys that the code page would both write as "?".
    const QByteArray utf8 = "\xEF\xBB\xBF[s]\r\n\xCE\xB1=1\r\n\xCE\xB2=2\r\n";
    const IniFile ini = IniFile::Parse(utf8);
    EXPECT_EQ(ini.ReadSection("s"), QStringList({QString::fromUtf8("\xCE\xB1"), QString::fromUtf8("\xCE\xB2")}));
    // Text that was read as UTF-8 is written back as UTF-8, byte for byte.
    EXPECT_EQ(ini.ToBytes(), utf8);
    // A mark at the start of a later line is a character of its key, kept as written.
    const QByteArray innerMark = "\xEF\xBB\xBF[s]\r\n\xEF\xBB\xBFk=1\r\n";
    // Only the mark at the very start of the text is treated as an encoding mark.
    EXPECT_EQ(IniFile::Parse(innerMark).ReadSection("s"), QStringList({QChar(0xFEFF) + QString("k")}));
    EXPECT_EQ(IniFile::Parse(innerMark).ToBytes(), innerMark);

    // Read in the code page: stays there while it can hold the text, becomes UTF-8 with its mark when not.
    IniFile ansi = IniFile::Parse("[s]\r\nk=\xE9\r\n");
    EXPECT_EQ(ansi.ToBytes(), "[s]\r\nk=\xE9\r\n");
    ansi.WriteString("s", QString::fromUtf8("\xCE\xB3"), "3");
    // Once a key holds a character the code page lacks, the whole output switches to UTF-8 with a
    // mark, and é is re-encoded as C3 A9.
    EXPECT_EQ(ansi.ToBytes(), "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\r\n\xCE\xB3=3\r\n");
    EXPECT_EQ(IniFile::Parse(ansi.ToBytes()).ReadString("s", QString::fromUtf8("\xCE\xB3"), ""), "3");
}

TEST(IniFile, SettingOneValueKeepsEveryOtherByte)
{
    struct Case
    {
        QByteArray before;
        QByteArray after;
    };
    // From these cases: the first matching key in the first matching section keeps everything up
    // to and including its '=', and only the rest of its line is replaced. A new key goes after
    // the section's last entry, using that line's own line end, or CRLF when that line has none. A
    // new section is appended after a blank line. Both a mark and the UTF-16 encoding are kept,
    // and a trailing odd byte stays at the very end.
    const Case cases[] = {
        // the first key of the first section; comments, stray lines and a repeated section kept
        {"; comment\r\n[Other]\r\nKeep=1\r\nno equals\r\n\r\n[LangSet]\r\n  langname = \"en_US\" \r\nX=1\r\n[LangSet]\r\nLangName=it_IT",
         "; comment\r\n[Other]\r\nKeep=1\r\nno equals\r\n\r\n[LangSet]\r\n  langname =de_DE\r\nX=1\r\n[LangSet]\r\nLangName=it_IT"},
        // a missing key goes after the section's last entry, with that line's own line end
        {"[LangSet]\r\nOther=1\r\n; note\r\n\r\n[LangSet]\r\nLangName=it_IT\r\n",
         "[LangSet]\r\nOther=1\r\nLangName=de_DE\r\n; note\r\n\r\n[LangSet]\r\nLangName=it_IT\r\n"},
        {"[a]\nk=1\n[langset]\n", "[a]\nk=1\n[langset]\nLangName=de_DE\n"},
        {"[LangSet]", "[LangSet]\r\nLangName=de_DE\r\n"},
        // a missing section goes at the end
        {"[a]\r\nk=1", "[a]\r\nk=1\r\n\r\n[LangSet]\r\nLangName=de_DE\r\n"},
        {"[a]\r\nk=1\r\n", "[a]\r\nk=1\r\n\r\n[LangSet]\r\nLangName=de_DE\r\n"},
        {"[LangSet\r\nLangName=en_US\r\n", "[LangSet\r\nLangName=en_US\r\n\r\n[LangSet]\r\nLangName=de_DE\r\n"},
        {"", "[LangSet]\r\nLangName=de_DE\r\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF[LangSet]\r\nLangName=de_DE\r\n"},
        {"\xEF\xBB\xBF[\xCE\xB1]\r\nLangName=en_US\r\n", "\xEF\xBB\xBF[\xCE\xB1]\r\nLangName=en_US\r\n\r\n[LangSet]\r\nLangName=de_DE\r\n"},
        {Utf16("[LangSet]\r\nLangName=en_US\r\nx=\u00E9\r\n", false), Utf16("[LangSet]\r\nLangName=de_DE\r\nx=\u00E9\r\n", false)},
        {Utf16("[a]\r\n") + '\x01', Utf16("[a]\r\n\r\n[LangSet]\r\nLangName=de_DE\r\n") + '\x01'},
    };
    for (const Case& c : cases) {
        // The result is optional, and an empty result means the value could not be written.
        const auto after = IniFile::SetValueInText(c.before, "LangSet", "LangName", "de_DE");
        ASSERT_TRUE(after) << c.before.toStdString();
        EXPECT_EQ(*after, c.after) << c.before.toStdString();
        // Each edited text must also parse back to the new value.
        EXPECT_EQ(IniFile::Parse(*after).ReadString("LangSet", "LangName", ""), "de_DE") << c.before.toStdString();
    }
    // The code page cannot hold the value: nothing is written in its place.
    EXPECT_FALSE(IniFile::SetValueInText("[s]\r\n", "s", "k", QString::fromUtf8("\xCE\xB1")));
}

TEST(IniFile, Numbers)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    // Decimal with an optional sign, or hex with 0x or 0X, and the value must fit a 32-bit signed
    // int, so 2147483648 and 0x80000000 are refused. Spaces, a "$" prefix, trailing characters, a
    // bare sign or a bare "0x" all fail.
    const Case cases[] = {
        {"024", true, 24},      {"0x1F", true, 31},           {"0X1f", true, 31},       {"-5", true, -5},
        {"+7", true, 7},        {"2147483647", true, 2147483647}, {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0}, {"0x80000000", false, 0},  {"99999999999999999999", false, 0},
        {"", false, 0},         {"0x", false, 0},             {"12a", false, 0},        {"1 2", false, 0},
        {"$1F", false, 0},      {"-", false, 0},              {" 5", false, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseIniInteger(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    int value = 0;
    // Digits other than ASCII are refused.
    EXPECT_FALSE(ParseIniInteger(QString::fromUtf8("\xEF\xBC\x91"), value)); // full-width digit

    std::uint64_t hex = 0;
    EXPECT_TRUE(ParseHexDigits("fF", hex));
    EXPECT_EQ(hex, 0xFFu);
    // 21 hex digits overflow 64 bits. The result saturates at UINT64_MAX and the call still
    // succeeds.
    EXPECT_TRUE(ParseHexDigits("100000000000000000000", hex));
    EXPECT_EQ(hex, UINT64_MAX);
    EXPECT_FALSE(ParseHexDigits("", hex));
    // ParseHexDigits takes bare digits only, with no prefix and no sign.
    EXPECT_FALSE(ParseHexDigits("0x1", hex));
    EXPECT_FALSE(ParseHexDigits("-1", hex));

    const IniFile ini = IniFile::Parse("[s]\na=0x10\nb=x\nc=\nt=1\nf=0\n");
    EXPECT_EQ(ini.ReadInteger("s", "a", -1), 16);
    // A value that does not parse, or an empty one, gives the default. ReadBool reads 1 as true
    // and 0 as false, and gives the default when the key is missing.
    EXPECT_EQ(ini.ReadInteger("s", "b", -1), -1);
    EXPECT_EQ(ini.ReadInteger("s", "c", -1), -1);
    EXPECT_TRUE(ini.ReadBool("s", "t", false));
    EXPECT_FALSE(ini.ReadBool("s", "f", true));
    EXPECT_TRUE(ini.ReadBool("s", "missing", true));
}

TEST(IniFile, WritesCrLfAndReadsBackTheSameText)
{
    IniFile ini;
    ini.WriteString("LangSet", "LangName", " de_DE ");
    ini.WriteInteger("Other", "n", -3);
    // The key's first spelling, "LangName" in "LangSet", is kept while its value is replaced.
    ini.WriteString("langset", "LANGNAME", "fr_FR"); // replaces, keeps the first spelling
    // Sections are separated by a blank line, and every line ends in CRLF.
    const QByteArray expected = "[LangSet]\r\nLangName=fr_FR\r\n\r\n[Other]\r\nn=-3\r\n";
    EXPECT_EQ(ini.ToBytes(), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("Comset.inc");
    QString error;
    ASSERT_TRUE(ini.SaveToFile(path, &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Comset.inc"})); // no temporary left

    IniFile back;
    ASSERT_TRUE(back.LoadFromFile(path, &error));
    // Loading the saved file and writing it out again gives the same bytes.
    EXPECT_EQ(back.ToBytes(), expected);

    // Deleting and erasing ignore case. Other keeps its header after its only key is removed, and
    // the blank line before it goes with the erased section.
    back.DeleteKey("other", "N");
    back.EraseSection("LANGSET");
    EXPECT_EQ(back.ToBytes(), "[Other]\r\n");
}

TEST(IniFile, SaveFailureIsReported)
{
    QTemporaryDir dir;
    QString error;
    IniFile ini;
    ini.WriteString("s", "k", "v");
    // A save into a directory that does not exist fails and fills in the error text.
    EXPECT_FALSE(ini.SaveToFile(dir.filePath("missing/folder/x.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFile, SaveLeavesWhatIsNotARegularFileAlone)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    const QString linkToFifo = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    // A FIFO, a directory and a link to a FIFO are all refused with the same message, and the
    // checks below confirm that each is left as it was.
    for (const QString& path : {fifo, folder, linkToFifo}) {
        QString error;
        EXPECT_FALSE(WriteFileAtomically(path, "[s]\r\n", &error)) << path.toStdString();
        EXPECT_TRUE(error.contains("not a regular file")) << error.toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(linkToFifo).symLinkTarget(), fifo);

    // Through a link to a regular file, the file it points to is written; the link stays.
    const QString file = dir.filePath("file.ini");
    const QString link = dir.filePath("file-link.ini");
    ASSERT_TRUE(WriteAll(file, "old"));
    ASSERT_TRUE(QFile::link(file, link));
    // Through a link to a regular file, the write succeeds.
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(file), "new");
}

TEST(IniFile, AWriteThatRunsOutOfSpaceKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    const QByteArray old = "[s]\r\nk=old\r\n";
    const QByteArray data = "[s]\r\n" + QByteArray(5000, 'k') + "=v\r\n";
    // Both a limit of 0 bytes and a limit of 1000 bytes are smaller than the data of more than
    // 5000 bytes, so the write must fail.
    for (rlim_t limit : {rlim_t(0), rlim_t(1000)}) {
        ASSERT_TRUE(WriteAll(path, old));
        EXPECT_TRUE(RunWithFileSizeLimit(limit, [&] {
            QString error;
            // The write must fail and its error must name the file.
            return !WriteFileAtomically(path, data, &error) && error.contains("x.ini");
        })) << limit;
        EXPECT_EQ(ReadAll(path), old) << limit;
        // Besides the old content, no temporary file remains in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"x.ini"}));
    }
    // Within the limit the same write succeeds.
    EXPECT_TRUE(RunWithFileSizeLimit(1000, [&] { return WriteFileAtomically(path, data.left(900)); }));
    EXPECT_EQ(ReadAll(path), data.left(900));
}

TEST(IniFile, ReadsOnlyRegularFilesUpToOneMebibyte)
{
    QTemporaryDir dir;
    QString error;
    IniFile ini = IniFile::Parse("[s]\nk=v\n");

    // A directory, a FIFO (must not block), a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dir.ini"));
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A directory, a FIFO and a missing file each fail with an error text.
    for (const QString& path : {dir.filePath("dir.ini"), fifo, dir.filePath("missing.ini")}) {
        error.clear();
        EXPECT_FALSE(ini.LoadFromFile(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // A failed load also empties what was loaded before: ini had section s.
        EXPECT_TRUE(ini.Sections().isEmpty());
    }

    const QByteArray line = "[s]\r\nk=v\r\n";
    // The file is padded with spaces to exactly MaxFileSize bytes; this size loads, and one more
    // byte does not.
    QByteArray big = line + QByteArray(IniFile::MaxFileSize - line.size(), ' ');
    const QString exact = dir.filePath("exact.ini");
    ASSERT_TRUE(WriteAll(exact, big));
    EXPECT_TRUE(ini.LoadFromFile(exact, &error));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "v");
    const QString over = dir.filePath("over.ini");
    ASSERT_TRUE(WriteAll(over, big + ' '));
    EXPECT_FALSE(ini.LoadFromFile(over, &error));
}
