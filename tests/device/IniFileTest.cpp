#include "device/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

TEST(IniFile, ProfileRulesForNamesValuesAndDuplicates)
{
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
    EXPECT_EQ(ini.ReadString("FILECOMM", "mtype", "-"), "Zorla308TX");
    EXPECT_EQ(ini.ReadString("fileComm", "empty", "default"), "");
    EXPECT_TRUE(ini.ValueExists("fileComm", "empty"));
    EXPECT_EQ(ini.ReadString("fileComm", ";x", "-"), "not a comment");
    EXPECT_FALSE(ini.ValueExists("fileComm", "late"));
    EXPECT_FALSE(ini.ValueExists("fileComm", "stray"));
    EXPECT_EQ(ini.ReadString("Data", "0x00D", "00"), "A8");
    EXPECT_EQ(ini.ReadString("data", "0x00E", "00"), "00");
    EXPECT_EQ(ini.ReadString("none", "x", "d"), "d");
    EXPECT_EQ(ini.ReadSection("fileComm"), QStringList({"mType", "empty", ";x"}));
}

TEST(IniFile, LineEndsAndByteOrderMark)
{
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

TEST(IniFile, Numbers)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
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
    EXPECT_FALSE(ParseIniInteger(QString::fromUtf8("\xEF\xBC\x91"), value)); // full-width digit

    std::uint64_t hex = 0;
    EXPECT_TRUE(ParseHexDigits("fF", hex));
    EXPECT_EQ(hex, 0xFFu);
    EXPECT_TRUE(ParseHexDigits("100000000000000000000", hex));
    EXPECT_EQ(hex, UINT64_MAX);
    EXPECT_FALSE(ParseHexDigits("", hex));
    EXPECT_FALSE(ParseHexDigits("0x1", hex));
    EXPECT_FALSE(ParseHexDigits("-1", hex));

    const IniFile ini = IniFile::Parse("[s]\na=0x10\nb=x\nc=\nt=1\nf=0\n");
    EXPECT_EQ(ini.ReadInteger("s", "a", -1), 16);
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
    ini.WriteString("langset", "LANGNAME", "fr_FR"); // replaces, keeps the first spelling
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
    EXPECT_EQ(back.ToBytes(), expected);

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
    EXPECT_FALSE(ini.SaveToFile(dir.filePath("missing/folder/x.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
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
    for (const QString& path : {dir.filePath("dir.ini"), fifo, dir.filePath("missing.ini")}) {
        error.clear();
        EXPECT_FALSE(ini.LoadFromFile(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(ini.Sections().isEmpty());
    }

    const QByteArray line = "[s]\r\nk=v\r\n";
    QByteArray big = line + QByteArray(IniFile::MaxFileSize - line.size(), ' ');
    const QString exact = dir.filePath("exact.ini");
    ASSERT_TRUE(WriteAll(exact, big));
    EXPECT_TRUE(ini.LoadFromFile(exact, &error));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "v");
    const QString over = dir.filePath("over.ini");
    ASSERT_TRUE(WriteAll(over, big + ' '));
    EXPECT_FALSE(ini.LoadFromFile(over, &error));
}
