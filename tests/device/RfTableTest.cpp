/*
 * Checks the RF tables against per-model expectations written out here: band lists and names,
 * channel limits and stop channels, power-step lists with their Standard and FCC marks, default
 * and FCC powers, and the FHSS power steps. Each ByModel table groups model codes that share
 * values, and the tests walk ModelCatalog, so any catalogue model missing from a row fails.
 * ZorlaFreq keeps one shared current list in Band, which _Get_dBm_Value_List and _Get_dbm_Names
 * overwrite. Each test therefore builds the list it reads just before reading it, and some tests
 * check which queries leave that list alone.
 */
#include "common/ErrorMessageCheck.h"
#include "device/text/Colors.h"
#include "device/text/Errors.h"
#include "device/board/ModelCatalog.h"
#include "device/tables/RF_dBm_Lib1.h"

#include <QComboBox>

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace {

// Widens the byte codes to int, so a failed comparison prints numbers rather than characters.
std::vector<int> Codes(const std::vector<std::uint8_t>& v)
{
    return std::vector<int>(v.begin(), v.end());
}

// A per-model table as the tables state it: rows of model codes that share their values. The tests
// run over the catalogue's models and look each one up here, so a model no row names fails.
template <class Values>
using ByModel = std::vector<std::pair<std::vector<int>, Values>>;

// Linear search that returns the first row naming the model; a model listed in two rows gets the
// first row's values, and nullptr means no row names it.
template <class Values>
const Values* ValuesOf(const ByModel<Values>& table, int model)
{
    for (const auto& [models, values] : table)
        if (std::find(models.begin(), models.end(), model) != models.end())
            return &values;
    return nullptr;
}

// Columns 418, 433, 447, 480, 301, 915 MHz.
using Columns = std::array<int, 6>;

} // namespace

// GetZorlaIdx answers -1 for a code that is not in the catalogue, and each catalogue model's own
// Row otherwise.
TEST(RfTables, ModelRowsAndBandLists)
{
    EXPECT_EQ(TZorlaTypeRec::GetZorlaIdx(300), -1);

    struct Bands
    {
        QStringList names;
        std::vector<int> bands; // by list position
    };
    // The first row pairs five names with six band codes: position 5 answers band 9, which has no
    // name in that list.
    const QStringList five = {"418 MHz", "433 MHz", "447 MHz", "480 MHz", "301 MHz"};
    const ByModel<Bands> lists = {
        {{304, 307, 308, 312, 706}, {five, {8, 4, 7, 6, 2, 9}}},
        {{1700}, {{"480 MHz", "301 MHz", "433 MHz"}, {6, 2, 4}}},
        {{405}, {{"433 MHz"}, {4}}},
        {{999}, {{}, {}}},
    };
    // Model 999 is not in the catalogue and is added to check the empty case: no names and no
    // bands.
    std::vector<int> models = {999};
    for (const TModelFacts& m : ModelCatalog) {
        EXPECT_EQ(TZorlaTypeRec::GetZorlaIdx(m.ModelCode), m.Row);
        models.push_back(m.ModelCode);
    }
    for (int model : models) {
        const Bands* c = ValuesOf(lists, model);
        ASSERT_NE(c, nullptr) << "no band list given for " << model;
        // Seeded with "old" to check that _Get_Band_Names replaces the list rather than appending
        // to it.
        QStringList names = {"old"};
        TZorlaFreqRec::_Get_Band_Names(model, names);
        EXPECT_EQ(names, c->names) << model;
        for (int pos = 0; pos < int(c->bands.size()); ++pos) {
            EXPECT_EQ(TZorlaFreqRec::_Get_Band_Value(model, pos), c->bands[pos]) << model;
            EXPECT_EQ(TZorlaFreqRec::_Get_Band_Index(model, c->bands[pos]), pos) << model;
        }
        // Both one past the last position and -1 answer 0.
        EXPECT_EQ(TZorlaFreqRec::_Get_Band_Value(model, int(c->bands.size())), 0) << model;
        EXPECT_EQ(TZorlaFreqRec::_Get_Band_Value(model, -1), 0) << model;
        // Sweeps band codes 0..145, which includes 144. Every code a model does not offer must be
        // refused and must have index -1.
        for (int band = 0; band <= 145; ++band) {
            const bool offered = std::find(c->bands.begin(), c->bands.end(), band) != c->bands.end();
            EXPECT_EQ(TZorlaFreqRec::_Is_In_Band_Value(model, band), offered) << model << " " << band;
            if (!offered) {
                EXPECT_EQ(TZorlaFreqRec::_Get_Band_Index(model, band), -1) << model << " " << band;
            }
        }
    }
    // The 1700 has three positions, so position 3 lies past its end, and band 9 is not among its
    // bands.
    EXPECT_EQ(TZorlaFreqRec::_Get_Band_Value(1700, 3), 0);
    EXPECT_EQ(TZorlaFreqRec::_Get_Band_Index(1700, 9), -1);
}

