/*
 * Builds each programmer model's band, channel and RF power choices from constexpr per-model
 * tables, indexed by the model's row (TZorlaTypeRec::GetZorlaIdx) and the band's column
 * (TFreqPackRec::GetFreqBandIdx). Power travels as one-byte codes, +n as n and -n as 128 + n.
 * PowerCodes expands a cell's step counts into the ordered list that the combo box shows, and the
 * default, FCC and index lookups all search that list. Band-list and FCC lookups give empty or
 * NoPowerCode results for an unknown model or band, while the default power and channel-limit
 * lookups throw ErrorMessage.
 */
#include "device/tables/RF_dBm_Lib1.h"

#include "device/text/Colors.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/gnugettext_Packages.h"

#include <QComboBox>
#include <QPalette>

#include <algorithm>
#include <array>
#include <iterator>

TZorlaFreqRec ZorlaFreq;
TZorlaFreqFHSS_Rec ZorlaFreqFHSS;

namespace {

// Every per-band table row and every BandList has this many slots, one per band column.
constexpr int ColumnCount = 6;
constexpr std::uint8_t None = NoPowerCode;

// Every table has one line per model, keyed by its row; ValuesByRow orders the lines by row and
// stops the build naming any model without exactly one line.
template <class T>
using Columns = std::array<T, ColumnCount>;

// Band codes in list order, ended by the first 0.
struct BandList {
    // Unused slots stay 0, so 0 can never be a listed band: {6, 2, 4} is stored as {6, 2, 4, 0, 0,
    // 0} and has size 3.
    Columns<int> codes{};

