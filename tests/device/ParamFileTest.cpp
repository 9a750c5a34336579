/*
 * These tests cover reading and writing of .ini parameter files that hold an EEPROM image, either
 * 512 bytes of a 24LC04 or 64 words of a 93LC46. Files are read through the single shared reader
 * Z3hIniFile and written through SaveParamFile and ParamFileText. Each test starts from a fixed
 * clock and a reset reader, and builds its inputs by text replacement on two fixture files. The
 * tests check several things: whether a file loads, its error text, that a refused file leaves the
 * reader cleared, the device-type (EEID) check, and that writing then reading gives back the same
 * bytes.
 */
#include "common/FileSizeLimit.h"
#include "device/files/Clock.h"
#include "device/text/Format.h"
#include "device/files/TZ3hFileLibsUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sys/stat.h>

namespace {

// The trailing slash lets fixture names be appended directly.
const QString DataDir = QStringLiteral(ZORLA_TEST_DATA "/paramfiles/");

// The images the two fixtures hold.
TEeprom24lc04 Fixture24()
{
    // Byte i is the low 8 bits of i*37+11; for example, i=7 gives 270, stored as 0x0E.
    TEeprom24lc04 img{};
    for (int i = 0; i < 512; ++i)
        img[i] = std::uint8_t(i * 37 + 11);
    // Byte 9 is the high half and byte 13 the low half of the device-type word; here that gives
    // 0x08A8, the EEID checked after loading the 308 file.
    img[9] = 0x08;
    img[13] = 0xA8;
    return img;
}

TEeprom93lc46 Fixture93()
{
    // Word i is the low 16 bits of i*0x1357+0x2468; for example, i=1 gives 0x37BF.
    TEeprom93lc46 img{};
    for (int i = 0; i < 64; ++i)
        img[i] = std::uint16_t(i * 0x1357 + 0x2468);
    // Word 4 is 0x71C4 before this step and 0x71AA after it; word 6 goes from 0x988A to 0x98AA.
    // These are the values the receiver cases below edit.
    img[4] = (img[4] & 0xFF00) | 0xAA;
    img[6] = (img[6] & 0xFF00) | 0xAA;
    return img;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so a missing fixture fails the
    // comparison instead of stopping the run.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ParamFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The writer stamps a date line, so the clock is pinned for the fixture texts to match.
        // The previous clock is kept for TearDown.
        m_oldClock = SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
        // Z3hIniFile is shared by every test; resetting it on both ends keeps one test's loaded
        // image from showing up in the next.
        Z3hIniFile.Reset();
    }
    void TearDown() override
    {
        SetClock(m_oldClock);
        Z3hIniFile.Reset();
    }

    // A failed open is reported as a test failure, but the path is still returned, so the load
    // that follows fails with its own message.
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Loads text as a file of the given name.
    bool Load(const QByteArray& text, const QString& name = QStringLiteral("p.ini"))
    {
        return Z3hIniFile.Load4file(Write(name, text));
    }

    // The temporary folder, with every file the test wrote, is removed when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
    ClockFn m_oldClock;
};

QByteArray Replace(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    // Fails the test when the text to replace is absent, so a fixture edit shows up here instead
    // of the case silently testing the unchanged file. Every occurrence is replaced.
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

} // namespace

