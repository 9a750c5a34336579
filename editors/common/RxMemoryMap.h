#pragma once
// Layouts of the receivers' memories: the 93LC46 (64 words of 16 bits, word address = index) of
// every receiver but the Zorla312's, and the Zorla312's 24LC04.
#include "device/board/ModelCatalog.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace RxMap {

constexpr int Size = 64;

constexpr int Serial = 0;            // words 0-1, BCD
constexpr int MfgMonthDay = 2;       // BCD 0xMMDD
constexpr int MfgYear = 3;           // BCD 0xYYYY
constexpr int GidWord = 4;           // high: GID; low: EEID high (0xAA)
constexpr int PrevGidIdWord = 5;     // high: previous GID; low: previous ID
constexpr int EEIDLowWord = 6;       // high: kept; low: EEID low (0xAA)
constexpr int FuncCode1to4 = 7;      // digits U, D, E, W, one per nibble
constexpr int FuncCode5to6 = 8;      // high byte: digits N, S
constexpr int RelayShutdown = 9;     // high: relay options; low: mode-0 shutdown code
constexpr int PoweredTime = 16;      // words 16-17: 24-bit minutes, seconds in the low byte of 17
constexpr int PowerInputTimes = 18;
constexpr int DipSwitchAdjustTimes = 30;
constexpr int TxCodeErrorTimes = 37;
constexpr int AbnormalSQTimes = 38;
constexpr int PowerInsufficiencyTimes = 39;
constexpr int Memo = 40;             // 8 words, first character of a pair in the low byte
constexpr int MemoWords = 8;
constexpr int RepairDates = 48;      // month-day, then year, per date
constexpr int RepairDateCount = 8;

constexpr quint16 EEID = ReceiverEEID;
constexpr quint8 EEIDByte = quint8(ReceiverEEID & 0xFF); // both bytes of the word

// Relay options, high byte of word 9.
namespace Relay {
constexpr quint8 NorthSouthExchange = 0x01;
constexpr quint8 UpDownNo1stOn2nd = 0x02;
constexpr quint8 StartLV = 0x08;
constexpr quint8 StopLV = 0x10;
} // namespace Relay

// Mode-0 shutdown codes (low byte of word 9) in list order.
constexpr quint8 Mode0Codes[] = {0x01, 0x08, 0x18, 0x28, 0x60, 0x78, 0xA0, 0xC1, 0xF0};
constexpr int Mode0CodeCount = 9;
constexpr int Mode0DefaultIndex = 3;        // " 5 mins"
constexpr quint16 DefaultRelayShutdown = 0x0028;
QStringList Mode0Items();                   // " 8 secs" ... "30 mins"

// List index of a mode-0 code, -1 when it is not in the table.
constexpr int Mode0IndexOfCode(quint8 code)
{
    for (int i = 0; i < Mode0CodeCount; ++i)
        if (Mode0Codes[i] == code)
            return i;
    return -1;
}
// Code of a list index; no selection (or any index outside the list) gives the default 0x28.
constexpr quint8 Mode0CodeOfIndex(int index)
{
    return index >= 0 && index < Mode0CodeCount ? Mode0Codes[index] : quint8(DefaultRelayShutdown);
}

constexpr int RepairDateWord(int n) { return RepairDates + 2 * (n - 1); } // month-day word; year follows

template <class Image> quint8 High(const Image& img, int w) { return quint8(quint16(img[w]) >> 8); }
template <class Image> quint8 Low(const Image& img, int w) { return quint8(quint16(img[w]) & 0xFF); }
template <class Image> quint16 Eeid(const Image& img)
{
    return quint16(Low(img, GidWord) << 8 | Low(img, EEIDLowWord));
}
template <class Image> quint32 PoweredMinutesOf(const Image& img)
{
    return quint32(quint16(img[PoweredTime])) << 8 | High(img, PoweredTime + 1);
}

} // namespace RxMap

// The Zorla312 receiver's 24LC04 (bytes not named are kept as read).
namespace Rx312Map {
constexpr int GID = 8;
constexpr int EEIDHigh = 9;          // 0xAA
constexpr int PrevGID = 10;
constexpr int PrevID = 11;
constexpr int Zero = 12;
constexpr int EEIDLow = 13;          // 0xAA
constexpr int Mode0Minutes = 19;     // receiver mode-0 shutdown time
constexpr int PoweredMinutes = 32;   // 24 bits
constexpr int PoweredSeconds = 35;
constexpr int PowerInputTimes = 36;  // word
constexpr int PowerInsufficiencyTimes = 40;
constexpr int RepairDates = 96;      // eight 4-byte BCD dates
constexpr int Memo = 192;
constexpr quint8 EEIDByte = RxMap::EEIDByte;
constexpr quint8 DefaultMode0Minutes = 5;
// The minutes of the mode-0 list items (" 0 sec" ... "30 mins").
constexpr quint8 Mode0MinutesList[] = {0, 1, 3, 5, 10, 15, 20, 25, 30};
constexpr int Mode0Count = 9;
constexpr int Mode0DefaultIndex = 3;
QStringList Mode0Items();
} // namespace Rx312Map
