// Transmitter and receiver layouts and the firmware 04.24 option fix.
#include "device/link/ApiUSB.h"
#include "device/board/EEPROMLibs.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/Transmitter_firmware_bug_Fix.h"
#include "editors/common/TxMemoryMap.h"

#include <gtest/gtest.h>

TEST(TxMemoryMap, FieldsReadBigEndian)
{
    TEeprom24lc04 img{};
    img[32] = 0x00;
    img[33] = 0x01;
    img[34] = 0x00;
    img[35] = 5;
    // Bytes 32 to 34 read as one big-endian count (0x00, 0x01, 0x00 gives 256), and byte 35 holds
    // the seconds on its own.
    EXPECT_EQ(TxMap::PoweredMinutesOf(img), 256u); // 256 minutes and 5 seconds
    EXPECT_EQ(img[TxMap::PoweredSeconds], 5);
    img[9] = 0x08;
    img[13] = 0xA8;
    // The high byte comes from byte 9 and the low byte from byte 13: 0x08 << 8 | 0xA8 = 0x08A8.
    EXPECT_EQ(TxMap::Eeid(img), 0x08A8);
    TxMap::SetWord(img, TxMap::ShutdownTime, 0x1234);
    EXPECT_EQ(img[144], 0x12);
    EXPECT_EQ(img[145], 0x34);
    EXPECT_EQ(TxMap::Word(img, 144), 0x1234);
    EXPECT_EQ(TxMap::RepairDateAddress(8), 188);
    EXPECT_EQ(TxMap::LockTimesAddress(7), 96);
    EXPECT_EQ(TxMap::PressingTimesAddress(10), 68);
}

TEST(TxMemoryMap, TypeKindFollowsModelByte)
{
    EXPECT_EQ(TxMap::TypeKindOfModelByte(0x08), 0);
    EXPECT_EQ(TxMap::TypeKindOfModelByte(0xA8), 1);
    EXPECT_EQ(TxMap::TypeKindOfModelByte(0xB8), 2);
    EXPECT_EQ(TxMap::TypeKindOfModelByte(0x12), -1);
    // The model byte's low nibble is kept and the kind sets the high nibble, so 0x12 with kind 2
    // gives 0xB2. The reverse lookup gives -1 for a byte whose high nibble matches no kind.
    EXPECT_EQ(TxMap::ModelByteOfKind(0x08, 1), 0xA8);
    EXPECT_EQ(TxMap::ModelByteOfKind(0x12, 2), 0xB2);
}

TEST(RxMemoryMap, Mode0CodesAndFields)
{
    EXPECT_EQ(RxMap::Mode0Items().size(), RxMap::Mode0CodeCount);
    EXPECT_EQ(RxMap::Mode0Items()[3], QStringLiteral(" 5 mins"));
    EXPECT_EQ(RxMap::Mode0IndexOfCode(0xC1), 7);
    EXPECT_EQ(RxMap::Mode0IndexOfCode(0x99), -1);
    EXPECT_EQ(RxMap::Mode0CodeOfIndex(-1), 0x28);
    TEeprom93lc46 img{};
    img[4] = 0x42AA;
    img[6] = 0x00AA;
    img[16] = 0x0102;
    img[17] = 0x0307;
    // The EEID is built from the low bytes of words 4 and 6, so the 0x42 in word 4 is dropped.
    EXPECT_EQ(RxMap::Eeid(img), 0xAAAA);
    // The count is the two bytes of word 16 followed by the high byte of word 17. The low byte of
    // word 17 reads separately as 7.
    EXPECT_EQ(RxMap::PoweredMinutesOf(img), 0x010203u);
    EXPECT_EQ(RxMap::Low(img, 17), 7);
}

TEST(FirmwareFix, ExchangesStraightAndInterlockOnlyFor0424)
{
    struct Case {
        quint8 in;
        quint16 fw;
        quint8 out;
    };
    // Bits 0x40 and 0x80 swap only when the firmware version is exactly 0x0424. If both bits are
    // set or both clear, the byte is unchanged, and lower bits pass through (0x41 becomes 0x81).
    const Case cases[] = {{0x40, 0x0424, 0x80}, {0x80, 0x0424, 0x40}, {0xC0, 0x0424, 0xC0}, {0x00, 0x0424, 0x00},
                          {0x41, 0x0424, 0x81}, {0x40, 0x0423, 0x40}, {0x80, 0x0425, 0x80}, {0x40, 0x0000, 0x40}};
    for (const Case& c : cases)
        EXPECT_EQ(FixFirmware0424OptionA(c.in, c.fw), c.out) << int(c.in) << " " << c.fw;

    TEeprom24lc04 img{};
    img[132] = 0x41;
    // The firmware version is a shared global, so it is saved here and restored at the end for the
    // tests that follow.
    const quint16 saved = TxFirmwareVersion;
    TxFirmwareVersion = 0x0424;
    Fix_Tx_Firmware0424_Flags(img);
    EXPECT_EQ(img[132], 0x81);
    Fix_Tx_Firmware0424_Flags(img); // the same exchange undoes it for the write
    EXPECT_EQ(img[132], 0x41);
    TxFirmwareVersion = 0x0423;
    Fix_Tx_Firmware0424_Flags(img);
    EXPECT_EQ(img[132], 0x41);
    TxFirmwareVersion = saved;
}