TEST_F(ParamFile, GoodFilesLoadByteForByte)
{
    ASSERT_TRUE(Z3hIniFile.Load4file(DataDir + "zorla308tx.ini")) << Z3hIniFile.ErrMsg.toStdString();
    EXPECT_EQ(Z3hIniFile.Buf24, Fixture24());
    EXPECT_EQ(Z3hIniFile.EEID, 0x08A8);
    EXPECT_EQ(Z3hIniFile.txrx, 1);
    EXPECT_EQ(Z3hIniFile.MyTypeStr, "ZORLA308TX");
    // For this file the model row is 2, the side is 1 (transmitter) and the selector number is 3.
    EXPECT_EQ(Z3hIniFile.GetSelectorsSelAxx(), 2);
    EXPECT_EQ(Z3hIniFile.GetRxTX(), 1);
    EXPECT_EQ(Z3hIniFile.GetSlectNum(), 3);
    EXPECT_TRUE(Z3hIniFile.Check_EEID());
    EXPECT_TRUE(Z3hIniFile.ErrMsg.isEmpty());

    ASSERT_TRUE(Z3hIniFile.Load4file(DataDir + "zorlavantorx.ini")) << Z3hIniFile.ErrMsg.toStdString();
    EXPECT_EQ(Z3hIniFile.Buf93, Fixture93());
    EXPECT_EQ(Z3hIniFile.Buf24, TEeprom24lc04{}); // the earlier file is gone
    EXPECT_EQ(Z3hIniFile.EEID, 0xAAAA);
    EXPECT_EQ(Z3hIniFile.GetSelectorsSelAxx(), 4);
    EXPECT_EQ(Z3hIniFile.GetRxTX(), 0);
    EXPECT_EQ(Z3hIniFile.GetSlectNum(), 12);
    EXPECT_TRUE(Z3hIniFile.Check_EEID());

    // The writer gives exactly the fixtures' text.
    EXPECT_EQ(ParamFileText(308, true, Fixture24(), QDate(2024, 3, 5)), ReadAll(DataDir + "zorla308tx.ini"));
    // ParamFileText takes the model number, the side (true for transmitter), the image and the
    // date, and must reproduce each fixture byte for byte, line ends included.
    EXPECT_EQ(ParamFileText(706, false, Fixture93(), QDate(2024, 3, 5)), ReadAll(DataDir + "zorlavantorx.ini"));
}