// Codes 1..9 give the same text through all three lookups, and the lookups differ only outside
// that range. _Get_Band_Name says "Unknown Band" for 0 and 144, GetBandNameStr maps 144 to "915
// MHz", and the other two answer "No this band".
TEST(RfTables, BandTexts)
{
    const char* texts[] = {"173 MHz", "301 MHz", "429 MHz", "433 MHz", "350 MHz", "480 MHz", "447 MHz", "418 MHz", "915 MHz"};
    for (int band = 1; band <= 9; ++band) {
        EXPECT_EQ(TZorlaFreqRec::_Get_Band_Name(band), texts[band - 1]);
        EXPECT_EQ(TFreqPackRec::GetBandNameStr(band), texts[band - 1]);
        EXPECT_EQ(TFreqPackRec::GetFreqBandName(band), texts[band - 1]);
    }
    EXPECT_EQ(TZorlaFreqRec::_Get_Band_Name(0), "Unknown Band");
    EXPECT_EQ(TZorlaFreqRec::_Get_Band_Name(144), "Unknown Band");
    EXPECT_EQ(TFreqPackRec::GetBandNameStr(144), "915 MHz");
    EXPECT_EQ(TFreqPackRec::GetFreqBandName(10), "No this band");
    EXPECT_EQ(TFreqPackRec::GetBandNameStr(-1), "No this band");

    // Pairs of band code and column in the six-column tables. Codes 8, 4, 7, 6, 2 and 9 are
    // columns 0..5, in the order of the Columns note, and every other code answers -1.
    const int columns[][2] = {{8, 0}, {4, 1}, {7, 2}, {6, 3}, {2, 4}, {9, 5}, {1, -1}, {3, -1}, {5, -1}, {144, -1}, {0, -1}};
    for (const auto& c : columns)
        EXPECT_EQ(TFreqPackRec::GetFreqBandIdx(c[0]), c[1]) << c[0];
}

