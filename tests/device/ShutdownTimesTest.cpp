/*
 * Checks the shutdown-time tables. TShutdownTimes holds a duration in seconds and turns it into a
 * two-byte word. The mode-1 lists give texts and codes for each kind and for shutting down or
 * waking up, and the mode-0 list covers kind 0. The expected lists are written out as text and
 * code entries, and Expected picks one by kind and direction, with kinds 0 and 1 sharing lists.
 * Because the texts come from the current language at each query, the tests reset the language
 * pack before reading them, and the last test puts the program folder back.
 */
#include "common/TestCatalogue.h"
#include "device/text/Errors.h"
#include "device/files/ProgramFolder.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/lang/gnugettext_Packages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Entry
{
    const char* text;
    // Looking up Custom's index gives 2, as an index outside the list does.
    int code; // -1: "Custom"
};
using List = std::vector<Entry>;

// Kind 2 lists drop "00 secs". Wakeup lists give code 8 to "15 secs" in place of "10 mins".
const List Kind01Shutdown = {{"00 secs", 0},  {"40 secs", 1},  {"03 mins", 2},      {"05 mins", 4},  {"10 mins", 8},
                             {"30 mins", 16}, {"60 mins", 32}, {"no shutdown", 255}, {"Custom", -1}};
const List Kind01Wakeup = {{"00 secs", 0},  {"15 secs", 8},  {"40 secs", 1},      {"03 mins", 2}, {"05 mins", 4},
                           {"30 mins", 16}, {"60 mins", 32}, {"no shutdown", 255}, {"Custom", -1}};
const List Kind2Shutdown = {{"40 secs", 1},  {"03 mins", 2},  {"05 mins", 4},      {"10 mins", 8},
                            {"30 mins", 16}, {"60 mins", 32}, {"no shutdown", 255}, {"Custom", -1}};
const List Kind2Wakeup = {{"15 secs", 8},  {"40 secs", 1},  {"03 mins", 2},      {"05 mins", 4},
                          {"30 mins", 16}, {"60 mins", 32}, {"no shutdown", 255}, {"Custom", -1}};

const List& Expected(int kind, bool wakeup)
{
    if (kind == 2)
        return wakeup ? Kind2Wakeup : Kind2Shutdown;
    return wakeup ? Kind01Wakeup : Kind01Shutdown;
}

} // namespace

TEST(ShutdownTimes, SecondsAndEepromWord)
{
    TShutdownTimes t;
    // Out-of-range fields count as 0 (25 hours, 60 minutes), 1 s rises to 2 s, and totals above
    // 65537 s clamp to that value. A true result appears only where the time was stored as given.
    // For example, 18:12:17 is 64800 + 720 + 17 = 65537 s, the top, whose word is 0xFFFF.
    EXPECT_FALSE(t.SetTimes(0, 0, 1));
    EXPECT_EQ(t.FValue, 2u);
    EXPECT_EQ(t.GetW9091(), 0);
    EXPECT_TRUE(t.SetTimes(18, 12, 17));
    EXPECT_EQ(t.FValue, 65537u);
    EXPECT_EQ(t.GetW9091(), 0xFFFF);
    EXPECT_EQ(t.GetTimeStr(), "18:12:17");
    EXPECT_FALSE(t.SetTimes(18, 12, 18));
    EXPECT_EQ(t.FValue, 65537u);
    EXPECT_FALSE(t.SetTimes(25, 1, 2)); // hours count as 0
    EXPECT_EQ(t.FValue, 62u);
    EXPECT_FALSE(t.SetTimes(1, 60, 0));
    EXPECT_EQ(t.FValue, 3600u);
    EXPECT_FALSE(t.SetTimes(24, 0, 0)); // 86400 s is above the top
    EXPECT_EQ(t.FValue, 65537u);
    EXPECT_TRUE(t.SetTimes(1, 2, 3));
    EXPECT_EQ(t.FValue, 3723u);
    EXPECT_EQ((t.GetHours()), 1u);
    EXPECT_EQ((t.GetMinutes()), 2u);
    EXPECT_EQ((t.GetSeconds()), 3u);
    EXPECT_EQ(t.GetTimeStr(), "01:02:03");

    // The word is the seconds minus 2, taken as high byte then low byte, or as one 16-bit value:
    // 0x1234 stores 0x1234 + 2 s.
    t.SetDatas(std::uint8_t(0x12), std::uint8_t(0x34));
    EXPECT_EQ(t.FValue, 0x1234u + 2);
    EXPECT_EQ(t.GetW9091(), 0x1234);
    t.SetDatas(std::uint16_t(0xFFFF));
    EXPECT_EQ(t.FValue, 65537u);
    EXPECT_EQ(t.GetW9091(), 0xFFFF);

    // A time outside 2..65537 s has no word: never a wrapped value.
    for (std::uint32_t v : {0u, 1u, 65538u, 100000u}) {
        // SetTotalSeconds stores the value as given, so GetW9091 must throw RangeError.
        t.SetTotalSeconds(v);
        EXPECT_THROW(t.GetW9091(), RangeError) << v;
    }
    // Clear leaves 0 s, which has no word either.
    t.Clear();
    EXPECT_EQ(t.FValue, 0u);
    EXPECT_THROW(t.GetW9091(), RangeError);
}