    constexpr const int* begin() const { return codes.data(); }
    // With no 0 in the array the end is the sixth slot, so a full list of six bands works.
    constexpr const int* end() const { return std::find(begin(), codes.data() + codes.size(), 0); }
    constexpr int size() const { return int(end() - begin()); }
};

// The bands a model offers, in list order; the named ones are those its band box shows (the FHSS
// band is chosen by the EEID, not in the box).
constexpr TRowLine<BandList> BandListLines[] = {
    {RowZorla304, {8, 4, 7, 6, 2, 9}},
    {RowZorla307, {8, 4, 7, 6, 2, 9}},
    {RowZorla308, {8, 4, 7, 6, 2, 9}},
    {RowZorla312, {8, 4, 7, 6, 2, 9}},
    {RowZorlaVanto, {8, 4, 7, 6, 2, 9}},
    {RowZorla1700, {6, 2, 4}},
    {RowZKovra304, {4}},
};
constexpr auto BandLists = ValuesByRow<BandListLines>();
constexpr TRowLine<BandList> NamedBandLines[] = {
    {RowZorla304, {8, 4, 7, 6, 2}},
    {RowZorla307, {8, 4, 7, 6, 2}},
    {RowZorla308, {8, 4, 7, 6, 2}},
    {RowZorla312, {8, 4, 7, 6, 2}},
    {RowZorlaVanto, {8, 4, 7, 6, 2}},
    {RowZorla1700, {6, 2, 4}},
    {RowZKovra304, {4}},
};
constexpr auto NamedBands = ValuesByRow<NamedBandLines>();

struct Steps
{
    int positive;
    int negative;
};
// Counts of 1 dB steps above and below 0 dBm; e.g. S2010 gives +20 down to -2, and S00 gives 0
// only.
constexpr Steps S10{10, 10}, S2010{20, 2}, SVanto{10, 18}, S00{0, 0}, S1700{17, 10};
// Columns: 418, 433, 447, 480, 301, 915 MHz.
constexpr TRowLine<Columns<Steps>> PowerStepLines[] = {
    {RowZorla304, {S10, S10, S10, S10, S10, S2010}},
    {RowZorla307, {S10, S10, S10, S10, S10, S2010}},
    {RowZorla308, {S10, S10, S10, S10, S10, S2010}},
    {RowZorla312, {S10, S10, S10, S10, S10, S2010}},
    {RowZorlaVanto, {SVanto, SVanto, SVanto, SVanto, SVanto, S00}},
    {RowZorla1700, {S1700, S1700, S1700, S1700, S1700, S1700}},
    {RowZKovra304, {S10, S10, S10, S10, S10, S2010}},
};
constexpr auto PowerStepTable = ValuesByRow<PowerStepLines>();

// Power codes: +n is n, -n is 128 + n.
constexpr std::uint8_t M1 = 129, M3 = 131, M8 = 136, M13 = 141;
// The code labelled Standard in the power list; _Get_dBm_Value and _Get_dBm_Index fall back to it
// for a bad index or a code outside the power ranges.
constexpr TRowLine<Columns<std::uint8_t>> DefaultPowerLines[] = {
    {RowZorla304, {M1, 0, 1, 1, 1, None}},
    {RowZorla307, {M1, M1, 1, 1, 1, None}},
    {RowZorla308, {M1, M1, 1, 1, 1, None}},
    {RowZorla312, {M1, M1, 1, 1, 1, None}},
    {RowZorlaVanto, {M1, M1, 1, 1, 1, None}},
    {RowZorla1700, {0, 0, 0, 0, 0, None}},
    {RowZKovra304, {M1, 0, 1, 1, 1, None}},
};
constexpr auto DefaultPowerTable = ValuesByRow<DefaultPowerLines>();
// Cells are used only for bands listed in FccBands; e.g. Zorla307 at 433 MHz holds M8 = 136, which
// labels the -8 dBm entry FCC.
constexpr TRowLine<Columns<std::uint8_t>> FccPowerLines[] = {
    {RowZorla304, {None, M8, None, None, 6, None}},
    {RowZorla307, {None, M8, None, None, M3, None}},
    {RowZorla308, {None, M8, None, None, M3, None}},
    {RowZorla312, {None, M8, None, None, M8, None}},
    {RowZorlaVanto, {None, M8, None, None, M13, None}},
    {RowZorla1700, {None, None, None, None, None, None}},
    {RowZKovra304, {None, None, None, None, None, None}},
};
constexpr auto FccPowerTable = ValuesByRow<FccPowerLines>();
// The bands with an FCC power.
constexpr TRowLine<BandList> FccBandLines[] = {
    {RowZorla304, {2, 4}},
    {RowZorla307, {2, 4}},
    {RowZorla308, {2, 4}},
    {RowZorla312, {2, 4}},
    {RowZorlaVanto, {2}},
    {RowZorla1700, {2}},
    {RowZKovra304, {4}},
};
constexpr auto FccBands = ValuesByRow<FccBandLines>();

constexpr TRowLine<Columns<int>> DefaultChannelLimitLines[] = {
    {RowZorla304, {68, 68, 68, 68, 68, 0}},
    {RowZorla307, {68, 68, 68, 68, 68, 0}},
    {RowZorla308, {68, 68, 68, 68, 68, 0}},
    {RowZorla312, {68, 68, 68, 68, 68, 0}},
    {RowZorlaVanto, {68, 68, 68, 68, 68, 0}},
    {RowZorla1700, {0, 68, 0, 68, 68, 0}},
    {RowZKovra304, {0, 68, 0, 0, 0, 0}},
};
constexpr auto DefaultChannelLimitTable = ValuesByRow<DefaultChannelLimitLines>();

// Channels that must not be used, per band code.
struct StopChannels
{
    int band;
    std::vector<int> channels;
};
// Searched by band; the first entry for a band decides, and a band not listed has no stop
// channels.
const std::vector<StopChannels> StopChannelTable = {
    {2, {21, 55}},
    {6, {49}},
    {7, {11, 23, 46}},
    {8, {20, 43}},
};

// Band texts of the codes 1..9.
const std::array<const char*, 9> BandNames = {"173 MHz", "301 MHz", "429 MHz", "433 MHz", "350 MHz",
                                              "480 MHz", "447 MHz", "418 MHz", "915 MHz"};

// FHSS power codes from +20 down to -2 dBm in display order; a code's position here is the index
// the FHSS getters use.
constexpr std::uint8_t FhssPowerCodes[] = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,
                                           8,  7,  6,  5,  4,  3,  2,  1,  0,  129, 130};
constexpr int FhssPowerCount = int(std::size(FhssPowerCodes));
// Returned for an index outside the list; GetFHSS_dbmName shows it as "+10 dbm".
constexpr std::uint8_t FhssNoSelection = 10;

constexpr bool IsChannelBand(int band)
{
    // Only these band codes have channels; GetFreqChNames and Get_Max_Ch_limitch_default treat
    // every other band as channel-less.
    return band == 2 || band == 4 || band == 6 || band == 7 || band == 8;
}

// A code that is no power code counts as 0 dBm (or as the default when one is given).
constexpr bool IsOutsidePowerCodes(int code)
{
    // Inside the power ranges are 0 to 31 and 128 to 159; e.g. 40 and 200 are outside.
    return (code >= 32 && code <= 127) || (code >= 160 && code <= 255);
}