TEST(RfTables, ChannelLimitsAndLists)
{
    // A column holds 68 where the model offers that band and 0 where it does not.
    const ByModel<Columns> limits = {
        {{304, 307, 308, 312, 706}, {68, 68, 68, 68, 68, 0}},
        {{1700}, {0, 68, 0, 68, 68, 0}},
        {{405}, {0, 68, 0, 0, 0, 0}},
    };
    for (const TModelFacts& m : ModelCatalog) {
        const Columns* row = ValuesOf(limits, m.ModelCode);
        ASSERT_NE(row, nullptr) << "no channel limits given for " << m.ModelCode;
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(TZorlaFreqRec::_Get_Default_Band_Max_Ch_Limitch(m.ModelCode, BandCodeTable[col]),
                      (*row)[size_t(col)])
                << m.ModelCode << " " << col;
    }
    // Band 3 has no column for the 308, so the lookup raises an ErrorMessage whose text must match
    // exactly.
    ASSERT_TRUE(RaisesErrorMessage([&] { TZorlaFreqRec::_Get_Default_Band_Max_Ch_Limitch(308, 3); },
                                   "Error Message: zorla3xx=308 RF_Band=3 a=2, b=-1 "));
    // Model 1 is not in the table, so the lookup throws.
    EXPECT_THROW(TZorlaFreqRec::_Get_Default_Band_Max_Ch_Limitch(1, 4), ErrorMessage);

    // The band-only default gives 68 for the five columned bands other than 9, and 0 for band 9
    // and for codes without a column.
    for (int band : {2, 4, 6, 7, 8})
        EXPECT_EQ(TFreqPackRec::Get_Max_Ch_limitch_default(band), 68);
    for (int band : {0, 1, 3, 9, 144})
        EXPECT_EQ(TFreqPackRec::Get_Max_Ch_limitch_default(band), 0);

    // With count 0 the call gives all 68 channels, named "01".."68", after the first entry.
    QStringList list;
    TFreqPackRec::GetFreqChNames(list, 0, "Max Channels");
    ASSERT_EQ(list.size(), 69);
    EXPECT_EQ(list.front(), "Max Channels");
    EXPECT_EQ(list[1], "01");
    EXPECT_EQ(list.back(), "68");
    // A first entry of only a blank and a tab is left out, and count 3 gives three names.
    TFreqPackRec::GetFreqChNames(list, 3, " \t");
    EXPECT_EQ(list, QStringList({"01", "02", "03"}));
    // Count 69 is above the 68 channels and yields the full 68; the empty first text adds no
    // entry.
    TFreqPackRec::GetFreqChNames(list, 69, "");
    EXPECT_EQ(list.size(), 68);

    // Band 4 prefixes its code ("401"), while band 8 keeps the two-digit names.
    TFreqPackRec::GetFreqChNames(4, list, 5, "Random", true);
    EXPECT_EQ(list, QStringList({"Random", "401", "402", "403", "404", "405"}));
    TFreqPackRec::GetFreqChNames(8, list, 2, "", false);
    EXPECT_EQ(list, QStringList({"01", "02"}));
    TFreqPackRec::GetFreqChNames(9, list, 5, "x", true);
    EXPECT_EQ(list, QStringList({"01", "02"})); // the FHSS band leaves the list alone
    // Count -1 gives all 68 names prefixed with band code 2, ending at "268".
    TFreqPackRec::GetFreqChNames(2, list, -1, "", true);
    EXPECT_EQ(list.size(), 68);
    EXPECT_EQ(list.back(), "268");
}

TEST(RfTables, StopChannelsAndNextChannel)
{
    // Positions of the 308: 0 418, 1 433, 2 447, 3 480, 4 301, 5 915.
    const std::vector<int> stops[6] = {{20, 43}, {}, {11, 23, 46}, {49}, {21, 55}, {}};
    // Sweeping -1..100 checks that exactly the listed channels are stops at each position.
    for (int pos = 0; pos < 6; ++pos)
        for (int ch = -1; ch <= 100; ++ch) {
            const bool stop = std::find(stops[pos].begin(), stops[pos].end(), ch) != stops[pos].end();
            EXPECT_EQ(TZorlaFreqRec::_Is_StopChannel(308, pos, ch), stop) << pos << " " << ch;
        }
    // The 1700's positions are 480, 301, 433.
    EXPECT_TRUE(TZorlaFreqRec::_Is_StopChannel(1700, 0, 49));
    EXPECT_TRUE(TZorlaFreqRec::_Is_StopChannel(1700, 1, 55));
    EXPECT_FALSE(TZorlaFreqRec::_Is_StopChannel(999, 0, 20));
    // Texts are trimmed and read as numbers, so " 11 " and "011" both match 11, and a non-number
    // is never a stop.
    EXPECT_TRUE(TZorlaFreqRec::_Is_StopChannel(308, 2, " 11 "));
    EXPECT_TRUE(TZorlaFreqRec::_Is_StopChannel(308, 2, "011"));
    EXPECT_FALSE(TZorlaFreqRec::_Is_StopChannel(308, 2, "711")); // band-prefixed texts are above 99
    EXPECT_FALSE(TZorlaFreqRec::_Is_StopChannel(308, 2, "Random"));

    QStringList channels;
    // Band 7 gives unprefixed names "01".."68" at indexes 0..67.
    TFreqPackRec::GetFreqChNames(7, channels, 0, "", false);
    // Index 10 ("11") is a stop at position 2, so the search steps past it from index 9 to index
    // 11.
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, channels, 9), 11);   // "10" -> "12"
    // A start at or beyond the end, or at -1, lands on index 0.
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, channels, 67), 0);   // wraps
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, channels, -1), 0);
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, channels, 500), 0);
    // Every name is a stop, so no channel qualifies and the answer is -1.
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, {"11", "23", "46"}, 0), -1);
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, {"11", "12"}, 1), 1); // only the current one qualifies
    // An empty list has nothing to offer and answers -1.
    EXPECT_EQ(TZorlaFreqRec::_GetNextChannel(308, 2, {}, 0), -1);
}

