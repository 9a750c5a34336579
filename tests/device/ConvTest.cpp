/*
 * Checks the text and number conversions used by the device screens. It covers hex, BCD and binary
 * texts and parsers, date texts and their BCD stores, the CP1252 byte and word arrays, the
 * table-widget row helpers and the key filters on an edit. Each test calls free functions directly
 * and compares the results against literal values, including the error cases that throw RangeError
 * or raise an error message. The bookkeeping test resets the global group-id state before and
 * after, because IDChangeCount is shared.
 */
#include "common/ErrorMessageCheck.h"
#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(ConvHex, TextsAndParsers)
{
    EXPECT_EQ(ByteToHexText(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    struct {
        quint8 b;
        const char* bcd;
    } bcd[] = {{0x4A, "40"}, {0x4B, "40"}, {0xFF, "00"}, {0x29, "29"}, {0xA9, "09"}};
    for (const auto& c : bcd)
        EXPECT_EQ(ByteToBcdText(c.b), c.bcd) << int(c.b);

    struct {
        const char* text;
        int value;
    } hex[] = {{" 1f ", 31}, {"$1F", 31}, {"1$F", 0}, {"", 0}, {"$", 0}, {"zz", 0}, {"0x1F", 0},
               {"FFFFFFFF", -1}, {"000000001F", 31}, {"100000000", 0}, {"\t7F\0", 127}};
    for (const auto& c : hex)
        EXPECT_EQ(HexTextToInt(c.text), c.value) << c.text;

    const quint8 two[] = {0x12, 0x34, 0xFF, 0xFF, 0xFF};
    // The second argument is the last index read, starting from byte 0. Index 1 gives the digits
    // 1234, index 4 gives ten digits, and index 5 lies past the array.
    EXPECT_EQ(BytesToHexInt(two, 1, -7), 0x1234);
    EXPECT_EQ(BytesToHexInt(two, 4, -7), -7); // ten digits do not fit
    EXPECT_THROW(BytesToHexInt(two, 5, 0), RangeError);
    // HexDigitsOnly uppercases hex digits and turns every other character into 0, so "1g-f"
    // becomes "100F".
    EXPECT_EQ(HexDigitsOnly("1g-f"), "100F");
    EXPECT_EQ(HexDigitsOnly(QString::fromUtf16(u"a\u00DF\uFB00b")), "A00B"); // a digit for each character
    // Both word helpers take the low byte first: 0x34, 0x12 form 0x1234, which is 4660.
    EXPECT_EQ(WordToText(0x34, 0x12), "4660");
    EXPECT_EQ(WordToDecText(0xFF, 0xFF), "65535");
    EXPECT_EQ(DigitsOnly(" 2021/10/29 "), "20211029");
    EXPECT_EQ(DigitsOnly(QString::fromUtf16(u"1\uFF12\u0663")), "1"); // ASCII digits only
}

TEST(ConvDates, BcdTextsAndStores)
{
    const quint8 date[] = {0x10, 0x29, 0x20, 0x21};
    // Reads four BCD bytes from the offset as month, day, century and year, so 10 29 20 21 gives
    // "2021/10/29". Bytes that are not BCD show as hex, and an offset that leaves fewer than four
    // bytes throws.
    EXPECT_EQ(YmdTextOfBytes(date, 0), "2021/10/29");
    const quint8 blank[] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(YmdTextOfBytes(blank, 1), "FFFF/FF/FF");
    EXPECT_THROW(YmdTextOfBytes(blank, 2), RangeError);
    EXPECT_EQ(YmdTextOfWords(0x2021, 0x1029, '-'), "2021-10-29");

    std::array<quint8, 6> b{};
    // Writes the date into four bytes at the offset in the same month, day, century, year order
    // and leaves the other bytes alone.
    Set_YyyyMmDd_to_MmDdYyyy("2021/10/29", b, 1);
    EXPECT_EQ(b, (std::array<quint8, 6>{0, 0x10, 0x29, 0x20, 0x21, 0}));
    // The text must reduce to eight digits; a blank date mask raises an error message that quotes
    // the text.
    EXPECT_TRUE(RaisesErrorMessage([&] { Set_YyyyMmDd_to_MmDdYyyy("    /  /  ", b, 0); },
                                   "Error Message:\r\n    /  /  \r\n Set_YyyyMmDd_to_MmDdYyyy Length <>8 "));
    // an offset too close to the end changes nothing
    std::array<quint8, 4> small{1, 2, 3, 4};
    EXPECT_THROW(Set_YyyyMmDd_to_MmDdYyyy("20211029", small, 1), RangeError);
    EXPECT_EQ(small, (std::array<quint8, 4>{1, 2, 3, 4}));

    b.fill(0);
    // SetYMD trims blanks and stores in the same month, day, century, year order, so the month
    // byte at offset 0 ends up 0.
    SetYMD(" 2021/1X/29 ", b, 0);
    EXPECT_EQ(b, (std::array<quint8, 6>{0, 0x29, 0x20, 0x21, 0, 0})); // "1X" is not hex: 0
    // This form needs ten characters, and "2021/10/2" has only nine.
    EXPECT_TRUE(RaisesErrorMessage([&] { SetYMD("2021/10/2", b, 0); }, "Error Message: SetYMD Length <>10 "));
    quint16 year = 0, md = 0;
    // This overload packs the BCD year and the month-day into two 16-bit words instead.
    SetYMD("2021/10/29", year, md);
    EXPECT_EQ(year, 0x2021);
    EXPECT_EQ(md, 0x1029);
}

TEST(ConvBinary, TablesParityAndBinByte)
{
    EXPECT_EQ(BinTab().size(), 256);
    EXPECT_EQ(BinTab()[5], "00000101");
    EXPECT_EQ(NibbleTab()[10], "1010");
    // The parity lists split the 256 bytes by their number of ones. The even list starts with zero
    // and ends with all ones; the odd list starts with the single-bit values.
    EXPECT_EQ(OddParityList().size(), 128);
    EXPECT_EQ(EvenParityList().size(), 128);
    EXPECT_EQ(EvenParityList().first(), "00000000");
    EXPECT_EQ(OddParityList().mid(0, 3), (QStringList{"00000001", "00000010", "00000100"}));
    EXPECT_EQ(EvenParityList().last(), "11111111");
    EXPECT_EQ(AllByteList(), BinTab());
    EXPECT_EQ(ByteToBinText(0xA5), "10100101");
    EXPECT_EQ(ByteToBinString(1), "00000001");
    // IntToBinText's second argument is the highest bit index, so 3 gives four digits and 33 gives
    // 34.
    EXPECT_EQ(IntToBinText(5, 3), "0101");
    EXPECT_EQ(IntToBinText(1, 33).size(), 34);

    // BinByte trims blanks and accepts more than eight digits when the extra leading ones are
    // zero. A digit other than 0 or 1 raises an error message, and empty text throws ErrorMessage.
    EXPECT_EQ(BinByte("00000101"), 5);
    EXPECT_EQ(BinByte(" 11111111 "), 255);
    EXPECT_EQ(BinByte("000000000001"), 1);
    EXPECT_TRUE(RaisesErrorMessage([&] { BinByte("0102"); }, "Error Message\r\nBinByte(0102)"));
    EXPECT_THROW(BinByte(""), ErrorMessage);
    EXPECT_THROW(BinByte("100000000"), RangeError); // a "1" above bit 7
    // Trimming comes first, so blanks alone count as not binary.
    EXPECT_TRUE(IsBinText(" 01 "));
    EXPECT_FALSE(IsBinText("  "));
    // BinTextToInt reads any other character as 0, so "1x1" becomes 101, which is 5. Empty text
    // gives 0.
    EXPECT_EQ(BinTextToInt("1x1"), 5);
    EXPECT_EQ(BinTextToInt(""), 0);
    EXPECT_EQ(CountBits(0xF1), 5);
    // Tests odd parity of the low byte of the hex value: 0x03 has two ones and 0x07 has three.
    EXPECT_FALSE(IsOddHexText("03"));
    EXPECT_TRUE(IsOddHexText("07"));
    EXPECT_TRUE(IsOddHexText("107")); // low byte only
    EXPECT_FALSE(IsOddHexText("x7")); // invalid reads 0
    EXPECT_TRUE(IsOddBinText("00000111"));
    EXPECT_FALSE(IsOddBinText("00000011"));
}

TEST(ConvBookkeeping, IdChangeCountWraps)
{
    // IDChangeCount is global; resetting it before and after keeps the wrapped value from reaching
    // other tests.
    ResetGroupIdBookkeeping();
    IDChangeCount = 0xFFFE;
    IncIDChangeCount();
    EXPECT_EQ(IDChangeCount, 0xFFFF);
    IncIDChangeCount();
    EXPECT_EQ(IDChangeCount, 0);
    ResetGroupIdBookkeeping();
}

TEST(ConvMemo, ByteAndWordArrays)
{
    TAnsiWordArray w;
    // Packs two characters per word with the first in the low byte, so "AB" becomes 0x4241.
    // Surrounding blanks are trimmed, an odd last character sits alone in its word, and the word
    // after the text is 0.
    TextToWordArray("AB", w);
    EXPECT_EQ(w[0], 0x4241);
    TextToWordArray(" ABC ", w);
    EXPECT_EQ(w[1], 0x0043);
    EXPECT_EQ(w[2], 0);

    TAnsiByteArray b;
    // Trims the text and stores the CP1252 byte of each character, '?' for a character CP1252
    // lacks, then a 0 byte.
    TextToByteArray(QString::fromUtf16(u" \u00E9\u20AC\u4E2D "), b); // é, euro, a character CP1252 lacks
    EXPECT_EQ(b[0], 0xE9);
    EXPECT_EQ(b[1], 0x80);
    EXPECT_EQ(b[2], '?');
    EXPECT_EQ(b[3], 0);

    // at and over the limit: exactly the room, never more
    const QString full(255, QChar(0x00E9));
    // A 255-character text fills bytes 0 to 254 and the extra characters are dropped.
    TextToByteArray(full + QString::fromUtf16(u"\u00FCxyz"), b);
    EXPECT_EQ(b[254], 0xE9);
    TextToWordArray(full, w);
    EXPECT_EQ(w[126], 0xE9E9); // 254 characters fit
    // The 254 characters that fit fill words 0 to 126, so word 126 holds characters 252 and 253:
    // 'a' (0x61) low and ü (0xFC) high.
    TextToWordArray(QString(253, 'a') + QString::fromUtf16(u"\u00FC!"), w);
    EXPECT_EQ(w[126], 0xFC61);

    const quint8 image[] = {'H', 'i', 0xE9, 0, 'x', 'y'};
    // Reads up to the count of bytes from the offset and stops at the first 0; a range past the
    // end (5+2 > 6) throws.
    EXPECT_EQ(BytesToAnsiText(image, 0, 6), QString::fromUtf16(u"Hi\u00E9")); // ends at NUL
    EXPECT_EQ(BytesToAnsiText(image, 4, 2), "xy");
    EXPECT_THROW(BytesToAnsiText(image, 5, 2), RangeError);
    EXPECT_EQ(WordToAnsiChars(0x4241), "AB");

    std::array<quint16, 3> dst{};
    const std::array<quint16, 2> src{1, 2};
    // Copies the first count words and leaves the rest of the destination as it was; a count
    // longer than the source throws.
    MoveWords(dst, src, 2);
    EXPECT_EQ(dst, (std::array<quint16, 3>{1, 2, 0}));
    EXPECT_THROW(MoveWords(dst, src, 3), RangeError);
}

TEST(ConvGrid, RecordAreaHelpers)
{
    TGridRef g;
    // With no table attached, the add helpers return -1, the bold-row helper returns false and
    // clearing does nothing.
    EXPECT_EQ(GridAddRow(g, "a", "b"), -1);
    EXPECT_FALSE(GridSetBoldRow(g, 0, "a", "b", clLime));
    GridClear(g);

    auto* table = new QTableWidget(0, 2);
    GridAssign(g, table);
    EXPECT_EQ(GridSetBoldRow(g, 0, "head", "contents", clLime), true);
    // The add helpers return the row count after adding, so "value" lands in row 1 while the call
    // returns 2.
    EXPECT_EQ(GridAddRow(g, "label", "value"), 2);
    EXPECT_EQ(GridAddEmptyRow(g), 3);
    EXPECT_EQ(GridAddBoldRow(g, "times", "contents", clRed), 4);
    EXPECT_EQ(table->item(1, 1)->text(), "value");
    EXPECT_EQ(table->item(2, 0)->text(), "");
    EXPECT_TRUE(table->item(3, 0)->font().bold());
    // clRed shows as Qt red and clLime as Qt green. Bold rows also get a larger font than the
    // table's.
    EXPECT_EQ(table->item(3, 1)->background().color(), QColor(Qt::red));
    EXPECT_EQ(table->item(0, 0)->background().color(), QColor(Qt::green));
    EXPECT_GT(table->item(3, 0)->font().pointSizeF(), table->font().pointSizeF());
    // The last argument is the row: (1, 2) moves the current row to 2.
    GridFocusCell(g, 1, 2);
    EXPECT_EQ(table->currentRow(), 2);
    GridClear(g);
    EXPECT_EQ(table->rowCount(), 0);
    delete table; // the reference clears itself
    // After the table is deleted, the reference behaves as unattached again and adds return -1.
    EXPECT_EQ(GridAddRow(g, "a", "b"), -1);
    GridRelease(g);
}

TEST(ConvKeys, FiltersOnAnEdit)
{
    // Each filter maps a typed character to the one to insert, or returns a null QChar to drop it.
    // The hex filter uppercases letters and keeps backspace, and BtnSetNum accepts 7 but not 8.
    EXPECT_EQ(HexKeyFilter('a'), QChar('A'));
    EXPECT_TRUE(HexKeyFilter('g').isNull());
    EXPECT_EQ(HexKeyFilter('\b'), QChar('\b'));
    EXPECT_TRUE(BinNumKeyFilter('2').isNull());
    EXPECT_TRUE(BtnSetNumKeyFilter('8').isNull());
    EXPECT_EQ(BtnSetNumKeyFilter('7'), QChar('7'));
    EXPECT_TRUE(NumKeyFilter('a').isNull());

    QLineEdit edit;
    // Runs the filter on each key press sent to the edit: from "1fgZ", 'f' becomes F, while 'g'
    // and 'Z' are dropped.
    InstallKeyFilter(&edit, HexKeyFilter);
    for (char c : QByteArray("1fgZ")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), "1F");
}