[[noreturn]] void ThrowNoCell(int model, int band, int row, int column)
{
    // Row or column is -1 for whichever part, model or band, has no cell.
    throw ErrorMessage(Format(QStringLiteral("Error Message: zorla3xx=%d RF_Band=%d a=%d, b=%d "),
                              {model, band, row, column}));
}

int IndexIn(const std::vector<std::uint8_t>& codes, int code)
{
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : int(it - codes.begin());
}

} // namespace

int TZorlaTypeRec::GetZorlaIdx(int model)
{
    const TModelFacts* facts = ModelOfCode(model);
    // -1 for a code the model catalogue does not know; every table lookup in this file checks for
    // it before indexing.
    return facts ? int(facts->Row) : -1;
}

// ---- TFreqPackRec ----

QString TFreqPackRec::GetBandNameStr(int band)
{
    // Band 144 is shown as band 9, "915 MHz"; e.g. band 3 gives "429 MHz".
    if (band == 144)
        band = 9;
    return band >= 1 && band <= 9 ? QString::fromLatin1(BandNames[size_t(band - 1)]) : QStringLiteral("No this band");
}

QString TFreqPackRec::GetFreqBandName(int band)
{
    return GetBandNameStr(band);
}

int TFreqPackRec::GetFreqBandIdx(int band)
{
    const auto* end = std::end(BandCodeTable);
    const auto* it = std::find(std::begin(BandCodeTable), end, band);
    // A band's column in every per-band table is its position in BandCodeTable; -1 when it is
    // absent.
    return it == end ? -1 : int(it - std::begin(BandCodeTable));
}

int TFreqPackRec::Get_Max_Ch_limitch_default(int band)
{
    return IsChannelBand(band) ? MaxChannel : 0;
}

void TFreqPackRec::GetFreqChNames(QStringList& list, int count, const QString& firstText)
{
    list.clear();
    if (!Trim(firstText).isEmpty())
        list << firstText;
    // A count outside 1..MaxChannel lists every channel; names are two digits, e.g. channel 5
    // gives "05".
    if (count < 1 || count > MaxChannel)
        count = MaxChannel;
    for (int ch = 1; ch <= count; ++ch)
        list << Format(QStringLiteral("%0.2d"), {ch});
}

void TFreqPackRec::GetFreqChNames(int band, QStringList& list, int count, const QString& firstText, bool showBand)
{
    // For a band without channels the list is returned untouched, not cleared.
    if (!IsChannelBand(band))
        return;
    list.clear();
    if (!Trim(firstText).isEmpty())
        list << firstText;
    if (count < 1 || count > MaxChannel)
        count = MaxChannel;
    for (int ch = 1; ch <= count; ++ch)
        list << (showBand ? Format(QStringLiteral("%d%0.2d"), {band, ch}) : Format(QStringLiteral("%0.2d"), {ch}));
}

QString TFreqPackRec::GetFreq_dBm_Str(int code)
{
    if (code == 0 || code == 128)
        return Format(QStringLiteral("%3.0d"), {0});
    if (code >= 1 && code <= 31)
        return Format(QStringLiteral("+%2.0d"), {code});
    if (code >= 129 && code <= 159)
        return Format(QStringLiteral("-%2.0d"), {code - 128});
    return QStringLiteral("????");
}

std::uint8_t TFreqPackRec::GetFreq_dbm_Value(int index) const
{
    // An index outside the cached list gives NoPowerCode.
    return index >= 0 && index < int(Rf_dbm_value.size()) ? Rf_dbm_value[size_t(index)] : NoPowerCode;
}

int TFreqPackRec::GetFreq_dbm_Idx(int code) const
{
    // A code outside the power ranges is looked up as 0, the 0 dBm entry; -1 when the code is not
    // in the cached list.
    return IndexIn(Rf_dbm_value, IsOutsidePowerCodes(code) ? 0 : code);
}

void TFreqPackRec::Clear()
{
    dbm_setp_count = 0;
    Rf_dbm_value.clear();
}

// ---- TZorlaFreqRec: bands ----

void TZorlaFreqRec::_Get_Band_Names(int model, QStringList& list)
{
    list.clear();
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    // An unknown model leaves the list empty.
    if (row < 0)
        return;
    for (int band : NamedBands[size_t(row)])
        list << _Get_Band_Name(band);
}