TEST(RfTables, PowerTexts)
{
    const std::pair<int, const char*> cases[] = {{0, "  0"},   {128, "  0"}, {1, "+ 1"},  {10, "+10"}, {31, "+31"},
                                                 {129, "- 1"}, {159, "-31"}, {32, "????"}, {127, "????"},
                                                 {160, "????"}, {255, "????"}, {-1, "????"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(TFreqPackRec::GetFreq_dBm_Str(code), text) << code;
}

TEST(RfTables, PowerListsStandardAndFcc)
{
    // Clears the shared list, so the count starts at 0.
    ResetZorlaFreq();
    EXPECT_EQ(ZorlaFreq.Band.dbm_setp_count, 0);
    QStringList names;

    // Vanto at 301 MHz: +10 .. -18, standard +1, FCC -13.
    ZorlaFreq._Get_dbm_Names(706, 2, names);
    ASSERT_EQ(names.size(), 29);
    EXPECT_EQ(ZorlaFreq.Band.dbm_setp_count, 29);
    EXPECT_EQ(names.front(), "+10 dBm");
    EXPECT_EQ(names[9], "+ 1 dBm Standard");
    EXPECT_EQ(names[10], "  0 dBm");
    EXPECT_EQ(names[23], "-13 dBm FCC");
    EXPECT_EQ(names.back(), "-18 dBm");
    EXPECT_EQ(names.filter("FCC").size(), 1);

    // 304 at 433 MHz: 0 dBm standard, -8 FCC.
    ZorlaFreq._Get_dbm_Names(304, 4, names);
    ASSERT_EQ(names.size(), 21);
    EXPECT_EQ(names[10], "  0 dBm Standard");
    EXPECT_EQ(names[18], "- 8 dBm FCC");

    // 1700 at 433 MHz: 28 entries, 0 dBm standard, no FCC mark although the band has FCC.
    ZorlaFreq._Get_dbm_Names(1700, 4, names);
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names[17], "  0 dBm Standard");
    EXPECT_TRUE(names.filter("FCC").isEmpty());

    // 312 at 433 MHz: -1 standard, -8 FCC; the 308 at 915: 23 entries +20 .. -2, no standard.
    ZorlaFreq._Get_dbm_Names(312, 4, names);
    EXPECT_EQ(names[11], "- 1 dBm Standard");
    // Band 9 gives +20 down to 0, then codes 129 and 130 for -1 and -2.
    ZorlaFreq._Get_dbm_Names(308, 9, names);
    EXPECT_EQ(Codes(ZorlaFreq.Band.Rf_dbm_value),
              std::vector<int>({20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 129, 130}));
    EXPECT_TRUE(names.filter("Standard").isEmpty());
    // The Vanto has no FHSS power steps: only 0 dBm.
    EXPECT_EQ(ZorlaFreq._Get_dBm_Value_List(706, 9), 1);

    // A model or band without a cell gives an empty list.
    EXPECT_EQ(ZorlaFreq._Get_dBm_Value_List(999, 4), -1);
    EXPECT_EQ(ZorlaFreq.Band.dbm_setp_count, 0);
    EXPECT_TRUE(ZorlaFreq.Band.Rf_dbm_value.empty());
    EXPECT_EQ(ZorlaFreq._Get_dBm_Value_List(308, 3), -1);
    // The name list is emptied too, not left as it was.
    ZorlaFreq._Get_dbm_Names(999, 4, names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(RfTables, DefaultAndFccTables)
{
    // N (0xFF) marks no value, and the m-constants are negative powers coded as 128 + n, so m8 is
    // -8 dBm.
    constexpr int N = 0xFF, m1 = 129, m3 = 131, m8 = 136, m13 = 141;
    const ByModel<Columns> defaults = {
        {{304, 405}, {m1, 0, 1, 1, 1, N}},
        {{307, 308, 312, 706}, {m1, m1, 1, 1, 1, N}},
        {{1700}, {0, 0, 0, 0, 0, N}},
    };
    // The FCC power at 433 and 301 MHz (none at the other bands), and the bands that have one.
    struct Fcc
    {
        int at433, at301;
        std::vector<int> bands;
    };
    // IsHaveFcc is checked on its own: the 706 has an FCC code at 433 MHz, yet only band 2 counts
    // as having FCC.
    const ByModel<Fcc> fcc = {
        {{304}, {m8, 6, {2, 4}}},
        {{307, 308}, {m8, m3, {2, 4}}},
        {{312}, {m8, m8, {2, 4}}},
        {{706}, {m8, m13, {2}}},
        {{1700}, {N, N, {2}}},
        {{405}, {N, N, {4}}},
    };
    for (const TModelFacts& m : ModelCatalog) {
        const Columns* def = ValuesOf(defaults, m.ModelCode);
        const Fcc* f = ValuesOf(fcc, m.ModelCode);
        ASSERT_TRUE(def && f) << "no default or FCC powers given for " << m.ModelCode;
        for (int col = 0; col < 6; ++col) {
            const int band = BandCodeTable[col];
            EXPECT_EQ(TZorlaFreqRec::_Get_dBm_DefaultValue(m.ModelCode, band), (*def)[size_t(col)])
                << m.ModelCode << " " << band;
            // Only bands 4 (433 MHz) and 2 (301 MHz) carry an FCC code; the other columns must
            // answer N.
            EXPECT_EQ(TZorlaFreqRec::GetFccData(m.ModelCode, band), band == 4 ? f->at433 : band == 2 ? f->at301 : N)
                << m.ModelCode << " " << band;
        }
        for (int band = 0; band <= 10; ++band)
            EXPECT_EQ(TZorlaFreqRec::IsHaveFcc(m.ModelCode, band),
                      std::find(f->bands.begin(), f->bands.end(), band) != f->bands.end())
                << m.ModelCode << " " << band;
    }
    // An unknown model, or a band without a column, gives 255.
    EXPECT_EQ(TZorlaFreqRec::GetFccData(999, 4), 255);
    EXPECT_EQ(TZorlaFreqRec::GetFccData(308, 1), 255);
    EXPECT_FALSE(TZorlaFreqRec::IsHaveFcc(999, 4));
    // The default-power lookup throws where the FCC lookup returns 255.
    EXPECT_THROW(TZorlaFreqRec::_Get_dBm_DefaultValue(999, 4), ErrorMessage);
    EXPECT_THROW(TZorlaFreqRec::_Get_dBm_DefaultValue(308, 144), ErrorMessage);
}

TEST(RfTables, PowerIndexesAndValues)
{
    // The current list answers the list queries.
    ZorlaFreq._Get_dBm_Value_List(308, 4); // +10 .. -10
    // The shared list for the 308 at band 4 runs from +10 to -10: index 0 holds 10, index 20 holds
    // 128 + 10 = 138, and indexes outside the list give 255.
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Value(0), 10);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Value(20), 138);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Value(21), 255);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Value(-1), 255);
    // Codes 64 and 200 are not power codes and map to 0 dBm's index 10. Code 11 (+11) and code 128
    // are absent from the list and give -1.
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Idx(0), 10);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Idx(129), 11);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Idx(64), 10);  // no power code: 0 dBm
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Idx(200), 10);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Idx(11), -1);
    EXPECT_EQ(ZorlaFreq.Band.GetFreq_dbm_Idx(128), -1);

    // The (model, band) queries answer from their own model and band, whatever the current list.
    ZorlaFreq._Get_dBm_Value_List(1700, 4); // +17 .. -10
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Value(706, 2, 28), 146);     // -18 dBm, last of the Vanto's list
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Value(706, 2, 29), 1);       // outside: the default +1
    // Index -1 falls back to the model's default, 0 for the 304 at band 4.
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Value(304, 4, -1), 0);
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Index(706, 2, 146), 28);
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Index(308, 4, 17), -1);      // +17 is no 308 step
    // 100 is not a power code, so the query uses the default code 129 (-1 dBm), which sits at
    // index 11.
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Index(308, 4, 100), 11);     // replaced by the default -1
    EXPECT_EQ(TZorlaFreqRec::_Get_dBm_Index(308, 9, 100), -1);     // the FHSS band has no default
    EXPECT_EQ(ZorlaFreq.Band.dbm_setp_count, 28);                   // the current list is untouched
    EXPECT_THROW(TZorlaFreqRec::_Get_dBm_Value(999, 4, 0), ErrorMessage);
}

