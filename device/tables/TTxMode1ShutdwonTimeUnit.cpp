/*
 * Builds the shutdown and wake-up time lists shown to the user from fixed entry tables, and
 * converts between list positions and one-byte codes. Each table entry has a unit, a number and a
 * code. Mode1List picks one of four tables by type kind and the wake-up flag, and Texts turns a
 * table into translated item texts. GetItems and GetItemsToString keep the built texts in FItems
 * of the global objects, which ResetShutdownTimes empties. The index and code lookups read the
 * same tables, so their positions match the item order GetItems gives for the same kind and flag.
 */
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"

#include "device/board/CommFunitBoard.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/lang/gnugettext_Packages.h"

#include <algorithm>
#include <vector>

TTXMode1_ShutdownTimes TxMode1ShutdownTimes;
TU4TxMode0_ShutdownTimes TxMode0ShutdownTimes;

namespace {

// Secs and Mins entries print their number; NoShutdown and Custom print a fixed text.
enum class Unit { Secs, Mins, NoShutdown, Custom };

struct Entry
{
    Unit unit;
    int number; // of Secs and Mins
    // -1 also marks every entry of the mode-0 list, whose entries are only shown as texts.
    int code;   // -1 for "Custom"
};

constexpr Entry Secs(int n, int code) { return {Unit::Secs, n, code}; }
constexpr Entry Mins(int n, int code) { return {Unit::Mins, n, code}; }
constexpr Entry NoShutdown{Unit::NoShutdown, 0, 255};
constexpr Entry Custom{Unit::Custom, 0, -1};

// The FHSS lists have no 0 secs entry, so their no-shutdown and custom entries sit at 6 and 7
// instead of 7 and 8. GetNoShutdownIndex, GetCustomIndex and GetDefaultIndex return these
// positions as fixed numbers, so moving an entry here shifts them.
const std::vector<Entry> ShutdownList = {Secs(0, 0),   Secs(40, 1),  Mins(3, 2), Mins(5, 4), Mins(10, 8),
                                         Mins(30, 16), Mins(60, 32), NoShutdown, Custom};
const std::vector<Entry> WakeupList = {Secs(0, 0),  Secs(15, 8),  Secs(40, 1), Mins(3, 2), Mins(5, 4),
                                       Mins(30, 16), Mins(60, 32), NoShutdown, Custom};
const std::vector<Entry> FhssShutdownList = {Secs(40, 1),  Mins(3, 2),   Mins(5, 4), Mins(10, 8),
                                             Mins(30, 16), Mins(60, 32), NoShutdown, Custom};
const std::vector<Entry> FhssWakeupList = {Secs(15, 8),  Secs(40, 1),  Mins(3, 2), Mins(5, 4),
                                           Mins(30, 16), Mins(60, 32), NoShutdown, Custom};
const std::vector<Entry> Mode0List = {Secs(5, -1),  Secs(10, -1), Secs(15, -1), Secs(20, -1),
                                      Secs(25, -1), Secs(30, -1), Custom};

// Any kind other than FHSS (Normal, EN13849 or an unknown value) gets the non-FHSS lists.
const std::vector<Entry>& Mode1List(int kind, bool wakeup)
{
    if (kind == TypeKindFHSS)
        return wakeup ? FhssWakeupList : FhssShutdownList;
    return wakeup ? WakeupList : ShutdownList;
}

QString EntryText(const Entry& e)
{
    // With English the source text is used as it is; otherwise it goes through Translate.
    const bool english = LanguagePack().IsEnglishLangID();
    switch (e.unit) {
    case Unit::Secs:
    case Unit::Mins: {
        const bool secs = e.unit == Unit::Secs;
        const QString unit = english ? (secs ? QStringLiteral("secs") : QStringLiteral("mins"))
                                     : (secs ? Translate(QStringLiteral("secs")) : Translate(QStringLiteral("mins")));
        return Format(QStringLiteral("%0.2d "), {e.number}) + unit;
    }
    case Unit::NoShutdown:
        return english ? QStringLiteral("no shutdown") : Translate(QStringLiteral("no shutdown"));
    case Unit::Custom:
        return english ? QStringLiteral("Custom") : Translate(QStringLiteral("Custom"));
    }
    // Only reached for a Unit value outside the four enumerators.
    return {};
}

QStringList Texts(const std::vector<Entry>& list)
{
    QStringList texts;
    for (const Entry& e : list)
        texts << EntryText(e);
    return texts;
}

} // namespace