int TZorlaFreqRec::_Get_Band_Index(int model, int band)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    if (row < 0)
        return -1;
    // A position counts in the full list; for the band box this matches, because each model's
    // named list is a prefix of its full list, e.g. {8, 4, 7, 6, 2} of {8, 4, 7, 6, 2, 9}.
    const BandList& bands = BandLists[size_t(row)];
    const auto it = std::find(bands.begin(), bands.end(), band);
    return it == bands.end() ? -1 : int(it - bands.begin());
}

int TZorlaFreqRec::_Get_Band_Value(int model, int position)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    if (row < 0)
        return 0;
    const BandList& bands = BandLists[size_t(row)];
    // An unknown model or an out-of-range position gives 0, a code no band list holds.
    return position >= 0 && position < bands.size() ? bands.codes[size_t(position)] : 0;
}

bool TZorlaFreqRec::_Is_In_Band_Value(int model, int band)
{
    return _Get_Band_Index(model, band) >= 0;
}

QString TZorlaFreqRec::_Get_Band_Name(int band)
{
    // Same names as GetBandNameStr, but without the 144 mapping and with "Unknown Band" for other
    // codes.
    return band >= 1 && band <= 9 ? QString::fromLatin1(BandNames[size_t(band - 1)]) : QStringLiteral("Unknown Band");
}

// ---- channels ----

int TZorlaFreqRec::_Get_Default_Band_Max_Ch_Limitch(int model, int band)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    const int column = TFreqPackRec::GetFreqBandIdx(band);
    // Unlike the band-list lookups, this throws ErrorMessage for an unknown model or band instead
    // of returning a value.
    if (row < 0 || column < 0)
        ThrowNoCell(model, band, row, column);
    return DefaultChannelLimitTable[size_t(row)][size_t(column)];
}

bool TZorlaFreqRec::_Is_StopChannel(int model, int position, int channel)
{
    // Only 1..99 can be stop channels; the band is the model's band at that position, and an
    // unknown position gives band 0, which has none.
    if (channel < 1 || channel > 99)
        return false;
    const int band = _Get_Band_Value(model, position);
    for (const StopChannels& s : StopChannelTable)
        if (s.band == band)
            return std::find(s.channels.begin(), s.channels.end(), channel) != s.channels.end();
    return false;
}

bool TZorlaFreqRec::_Is_StopChannel(int model, int position, const QString& channelText)
{
    int channel = 0;
    // Text that does not parse counts as channel 0, never a stop channel.
    if (!ParseIniInteger(Trim(channelText), channel))
        channel = 0;
    return _Is_StopChannel(model, position, channel);
}

int TZorlaFreqRec::_GetNextChannel(int model, int position, const QStringList& channels, int currentIndex)
{
    const int count = int(channels.size());
    if (count == 0)
        return -1;
    // An invalid currentIndex starts at entry 0; the scan wraps and visits each entry once, the
    // current one last. E.g. "20", "21", "22" at a band-2 position from index 0: "21" is a stop
    // channel, so 2 comes back; -1 when every entry is a stop channel.
    int index = currentIndex >= 0 && currentIndex < count ? currentIndex : -1;
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        if (!_Is_StopChannel(model, position, channels[index]))
            return index;
    }
    return -1;
}

// ---- power ----

std::vector<std::uint8_t> TZorlaFreqRec::PowerCodes(int model, int band)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    const int column = TFreqPackRec::GetFreqBandIdx(band);
    std::vector<std::uint8_t> codes;
    if (row < 0 || column < 0)
        return codes;
    // Codes run from the highest power down: S10 gives 10, 9, ..., 1, 0, 129, ..., 138 (21 codes),
    // so index 0 is +10 dBm. Each known cell yields at least 0, so the list is empty only for an
    // unknown model or band.
    const Steps steps = PowerStepTable[size_t(row)][size_t(column)];
    for (int p = steps.positive; p >= 1; --p)
        codes.push_back(std::uint8_t(p));
    codes.push_back(0);
    for (int n = 1; n <= steps.negative; ++n)
        codes.push_back(std::uint8_t(128 + n));
    return codes;
}

int TZorlaFreqRec::_Get_dBm_Value_List(int model, int band)
{
    // Band caches the list that _Get_dbm_Names labels and that Band's own getters later index.
    Band.Rf_dbm_value = PowerCodes(model, band);
    Band.dbm_setp_count = int(Band.Rf_dbm_value.size());
    return Band.Rf_dbm_value.empty() ? -1 : Band.dbm_setp_count;
}

std::uint8_t TZorlaFreqRec::_Get_dBm_DefaultValue(int model, int band)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    const int column = TFreqPackRec::GetFreqBandIdx(band);
    if (row < 0 || column < 0)
        ThrowNoCell(model, band, row, column);
    return DefaultPowerTable[size_t(row)][size_t(column)];
}