TEST(RfTables, PowerCombo)
{
    // _Set_dbm_Combox fills the combo from the list and selects the given code. A match keeps the
    // base colour white; a code that is not a step leaves no selection and turns the base maroon.
    QComboBox combo;
    // 131 is -3 dBm, the 308's FCC step at 301 MHz, in a list of 21.
    ZorlaFreq._Set_dbm_Combox(&combo, 308, 2, 131);
    EXPECT_EQ(combo.count(), 21);
    EXPECT_EQ(combo.currentText(), "- 3 dBm FCC");
    EXPECT_EQ(combo.palette().color(QPalette::Base), ToQColor(clWhite));
    ZorlaFreq._Set_dbm_Combox(&combo, 308, 2, 20); // +20 is no step at 301 MHz
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.palette().color(QPalette::Base), ToQColor(clMaroon));
    ZorlaFreq._Set_dbm_Combox(&combo, 308, 2, 250); // no power code: the default
    EXPECT_EQ(combo.currentText(), "+ 1 dBm Standard");
    // A null combo must be accepted without failing.
    ZorlaFreq._Set_dbm_Combox(nullptr, 308, 2, 0);
}

TEST(RfTables, FhssPower)
{
    // Index i holds +(20 - i) dBm for i in 0..20, and indexes 21 and 22 hold codes 129 and 130.
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(20 - i), i);
        EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(i), 20 - i);
    }
    EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(129), 21);
    EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(130), 22);
    EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(21), 129);
    EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(22), 130);
    // Codes outside the list give index -1.
    for (int code : {21, 128, 131, 255, -1})
        EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(code), -1) << code;
    // Indexes outside 0..22 give code 10.
    for (int index : {23, 1000, -1, -100})
        EXPECT_EQ(TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(index), 10) << index;
}