TEST_F(ParamFile, ModelSideAndDeviceTypeChecks)
{
    const QByteArray tx = ReadAll(DataDir + "zorla308tx.ini");
    const QByteArray rx = ReadAll(DataDir + "zorlavantorx.ini");
    // loads is the expected Load result; eeidOk is the expected Check_EEID result after that load.
    struct Case
    {
        const char* what;
        QByteArray text;
        bool loads;
        bool eeidOk;
    };
    // The "308 word in a 307 file" case shows the two checks differ: 0x08A8 is a device-type word
    // the loader accepts, so the file loads, but Check_EEID then fails because it is not a 307
    // word.
    const Case cases[] = {
        {"mType in lower case with a blank", Replace(tx, "mType=Zorla308TX", "mType=zorla308tx "), true, true},
        {"TX type, txrx 0", Replace(tx, "txrx=1", "txrx=0"), false, false},
        {"RX type, txrx 1", Replace(rx, "txrx=0", "txrx=1"), false, false},
        {"txrx missing", Replace(tx, "txrx=1\r\n", ""), false, false},
        {"txrx 2", Replace(tx, "txrx=1", "txrx=2"), false, false},
        {"mType missing", Replace(tx, "mType=Zorla308TX\r\n", ""), false, false},
        {"unknown model", Replace(tx, "mType=Zorla308TX", "mType=Zorla309TX"), false, false},
        {"receiver of a transmitter-only model", Replace(Replace(rx, "ZorlaVantoRX", "Zorla1700RX"), "e_rom_Vantorx", "e_rom_1700rx"), false, false},
        {"rom missing", Replace(tx, "rom=24\r\n", ""), false, false},
        {"rom 25", Replace(tx, "rom=24", "rom=25"), false, false},
        {"data section of another model", Replace(tx, "[e_rom_308tx]", "[e_rom_307tx]"), false, false},
        {"model byte missing", Replace(tx, "0x00D=A8\r\n", ""), false, false},
        {"unknown device type", Replace(tx, "0x009=08", "0x009=09"), false, false},
        {"a 308 word in a 307 file: loads, wrong EEID",
         Replace(Replace(tx, "Zorla308TX", "Zorla307TX"), "e_rom_308tx", "e_rom_307tx"), true, false},
        {"a Kovra word in a 304 file: loads, wrong EEID",
         Replace(Replace(Replace(Replace(tx, "Zorla308TX", "Zorla304TX"), "e_rom_308tx", "e_rom_304tx"), "0x009=08", "0x009=04"),
                 "0x00D=A8", "0x00D=05"), true, false},
        {"Vanto EN13849",
         Replace(Replace(Replace(Replace(tx, "Zorla308TX", "ZorlaVantoTX"), "e_rom_308tx", "e_rom_Vantotx"), "0x009=08", "0x009=07"),
                 "0x00D=A8", "0x00D=A6"), true, true},
        {"receiver words 4 and 6 as 00AA", Replace(Replace(rx, "0x004=71AA", "0x004=00AA"), "0x006=98AA", "0x006=AA"), true, true},
        {"receiver word 6 not AA", Replace(rx, "0x006=98AA", "0x006=98AB"), false, false},
        {"receiver EEID in a transmitter-type 93 file", Replace(Replace(rx, "ZorlaVantoRX", "ZorlaVantoTX"), "txrx=0", "txrx=1"), false, false},
        {"lower-case names", Replace(Replace(Replace(tx, "[fileComm]", "[FILECOMM]"), "[e_rom_308tx]", "[E_ROM_308TX]"), "0x00D=A8", "0x00d=A8"), true, true},
        {"LF line ends", QByteArray(tx).replace("\r\n", "\n"), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.text), c.loads) << c.what << ": " << Z3hIniFile.ErrMsg.toStdString();
        EXPECT_EQ(Z3hIniFile.ErrMsg.isEmpty(), c.loads) << c.what;
        EXPECT_EQ(Z3hIniFile.Check_EEID(), c.eeidOk) << c.what;
        // A refused file leaves the reader cleared, not half-filled: EEID 0, txrx -1 and both
        // images zero.
        if (!c.loads) {
            EXPECT_EQ(Z3hIniFile.EEID, 0) << c.what;
            EXPECT_EQ(Z3hIniFile.txrx, -1) << c.what;
            EXPECT_EQ(Z3hIniFile.Buf24, TEeprom24lc04{}) << c.what;
            EXPECT_EQ(Z3hIniFile.Buf93, TEeprom93lc46{}) << c.what;
        }
    }
    // The type text is kept trimmed and in upper case: "zorla308tx " becomes "ZORLA308TX".
    ASSERT_TRUE(Load(cases[0].text));
    EXPECT_EQ(Z3hIniFile.MyTypeStr, "ZORLA308TX");
}