bool TZorlaFreqRec::IsHaveFcc(int model, int band)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    if (row < 0)
        return false;
    const BandList& bands = FccBands[size_t(row)];
    // Only bands listed in FccBands report an FCC power, whatever FccPowerTable holds.
    return std::find(bands.begin(), bands.end(), band) != bands.end();
}

std::uint8_t TZorlaFreqRec::GetFccData(int model, int band)
{
    const int row = TZorlaTypeRec::GetZorlaIdx(model);
    const int column = TFreqPackRec::GetFreqBandIdx(band);
    return row < 0 || column < 0 ? NoPowerCode : FccPowerTable[size_t(row)][size_t(column)];
}

void TZorlaFreqRec::_Get_dbm_Names(int model, int band, QStringList& list)
{
    list.clear();
    if (_Get_dBm_Value_List(model, band) < 0)
        return;
    // This lookup cannot throw here: the list step above already needed a known model and band.
    const std::uint8_t standard = _Get_dBm_DefaultValue(model, band);
    const bool hasFcc = IsHaveFcc(model, band);
    const std::uint8_t fcc = GetFccData(model, band);
    const QString standardText = Translate(QStringLiteral("Standard"));
    for (std::uint8_t code : Band.Rf_dbm_value) {
        QString text = TFreqPackRec::GetFreq_dBm_Str(code) + QStringLiteral(" dBm");
        const bool isStandard = code == standard;
        if (isStandard)
            text += u' ' + standardText;
        // A code that is both Standard and FCC reads "... dBm Standard/FCC"; an FCC-only code gets
        // " FCC".
        if (hasFcc && code == fcc)
            text += isStandard ? QStringLiteral("/FCC") : QStringLiteral(" FCC");
        list << text;
    }
}

std::uint8_t TZorlaFreqRec::_Get_dBm_Value(int model, int band, int index)
{
    // Built afresh instead of read from Band's cache; a bad index falls back to the default, which
    // throws for an unknown model or band.
    const std::vector<std::uint8_t> codes = PowerCodes(model, band);
    if (index >= 0 && index < int(codes.size()))
        return codes[size_t(index)];
    return _Get_dBm_DefaultValue(model, band);
}

int TZorlaFreqRec::_Get_dBm_Index(int model, int band, int code)
{
    // A code outside the power ranges selects the Standard code, e.g. 200 becomes the model's
    // default; -1 comes back when the code is not in the list.
    if (IsOutsidePowerCodes(code))
        code = _Get_dBm_DefaultValue(model, band);
    return IndexIn(PowerCodes(model, band), code);
}

void TZorlaFreqRec::_Set_dbm_Combox(QComboBox* combo, int model, int band, int code)
{
    if (combo == nullptr)
        return;
    QStringList names;
    _Get_dbm_Names(model, band, names);
    combo->clear();
    combo->addItems(names);
    const int index = _Get_dBm_Index(model, band, code);
    // An index of -1 leaves the box with no selection, which the maroon background below marks; a
    // selection shows white.
    combo->setCurrentIndex(index);
    QPalette palette = combo->palette();
    const QColor colour = ToQColor(combo->currentIndex() < 0 ? clMaroon : clWhite);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    combo->setPalette(palette);
}

// ---- FHSS ----

int TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(int code)
{
    const auto* end = std::end(FhssPowerCodes);
    const auto* it = std::find(std::begin(FhssPowerCodes), end, code);
    // -1 when absent; e.g. code 20 gives 0 and code 129 gives 21.
    return it == end ? -1 : int(it - std::begin(FhssPowerCodes));
}

std::uint8_t TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(int index)
{
    return index >= 0 && index < FhssPowerCount ? FhssPowerCodes[index] : FhssNoSelection;
}

QString TZorlaFreqFHSS_Rec::GetFHSS_dbmName(int index)
{
    const int code = GetFHSS_dbmValue(index);
    // Codes above 128 are negative: 129 gives -1 and 130 gives -2. Index 0 (code 20) reads "+20
    // dbm", index 20 (code 0) "0 dbm".
    const int dbm = code > 128 ? 128 - code : code;
    return (dbm > 0 ? QStringLiteral("+%1 dbm") : QStringLiteral("%1 dbm")).arg(dbm);
}

void ResetZorlaFreq()
{
    // Drops the cached power lists of both records, so they start empty again.
    ZorlaFreq.Band.Clear();
    ZorlaFreqFHSS.Band.Clear();
}
