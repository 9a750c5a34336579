#pragma once
// Layout of the transmitters' 24LC04 (512 bytes, byte address = index). Multi-byte numbers are
// big-endian. Every codec addresses the chip through these names.
#include <QtGlobal>

namespace TxMap {

constexpr int Size = 512;

// Identity.
constexpr int SerialNumber = 0;   // 4 BCD bytes
constexpr int SerialLength = 4;
constexpr int MfgDate = 4;        // BCD month, day, year high, year low
constexpr int EEIDHigh = 9;       // model family
constexpr int PrevGID = 10;
constexpr int PrevID = 11;
constexpr int EEIDLow = 13;       // model byte; high nibble 0xA EN13849, 0xB FHSS

// Record area (the transmitter counts in it itself).
constexpr int PoweredMinutes = 32;   // 24-bit minutes
constexpr int PoweredSeconds = 35;
constexpr int PowerInputTimes = 36;  // word
constexpr int IDChangeTimes = 38;    // word: the ID-change counter
constexpr int PowerInsufficiencyTimes = 40;
constexpr int MaxTemperature = 42;   // raw word
constexpr int MinTemperature = 44;
constexpr int PressingTimes = 48;    // words: Up 1st ... AUX Down 1st
constexpr int PressingTimesCount = 11;
constexpr int LockTimes = 82;        // words: Up, Down, East, West, North, South, AUX Up, AUX Down
constexpr int LockTimesCount = 8;

// Settings block, written whole.
constexpr int Settings = 128;
constexpr int SettingsLength = 18;
constexpr int ModelCode = 128;
constexpr int Selector = 129;        // 0 not in use, 1..3 two to four steps
constexpr int Steps12 = 130;         // step 1 high nibble, step 2 low nibble
constexpr int Steps34 = 131;
constexpr int OptionA = 132;
constexpr int OptionB = 133;
constexpr int GID = 136;             // FHSS: middle byte of the hopping ID
constexpr int ID = 137;              // FHSS: low byte of the hopping ID
constexpr int Band = 138;
constexpr int ChannelLimit = 139;    // FHSS: high byte of the hopping ID
constexpr int Channel = 140;         // FHSS: table or channel number, 1-based
constexpr int Power = 141;
constexpr int Mode1Shutdown = 142;
constexpr int SelectorStatus = 143;  // kept by the transmitter
constexpr int ShutdownTime = 144;    // word: seconds - 2

// Hidden and memo.
constexpr int RepairDates = 160;     // eight 4-byte BCD dates
constexpr int RepairDateCount = 8;
constexpr int Memo = 192;
constexpr int MemoLength = 16;
constexpr int FirmwareVersion = 240; // BCD major, minor

// Option byte A (132).
namespace OptA {
constexpr quint8 Mode1 = 0x01;          // FHSS: table options
constexpr quint8 Start7th = 0x02;
constexpr quint8 POS = 0x04;
constexpr quint8 PSSR = 0x08;
constexpr quint8 EMS = 0x10;
constexpr quint8 InterlockAll = 0x20;
constexpr quint8 Straight = 0x40;
constexpr quint8 Interlock1to6 = 0x80;
} // namespace OptA

// Option byte B (133).
namespace OptB {
constexpr quint8 Wake = 0x01;
constexpr quint8 CustomMode1Time = 0x02;
constexpr quint8 Unused2 = 0x04;
constexpr quint8 InterlockOneAtATime = 0x08;
constexpr quint8 FhssFixTable = 0x10;
constexpr quint8 Rechargeable = 0x20;
constexpr quint8 SSI = 0x40;
constexpr quint8 MSSI = 0x80;
} // namespace OptB

// Band codes stored in byte 138.
constexpr quint8 BandFhss = 9;
// Type kinds by the high nibble of the model byte.
constexpr int KindNormal = 0;
constexpr int KindEN13849 = 1;
constexpr int KindFhss = 2;

constexpr int RepairDateAddress(int n) { return RepairDates + 4 * (n - 1); } // n = 1..8
constexpr int PressingTimesAddress(int i) { return PressingTimes + 2 * i; }  // i = 0..10
constexpr int LockTimesAddress(int i) { return LockTimes + 2 * i; }          // i = 0..7

// The type kind of a model byte: 0 plain, 1 EN13849 (0xA?), 2 frequency hopping (0xB?); -1 otherwise.
constexpr int TypeKindOfModelByte(quint8 b)
{
    switch (b >> 4) {
    case 0x0: return KindNormal;
    case 0xA: return KindEN13849;
    case 0xB: return KindFhss;
    default: return -1;
    }
}
// The model byte of a family for a type kind (0x08 -> 0x08, 0xA8, 0xB8; 0x12 -> 0x12, 0xA2, 0xB2).
constexpr quint8 ModelByteOfKind(quint8 family, int kind)
{
    return kind == KindEN13849 ? quint8((family & 0x0F) | 0xA0) : kind == KindFhss ? quint8((family & 0x0F) | 0xB0) : family;
}
// The type kind of a family's model byte; -1 for a byte of no kind of that family.
constexpr int TypeKindOfModelByte(quint8 family, quint8 b)
{
    for (int kind : {KindNormal, KindEN13849, KindFhss})
        if (ModelByteOfKind(family, kind) == b)
            return kind;
    return -1;
}

// Accessors over any indexable byte image (TEeprom24lc04, arrays, copies).
template <class Image> quint16 Word(const Image& img, int addr)
{
    return quint16(quint8(img[addr]) << 8 | quint8(img[addr + 1]));
}
template <class Image> void SetWord(Image& img, int addr, quint16 value)
{
    img[addr] = quint8(value >> 8);
    img[addr + 1] = quint8(value & 0xFF);
}
template <class Image> quint16 Eeid(const Image& img) { return quint16(quint8(img[EEIDHigh]) << 8 | quint8(img[EEIDLow])); }
template <class Image> quint32 PoweredMinutesOf(const Image& img)
{
    return quint32(quint8(img[PoweredMinutes])) << 16 | quint32(quint8(img[PoweredMinutes + 1])) << 8
        | quint8(img[PoweredMinutes + 2]);
}
template <class Image> quint16 FirmwareVersionOf(const Image& img) { return Word(img, FirmwareVersion); }
template <class Image> bool Bit(const Image& img, int addr, quint8 mask) { return (quint8(img[addr]) & mask) != 0; }
template <class Image> void SetBit(Image& img, int addr, quint8 mask, bool on)
{
    img[addr] = on ? quint8(img[addr] | mask) : quint8(img[addr] & ~mask);
}
// The 24-bit hopping ID: bytes 139 (high), 136 (middle), 137 (low).
template <class Image> quint32 FhssIdOf(const Image& img)
{
    return quint32(quint8(img[ChannelLimit])) << 16 | quint32(quint8(img[GID])) << 8 | quint8(img[ID]);
}

} // namespace TxMap
