#pragma once
// Shutdown and wake-up time lists of the transmitters and their one-byte EEPROM codes, and the
// custom time stored as a 16-bit word (seconds - 2). Type kind: 0 Normal, 1 EN13849, 2 915MHz FHSS.
#include <QString>
#include <QStringList>

#include <cstdint>

struct TShutdownTimes
{
    static constexpr std::uint32_t MinValue = 2;
    static constexpr std::uint32_t MaxValue = 65537; // 18:12:17

    std::uint32_t FValue = 0; // seconds

    void Clear() { FValue = 0; }
    // Hours above 24, minutes or seconds above 59 count as 0; the total is kept within 2..65537.
    // True when the stored time reads back as the arguments.
    bool SetTimes(std::uint8_t aHours, std::uint8_t aMinutes, std::uint8_t aSeconds);
    std::uint32_t GetHours() const { return FValue / 3600 % 24; }
    std::uint32_t GetMinutes() const { return FValue % 3600 / 60; }
    std::uint32_t GetSeconds() const { return FValue % 60; }
    void SetTotalSeconds(std::uint32_t aSeconds) { FValue = aSeconds; }
    // From the EEPROM word (high byte at 0x90, low byte at 0x91).
    void SetDatas(std::uint8_t aHigh, std::uint8_t aLow) { FValue = (std::uint32_t(aHigh) << 8 | aLow) + 2; }
    void SetDatas(std::uint16_t aW9091) { FValue = std::uint32_t(aW9091) + 2; }
    // The EEPROM word FValue - 2; throws RangeError when FValue is outside 2..65537.
    std::uint16_t GetW9091() const;
    // "hh:mm:ss".
    QString GetTimeStr() const;
};

struct TTXMode1_ShutdownTimes
{
    QStringList FItems; // the list last built

    // Each query builds the list of the kind and flag (shutdown or wake-up) into FItems first.
    bool GetItems(int TypeKindValue, bool IsWakeup, QStringList& Items);
    QString GetItemsToString(int TypeKindValue, bool IsWakeup);
    static int GetDefaultIndex(int TypeKindValue, bool IsWakeup);
    static int GetNoShutdownIndex(int TypeKindValue);
    static int GetCustomIndex(int TypeKindValue);
    static std::uint8_t GetNoShutdownValue() { return 255; }
    // The code of a list entry; 2 for "Custom" and any index outside the list.
    static std::uint8_t GetValueOfIndex(int TypeKindValue, bool IsWakeup, int ItemIndex);
    // The list index of a code; 255 when no entry has it.
    static int GetIndexOfValue(int TypeKindValue, bool IsWakeup, int Value);
};

struct TU4TxMode0_ShutdownTimes
{
    QStringList FItems;

    // Kind 0: the mode-0 list into Items, true. Any other kind: false, Items left alone.
    bool GetItems(int TypeKindValue, QStringList& Items);
};

extern TTXMode1_ShutdownTimes TxMode1ShutdownTimes;
extern TU4TxMode0_ShutdownTimes TxMode0ShutdownTimes;
// Empties the global lists (start state).
void ResetShutdownTimes();