TEST_F(ParamFile, CellValues)
{
    const QByteArray tx = ReadAll(DataDir + "zorla308tx.ini");
    const QByteArray rx = ReadAll(DataDir + "zorlavantorx.ini");

    // A value that does not fit its cell refuses the whole file.
    for (const QByteArray& text : {Replace(tx, "0x1FF=E6", "0x1FF=100"), Replace(tx, "0x000=0B", "0x000=FFFFFFFF"),
                                   Replace(tx, "0x000=0B", "0x000=123456789ABCDEF0123"), Replace(tx, "0x009=08", "0x009=108"),
                                   Replace(rx, "0x03F=E6D1", "0x03F=10000")}) {
        // Each text has one value too wide for its cell: 0x100 or 0x108 in a byte, eight or more
        // hex digits, or 0x10000 in a 16-bit word.
        EXPECT_FALSE(Load(text));
        EXPECT_FALSE(Z3hIniFile.ErrMsg.isEmpty());
        EXPECT_EQ(Z3hIniFile.Buf24, TEeprom24lc04{});
        EXPECT_EQ(Z3hIniFile.Buf93, TEeprom93lc46{});
    }
    // ErrMsg comes from the last text, the 93LC46 one, and names the refused value.
    EXPECT_TRUE(Z3hIniFile.ErrMsg.contains("10000")) << Z3hIniFile.ErrMsg.toStdString();

    // Missing keys and text that is no hex number read as 0; the first of two equal keys wins; values are
    // trimmed; hex text with "$" and values in quotes read as the number.
    struct Cell
    {
        // from and to are a text replacement; address is the byte that replacement changes, and
        // value is what the reader must then hold there.
        const char* from;
        const char* to;
        int address;
        std::uint8_t value;
    };
    // Traces: "0x010x=" renames the key, so 0x010 is missing and reads 0. "0x013= 5a " comes
    // before the original key, wins and is trimmed to 0x5A. "0x014=0x1" reads 0. "$1f" reads 0x1F,
    // "'2C'" reads 0x2C, and "$" alone or "1$F" read 0.
    const Cell cells[] = {
        {"0x010=", "0x010x=", 0x10, 0},
        {"0x011=80", "0x011=zz", 0x11, 0},
        {"0x012=A5", "0x012=", 0x12, 0},
        {"0x013=CA", "0x013= 5a \r\n0x013=CA", 0x13, 0x5A},
        {"0x014=EF", "0x014=0x1", 0x14, 0},
        {"0x015=", "0x015=$1f\r\n0x015=", 0x15, 0x1F},
        {"0x016=", "0x016='2C'\r\n0x016=", 0x16, 0x2C},
        {"0x017=", "0x017=$\r\n0x017=", 0x17, 0},
        {"0x018=", "0x018=1$F\r\n0x018=", 0x18, 0},
    };
    // Every other byte must keep its fixture value, so only the replaced cells are overridden.
    TEeprom24lc04 expected = Fixture24();
    QByteArray text = tx;
    for (const Cell& c : cells) {
        text = Replace(text, c.from, c.to);
        expected[size_t(c.address)] = c.value;
    }
    ASSERT_TRUE(Load(text)) << Z3hIniFile.ErrMsg.toStdString();
    EXPECT_EQ(Z3hIniFile.Buf24, expected);
}

TEST_F(ParamFile, HandEditedFilesLoadAsWritten)
{
    const QByteArray tx = ReadAll(DataDir + "zorla308tx.ini");
    QByteArray text = Replace(tx, "mType=Zorla308TX", "mType=\"Zorla308TX\"");
    // The line "[note: from board 7" has no closing bracket; the rest of the data section must
    // still load, since the whole image matches.
    text = Replace(text, "0x100=", "[note: from board 7\r\n0x100=");
    ASSERT_TRUE(Load(text)) << Z3hIniFile.ErrMsg.toStdString();
    EXPECT_EQ(Z3hIniFile.Buf24, Fixture24());

    // Saved as UTF-16 (either byte order), with its mark.
    for (bool le : {true, false}) {
        // The fixture text is ASCII, so each byte becomes one UTF-16 code unit: the byte followed
        // by a zero for little-endian, the reverse for big-endian, after the byte-order mark.
        QByteArray utf16 = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (char c : tx) {
            utf16 += le ? c : '\0';
            utf16 += le ? '\0' : c;
        }
        ASSERT_TRUE(Load(utf16)) << Z3hIniFile.ErrMsg.toStdString();
        EXPECT_EQ(Z3hIniFile.Buf24, Fixture24());
    }
}