bool TShutdownTimes::SetTimes(std::uint8_t aHours, std::uint8_t aMinutes, std::uint8_t aSeconds)
{
    // Out-of-range parts count as 0. The return compares the read-back with the arguments, so any
    // replacement or clamping gives false. For example, 0:0:1 sums to 1, is clamped to 2 and reads
    // back as 0:0:2; 24:00:00 clamps to 65537 and reads back as 18:12:17.
    const std::uint32_t h = aHours > 24 ? 0 : aHours;
    const std::uint32_t m = aMinutes > 59 ? 0 : aMinutes;
    const std::uint32_t s = aSeconds > 59 ? 0 : aSeconds;
    FValue = std::clamp(h * 3600 + m * 60 + s, MinValue, MaxValue);
    return GetHours() == aHours && GetMinutes() == aMinutes && GetSeconds() == aSeconds;
}

std::uint16_t TShutdownTimes::GetW9091() const
{
    // SetTimes and both SetDatas keep FValue within 2..65537; Clear (0) and SetTotalSeconds can
    // leave it outside.
    if (FValue < MinValue || FValue > MaxValue)
        throw RangeError();
    // For example, 2 seconds gives word 0 and 65537 gives 0xFFFF.
    return std::uint16_t(FValue - MinValue);
}

QString TShutdownTimes::GetTimeStr() const
{
    return Format(QStringLiteral("%0.2d:%0.2d:%0.2d"), {int(GetHours()), int(GetMinutes()), int(GetSeconds())});
}

bool TTXMode1_ShutdownTimes::GetItems(int TypeKindValue, bool IsWakeup, QStringList& Items)
{
    // The texts are rebuilt on every call. Every list has entries, so the result is always true.
    FItems = Texts(Mode1List(TypeKindValue, IsWakeup));
    Items = FItems;
    return !FItems.isEmpty();
}

QString TTXMode1_ShutdownTimes::GetItemsToString(int TypeKindValue, bool IsWakeup)
{
    FItems = Texts(Mode1List(TypeKindValue, IsWakeup));
    return FItems.join(QStringLiteral("\r\n"));
}

int TTXMode1_ShutdownTimes::GetDefaultIndex(int TypeKindValue, bool IsWakeup)
{
    // The defaults are 15 secs in the wake-up lists (index 0 FHSS, 1 otherwise) and 3 mins in the
    // shutdown lists (index 1 FHSS, 2 otherwise).
    if (IsWakeup)
        return TypeKindValue == TypeKindFHSS ? 0 : 1;
    return TypeKindValue == TypeKindFHSS ? 1 : 2;
}

int TTXMode1_ShutdownTimes::GetNoShutdownIndex(int TypeKindValue)
{
    return TypeKindValue == TypeKindFHSS ? 6 : 7;
}

int TTXMode1_ShutdownTimes::GetCustomIndex(int TypeKindValue)
{
    return TypeKindValue == TypeKindFHSS ? 7 : 8;
}

std::uint8_t TTXMode1_ShutdownTimes::GetValueOfIndex(int TypeKindValue, bool IsWakeup, int ItemIndex)
{
    const std::vector<Entry>& list = Mode1List(TypeKindValue, IsWakeup);
    // For example, non-FHSS shutdown index 4 is 5 mins and gives code 4, while Custom (index 8)
    // gives 2, the same code as 3 mins.
    if (ItemIndex < 0 || ItemIndex >= int(list.size()) || list[size_t(ItemIndex)].code < 0)
        return 2;
    return std::uint8_t(list[size_t(ItemIndex)].code);
}

int TTXMode1_ShutdownTimes::GetIndexOfValue(int TypeKindValue, bool IsWakeup, int Value)
{
    // Code 64 is looked up as the no-shutdown code. An FHSS code 0 reads as 40 secs (code 1),
    // because the FHSS lists have no 0 secs entry.
    if (Value == 64)
        Value = 255;
    if (TypeKindValue == TypeKindFHSS && Value == 0)
        Value = 1;
    const std::vector<Entry>& list = Mode1List(TypeKindValue, IsWakeup);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].code >= 0 && list[i].code == Value) // "Custom" has no code
            return int(i);
    // Here 255 is an out-of-list position, not the no-shutdown code.
    return 255;
}

bool TU4TxMode0_ShutdownTimes::GetItems(int TypeKindValue, QStringList& Items)
{
    // Only kind 0 has a mode-0 list. On false, FItems keeps its old texts.
    if (TypeKindValue != 0)
        return false;
    FItems = Texts(Mode0List);
    Items = FItems;
    return true;
}

void ResetShutdownTimes()
{
    TxMode1ShutdownTimes.FItems.clear();
    TxMode0ShutdownTimes.FItems.clear();
}
