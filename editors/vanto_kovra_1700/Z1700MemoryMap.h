#pragma once
// Layout of the Zorla1700 transmitter's 24LC04 (512 bytes, byte address = index, numbers
// big-endian). The 1700 keeps its own map: the places it shares with the common transmitter map
// are taken from there, the rest is its own.
#include "device/board/ModelCatalog.h"
#include "editors/common/TxMemoryMap.h"

#include <array>

namespace Z1700Map {

using TxMap::Size;

// Identity.
constexpr int Serial = 1;            // 3 BCD bytes, six digits
constexpr int SerialLength = 3;
using TxMap::MfgDate;                // BCD month, day, year high, year low
using TxMap::EEIDHigh;               // always 0x0A
using TxMap::PrevID;                 // shown as "previous ID"
using TxMap::EEIDLow;                // always 0x01
constexpr quint8 EEIDHighValue = ModelCatalog[RowZorla1700].Family();
constexpr quint8 EEIDLowValue = ModelCatalog[RowZorla1700].ModelByte();
constexpr quint16 EEID = quint16(EEIDHighValue << 8 | EEIDLowValue);

// Record area.
using TxMap::PoweredMinutes;         // 24-bit
using TxMap::PoweredSeconds;
using TxMap::PowerInputTimes;        // word
using TxMap::IDChangeTimes;          // word
using TxMap::PowerInsufficiencyTimes;
// Pressing counts of Up, Down, East, West, North, South, AUX Up (words) and their label slots.
constexpr std::array<int, 7> PressingTimes = {48, 50, 54, 56, 60, 62, 66};
constexpr std::array<int, 7> PressingLabelSlots = {22, 23, 25, 26, 28, 29, 31};
// Lock counts of the same pushbuttons: words from byte 82.
using TxMap::LockTimes;
constexpr int LockTimesCount = 7;
constexpr int FirmwareVersion = 240; // two plain numbers
constexpr int FirmwareDate = 243;    // BCD year, month, day

// Settings.
constexpr int Type = 0x80;           // 0 "Z1700(S, T, A)", 1 "Z1700E", 2 "Z2200(S, T, A)"
constexpr int Interlock = 0x84;      // written whole
constexpr int Options = 0x85;
using TxMap::ID;                     // 0x89
using TxMap::Band;                   // 0x8A: 6, 2 or 4
using TxMap::ChannelLimit;           // 0x8B: 0 = 68 channels
using TxMap::Channel;                // 0x8C: 1-99
using TxMap::Power;                  // 0x8D

constexpr quint8 TypeZ1700E = 1;

// Interlock byte (0x84): exactly one of the two bits selects.
namespace Lock {
constexpr quint8 Only6 = 0x80;       // "Only 6 pushbuttons(U,D,E,W,N,S)"
constexpr quint8 All = 0x20;         // "All pushButton"
} // namespace Lock

// Option byte (0x85).
namespace Opt {
constexpr quint8 Double12 = 0x01;    // double speed of buttons 1 and 2
constexpr quint8 Double34 = 0x02;
constexpr quint8 Double56 = 0x04;
constexpr quint8 Bit3 = 0x08;        // cleared with the double-speed bits when the type is Z1700E
constexpr quint8 NoLedFlash = 0x10;  // "cancel 2second green led flash in normal operation"
} // namespace Opt

// Hidden and memo.
using TxMap::RepairDates;            // eight 4-byte BCD dates, never written
using TxMap::Memo;                   // 16 ANSI bytes
using TxMap::MemoLength;

// Bytes the editor reads from a board (the upper half stays 0) and bytes it writes.
constexpr int ReadLimit = 256;
constexpr bool IsReadAddress(int address) { return address >= 0 && address < ReadLimit; }
constexpr bool IsWrittenAddress(int address)
{
    return (address >= 8 && address <= 19) || (address >= 128 && address <= 159) || (address >= 192 && address <= 207);
}

} // namespace Z1700Map