TEST_F(ParamFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    const QString path = m_dir.filePath("kept.ini");
    const QByteArray old = ReadAll(DataDir + "zorla308tx.ini");
    // Saving under a file-size limit of 0 or 1000 bytes; the lambda is true only when the save
    // reports failure and gives a message, and the old file must come through unchanged.
    for (rlim_t limit : {rlim_t(0), rlim_t(1000)}) {
        Write("kept.ini", old);
        EXPECT_TRUE(RunWithFileSizeLimit(limit, [&] {
            QString error;
            return !SaveParamFile(path, 308, true, TEeprom24lc04{}, &error) && !error.isEmpty();
        })) << limit;
        EXPECT_EQ(ReadAll(path), old) << limit;
    }

    // Over something that is not a file: refused, left alone.
    const QString fifo = m_dir.filePath("fifo.ini");
    // A named pipe stands where the file would go; the save must refuse it, and the path must
    // still not be a regular file afterwards.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(SaveParamFile(fifo, 308, true, Fixture24(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(ParamFile, OnlyRegularIniFiles)
{
    const QByteArray tx = ReadAll(DataDir + "zorla308tx.ini");
    // The .ini extension is accepted in any letter case.
    EXPECT_TRUE(Load(tx, "mixed.InI"));
    EXPECT_FALSE(Load(tx, "valid.txt"));
    EXPECT_FALSE(Z3hIniFile.ErrMsg.isEmpty());
    EXPECT_FALSE(Load(tx, "noextension"));
    EXPECT_FALSE(Z3hIniFile.Load4file(m_dir.filePath("missing.ini")));

    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    EXPECT_FALSE(Z3hIniFile.Load4file(m_dir.filePath("folder.ini")));
    EXPECT_FALSE(Z3hIniFile.ErrMsg.isEmpty());
    const QString fifo = m_dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(Z3hIniFile.Load4file(fifo));
    EXPECT_FALSE(Z3hIniFile.ErrMsg.isEmpty());

    // Padding by IniFile::MaxFileSize blanks pushes the file over the reader's size limit.
    EXPECT_FALSE(Load(tx + QByteArray(IniFile::MaxFileSize, ' ')));
}

TEST_F(ParamFile, WriteThenReadEveryModelAndSide)
{
    struct Case
    {
        int model;
        bool isTx;
        std::uint16_t eeid;
        int selectNum;
    };
    // One case per model and side; each receiver expects 0xAAAA.
    const Case cases[] = {{304, true, 0x04B4, 7},  {304, false, 0xAAAA, 8},  {307, true, 0x0707, 9},   {307, false, 0xAAAA, 10},
                          {308, true, 0x0808, 3},  {308, false, 0xAAAA, 4},  {312, true, 0x12A2, 5},   {312, false, 0xAAAA, 6},
                          {706, true, 0x0706, 11}, {706, false, 0xAAAA, 12}, {405, true, 0x04A5, 13}, {1700, true, 0x0A01, 14}};
    for (const Case& c : cases) {
        const int row = ParamFileModelRow(c.model);
        ASSERT_GE(row, 0);
        // The model's TxRom or RxRom entry picks the chip: 24 means the 24LC04 image, anything
        // else the 93LC46.
        const bool is24 = (c.isTx ? ParamFileModel(row).TxRom : ParamFileModel(row).RxRom) == 24;
        const QString path = m_dir.filePath(QStringLiteral("m%1%2.ini").arg(c.model).arg(c.isTx));
        QString error;
        TEeprom24lc04 img24 = Fixture24();
        TEeprom93lc46 img93 = Fixture93();
        if (is24) {
            // On a 24LC04 the word is written to bytes 9 and 13, high byte first, so it can be
            // read back as the EEID.
            img24[9] = std::uint8_t(c.eeid >> 8);
            img24[13] = std::uint8_t(c.eeid);
            ASSERT_TRUE(SaveParamFile(path, c.model, c.isTx, img24, &error)) << error.toStdString();
            // An image of the other chip type is refused for the same model and side.
            EXPECT_FALSE(SaveParamFile(path, c.model, c.isTx, img93, &error)); // the other chip
        } else {
            ASSERT_TRUE(SaveParamFile(path, c.model, c.isTx, img93, &error)) << error.toStdString();
            EXPECT_FALSE(SaveParamFile(path, c.model, c.isTx, img24, &error));
        }
        const QByteArray text = ReadAll(path);
        ASSERT_TRUE(Z3hIniFile.Load4file(path)) << c.model << ": " << Z3hIniFile.ErrMsg.toStdString();
        EXPECT_TRUE(Z3hIniFile.Check_EEID()) << c.model;
        EXPECT_EQ(Z3hIniFile.EEID, c.eeid);
        EXPECT_EQ(Z3hIniFile.GetSlectNum(), c.selectNum);
        EXPECT_EQ(Z3hIniFile.GetSelectorsSelAxx(), row);
        // One line per cell (512 or 64) plus 9 other lines.
        EXPECT_EQ(text.count("\r\n"), (is24 ? 512 : 64) + 9);
        EXPECT_TRUE(text.contains(c.isTx ? "\r\ntxrx=1\r\n" : "\r\ntxrx=0\r\n"));
        EXPECT_TRUE(text.contains("\r\nWDate= 2024-03-05\r\n"));
        if (is24) {
            EXPECT_EQ(Z3hIniFile.Buf24, img24);
            EXPECT_TRUE(text.contains(c.isTx ? "\r\nmCode=8B\r\n" : "\r\nmCode=00\r\n"));
            ASSERT_TRUE(SaveParamFile(path, c.model, c.isTx, Z3hIniFile.Buf24, &error));
        } else {
            EXPECT_EQ(Z3hIniFile.Buf93, img93);
            ASSERT_TRUE(SaveParamFile(path, c.model, c.isTx, Z3hIniFile.Buf93, &error));
        }
        // Saving the image that was just read gives back the same bytes as the first save.
        EXPECT_EQ(ReadAll(path), text) << c.model;
    }
    // Twelve cases with twelve different names: any other file would be left over from a save.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 12); // no temporaries left behind
}

TEST_F(ParamFile, WriterRefusals)
{
    QString error;
    const TEeprom24lc04 img{};
    // Model 1700 has no receiver, and model 999 is not known.
    EXPECT_FALSE(SaveParamFile(m_dir.filePath("a.ini"), 1700, false, img, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SaveParamFile(m_dir.filePath("a.ini"), 999, true, img, &error));
    // ParamFileText gives empty text for a side the model does not have.
    EXPECT_TRUE(ParamFileText(405, false, img, QDate(2024, 1, 1)).isEmpty());
    error.clear();
    EXPECT_FALSE(SaveParamFile(m_dir.filePath("no/such/folder/a.ini"), 308, true, img, &error));
    EXPECT_FALSE(error.isEmpty());
    // None of the refused saves may leave a.ini behind.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("a.ini")));
}

TEST_F(ParamFile, ReaderQueriesByTypeText)
{
    struct Case
    {
        const char* type;
        int row;
        int side;
        int selectNum;
    };
    // An unknown type, or one with no side such as "ZORLA308", gives row 255, selector 0 and side
    // -1 when no side can be told. 1700 and Kovra receivers get row 255 while keeping side 0.
    const Case cases[] = {{"ZORLA304TX", 0, 1, 7},  {"ZORLA304RX", 0, 0, 8},   {"ZORLAVANTORX", 4, 0, 12},
                          {"ZORLA1700TX", 5, 1, 14}, {"ZORLA1700RX", 255, 0, 0}, {"KOVRA304TX", 6, 1, 13},
                          {"KOVRA304RX", 255, 0, 0}, {"ZORLA308", 255, -1, 0},   {"", 255, -1, 0}};
    for (const Case& c : cases) {
        Z3hIniFile.MyTypeStr = c.type;
        EXPECT_EQ(Z3hIniFile.GetSelectorsSelAxx(), c.row) << c.type;
        EXPECT_EQ(Z3hIniFile.GetRxTX(), c.side) << c.type;
        EXPECT_EQ(Z3hIniFile.GetSlectNum(), c.selectNum) << c.type;
    }
    // The Zorla312 receiver keeps its device type in the 24LC04 image.
    Z3hIniFile.MyTypeStr = "ZORLA312RX";
    // The EEID and the 93LC46 words 4 and 6 are already right, yet the check fails until the
    // 24LC04 bytes 9 and 13 hold 0xAA.
    Z3hIniFile.EEID = 0xAAAA;
    Z3hIniFile.Buf93[4] = Z3hIniFile.Buf93[6] = 0xAA;
    EXPECT_FALSE(Z3hIniFile.Check_EEID());
    Z3hIniFile.Buf24[9] = Z3hIniFile.Buf24[13] = 0xAA;
    EXPECT_TRUE(Z3hIniFile.Check_EEID());
}

// Every device-type word against the reader's pair rule and each type's own words.
TEST_F(ParamFile, DeviceTypeWordTables)
{
    // The words, as bytes 9 and 13, that the loader accepts as a device type in any 24LC04 file.
    const std::set<int> pairs = {0x0404, 0x0405, 0x04A4, 0x04A5, 0x04B4, 0x04B5, 0x0706, 0x0707, 0x07A6, 0x07A7,
                                 0x07B6, 0x07B7, 0x0808, 0x08A8, 0x08B8, 0x0A01, 0x1212, 0x12A2, 0x12B2, 0xAAAA};
    const std::map<QString, std::set<int>> ownWords = {
        {"ZORLA304TX", {0x0404, 0x04A4, 0x04B4}}, {"ZORLA307TX", {0x0707, 0x07A7, 0x07B7}},
        {"ZORLA308TX", {0x0808, 0x08A8, 0x08B8}}, {"ZORLA312TX", {0x1212, 0x12A2, 0x12B2}},
        {"ZORLAVANTOTX", {0x0706, 0x07A6, 0x07B6}}, {"ZORLA1700TX", {0x0A01}},
        {"KOVRA304TX", {0x0405, 0x04A5, 0x04B5}}};
    const std::set<QString> receivers93 = {"ZORLA304RX", "ZORLA307RX", "ZORLA308RX", "ZORLAVANTORX"};
    const QString types[] = {"ZORLA304TX", "ZORLA304RX", "ZORLA307TX", "ZORLA307RX", "ZORLA308TX",
                             "ZORLA308RX", "ZORLA312TX", "ZORLA312RX", "ZORLAVANTOTX", "ZORLAVANTORX",
                             "ZORLA1700TX", "ZORLA1700RX", "KOVRA304TX", "KOVRA304RX"};
    // Eleven high bytes times every low byte; each word goes into a minimal in-memory 308
    // transmitter file, which must load only when the word is in pairs.
    for (int family : {0x00, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0A, 0x12, 0xA4, 0xAA, 0xFF})
        for (int modelByte = 0; modelByte < 256; ++modelByte) {
            const int word = family << 8 | modelByte;
            IniFile ini;
            ini.WriteString("fileComm", "mType", "Zorla308TX");
            ini.WriteString("fileComm", "txrx", "1");
            ini.WriteString("fileComm", "rom", "24");
            // Two lower-case hex digits; for example, family 0x0A is written as "0a".
            ini.WriteString("e_rom_308tx", "0x009", Format("%2.2x", {family}));
            ini.WriteString("e_rom_308tx", "0x00D", Format("%2.2x", {modelByte}));
            EXPECT_EQ(Z3hIniFile.LoadFromIni(ini, "t.ini"), pairs.count(word) == 1) << word;

            // For every type the word is tried twice: in the 24LC04 bytes, where a transmitter's
            // own words or the 312 receiver's 0xAAAA pass, and in 93LC46 words 4 and 6, where only
            // the four listed receivers pass, and only with 0xAAAA.
            for (const QString& type : types) {
                Z3hIniFile.Reset();
                Z3hIniFile.MyTypeStr = type;
                Z3hIniFile.EEID = std::uint16_t(word);
                Z3hIniFile.Buf24[9] = std::uint8_t(family);
                Z3hIniFile.Buf24[13] = std::uint8_t(modelByte);
                const auto own = ownWords.find(type);
                const bool tx = own != ownWords.end() && own->second.count(word) == 1;
                const bool rx312 = type == "ZORLA312RX" && word == 0xAAAA;
                EXPECT_EQ(Z3hIniFile.Check_EEID(), tx || rx312) << type.toStdString() << " " << word;
                // Cleared so the second check cannot pass on the 24LC04 bytes.
                Z3hIniFile.Buf24.fill(0);
                Z3hIniFile.Buf93[4] = std::uint16_t(family);
                Z3hIniFile.Buf93[6] = std::uint16_t(modelByte);
                EXPECT_EQ(Z3hIniFile.Check_EEID(), receivers93.count(type) == 1 && word == 0xAAAA)
                    << type.toStdString() << " " << word;
            }
        }
}