TEST(RfTables, PowerStepTable)
{
    // Positive and negative steps.
    struct Steps
    {
        int positive, negative;
    };
    // Each Steps value holds the counts of positive and negative steps. S915 {20, 2} yields 20..1,
    // then 0, 129 and 130, which is 23 codes. The Vanto's FHSS column {0, 0} yields only 0.
    constexpr Steps S10{10, 10}, S915{20, 2}, SVanto{10, 18}, S1700{17, 10};
    const ByModel<std::array<Steps, 6>> steps = {
        {{304, 307, 308, 312, 405}, {S10, S10, S10, S10, S10, S915}},
        {{706}, {SVanto, SVanto, SVanto, SVanto, SVanto, Steps{0, 0}}},
        {{1700}, {S1700, S1700, S1700, S1700, S1700, S1700}},
    };
    for (const TModelFacts& m : ModelCatalog) {
        const std::array<Steps, 6>* row = ValuesOf(steps, m.ModelCode);
        ASSERT_NE(row, nullptr) << "no power steps given for " << m.ModelCode;
        for (int col = 0; col < 6; ++col) {
            const Steps s = (*row)[size_t(col)];
            // Builds the expected codes in list order: positives falling, then 0, then 128 + n for
            // each negative step.
            std::vector<int> expected;
            for (int p = s.positive; p >= 1; --p)
                expected.push_back(p);
            expected.push_back(0);
            for (int n = 1; n <= s.negative; ++n)
                expected.push_back(128 + n);
            EXPECT_EQ(ZorlaFreq._Get_dBm_Value_List(m.ModelCode, BandCodeTable[col]), int(expected.size()))
                << m.ModelCode << " " << col;
            EXPECT_EQ(ZorlaFreq.Band.dbm_setp_count, int(expected.size()));
            EXPECT_EQ(Codes(ZorlaFreq.Band.Rf_dbm_value), expected) << m.ModelCode << " " << col;
        }
    }
    // Band codes without a column give no power codes.
    for (int band : {0, 1, 3, 5, 10, 144})
        EXPECT_TRUE(TZorlaFreqRec::PowerCodes(308, band).empty()) << band;
}