TEST(ShutdownTimes, Mode1ListsAndCodes)
{
    ResetLanguagePack();
    for (int kind : {0, 1, 2})
        for (bool wakeup : {false, true}) {
            const List& expected = Expected(kind, wakeup);
            QStringList items;
            // GetItems also keeps its list in FItems.
            ASSERT_TRUE(TxMode1ShutdownTimes.GetItems(kind, wakeup, items));
            ASSERT_EQ(items.size(), qsizetype(expected.size()));
            EXPECT_EQ(TxMode1ShutdownTimes.FItems, items);
            QStringList texts;
            for (size_t i = 0; i < expected.size(); ++i) {
                const Entry& e = expected[i];
                texts << e.text;
                EXPECT_EQ(items[qsizetype(i)], e.text);
                // Custom's index, and indexes outside the list, give 2.
                const int code = e.code < 0 ? 2 : e.code;
                EXPECT_EQ(TTXMode1_ShutdownTimes::GetValueOfIndex(kind, wakeup, int(i)), code) << kind << wakeup << i;
                if (e.code >= 0) {
                    EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wakeup, e.code), int(i)) << kind << wakeup << i;
                }
            }
            EXPECT_EQ(TxMode1ShutdownTimes.GetItemsToString(kind, wakeup), texts.join("\r\n"));
            EXPECT_EQ(TTXMode1_ShutdownTimes::GetValueOfIndex(kind, wakeup, int(expected.size())), 2);
            EXPECT_EQ(TTXMode1_ShutdownTimes::GetValueOfIndex(kind, wakeup, -1), 2);
            // The Custom and no-shutdown positions depend only on the kind.
            EXPECT_EQ(items[TTXMode1_ShutdownTimes::GetCustomIndex(kind)], "Custom");
            EXPECT_EQ(items[TTXMode1_ShutdownTimes::GetNoShutdownIndex(kind)], "no shutdown");
            EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wakeup, 64),
                      TTXMode1_ShutdownTimes::GetNoShutdownIndex(kind));
            EXPECT_EQ(items[TTXMode1_ShutdownTimes::GetDefaultIndex(kind, wakeup)], wakeup ? "15 secs" : "03 mins");
            // Every other value has no entry ("Custom" has no code of its own).
            for (int code = -1; code <= 256; ++code) {
                // Code 64 is read as 255 (no shutdown), and in kind 2 code 0 is read as 1, "40
                // secs". For example, kind 2 code 0 finds index 0 in the shutdown list. A code
                // with no entry answers 255.
                const int wanted = code == 64 ? 255 : kind == 2 && code == 0 ? 1 : code;
                const auto it = std::find_if(expected.begin(), expected.end(),
                                             [wanted](const Entry& e) { return e.code >= 0 && e.code == wanted; });
                const int index = it == expected.end() ? 255 : int(it - expected.begin());
                EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wakeup, code), index) << kind << wakeup << code;
            }
        }
    // Code 8 is 10 minutes when shutting down and 15 seconds when waking up.
    EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(0, false, 8), 4);
    EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(0, true, 8), 1);
    // In the FHSS lists code 0 is read as 40 s.
    EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(2, false, 0), 0);
    EXPECT_EQ(TTXMode1_ShutdownTimes::GetIndexOfValue(2, true, 0), 1);
    EXPECT_EQ(TTXMode1_ShutdownTimes::GetValueOfIndex(2, true, 0), 8);
    EXPECT_EQ(TTXMode1_ShutdownTimes::GetNoShutdownValue(), 255);
}

TEST(ShutdownTimes, Mode0List)
{
    ResetLanguagePack();
    QStringList items = {"untouched"};
    for (int kind : {1, 2, -1})
        EXPECT_FALSE(TxMode0ShutdownTimes.GetItems(kind, items));
    EXPECT_EQ(items, QStringList({"untouched"}));
    ASSERT_TRUE(TxMode0ShutdownTimes.GetItems(0, items));
    EXPECT_EQ(items, QStringList({"05 secs", "10 secs", "15 secs", "20 secs", "25 secs", "30 secs", "Custom"}));
}

// The lists and the power combo's "Standard" follow the language at each query.
TEST(ShutdownTimes, TextsFollowTheLanguage)
{
    // The catalogue goes into a temporary folder that is made the program folder, so the pack
    // finds it after the reset.
    QTemporaryDir dir;
    InstallCatalogue(dir.path(), "de_DE",
                     {{"secs", "Sek."}, {"mins", "Min."}, {"no shutdown", "nie"}, {"Custom", "Eigene"}, {"Standard", "Norm"}});
    SetProgramFolder(dir.path());
    ResetLanguagePack();
    LanguagePack().Change_UseLanguage("de_DE");
    // Only the words are translated, so the numbers and their padding stay: "40 Sek." and "+ 1 dBm
    // Norm".
    LanguagePack().FLangID = 1031;

    QStringList items;
    TxMode1ShutdownTimes.GetItems(2, false, items);
    EXPECT_EQ(items, QStringList({"40 Sek.", "03 Min.", "05 Min.", "10 Min.", "30 Min.", "60 Min.", "nie", "Eigene"}));
    TxMode0ShutdownTimes.GetItems(0, items);
    EXPECT_EQ(items.front(), "05 Sek.");
    QStringList power;
    ZorlaFreq._Get_dbm_Names(308, 2, power);
    EXPECT_EQ(power[9], "+ 1 dBm Norm");

    // English: the literals, even with a catalogue that translates them.
    LanguagePack().FLangID = 1033;
    TxMode1ShutdownTimes.GetItems(2, false, items);
    EXPECT_EQ(items.back(), "Custom");

    // Resets the pack and clears the program folder so later tests see no German catalogue; the
    // Standard mark comes back.
    ResetLanguagePack();
    SetProgramFolder(QString());
    ZorlaFreq._Get_dbm_Names(308, 2, power);
    EXPECT_EQ(power[9], "+ 1 dBm Standard");
}
