#pragma once
// Radio tables per model and band: the bands a model offers and their EEPROM codes, channel
// lists and stop channels, channel limits, and the transmitter power steps with their standard and
// FCC values. Model codes: 304, 307, 308, 312, 706 (Vanto), 1700, 405 (Kovra 304). Band codes:
// 2 301 MHz, 4 433, 6 480, 7 447, 8 418, 9 915 MHz (FHSS). Power codes: 0 and 128 are 0 dBm,
// 1..31 are +1..+31 dBm, 129..159 are -1..-31 dBm.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QComboBox;

// The highest channel number of every band.
constexpr int MaxChannel = 68;
// The band codes of the table columns, in column order (418, 433, 447, 480, 301, 915 MHz).
constexpr int BandCodeTable[6] = {8, 4, 7, 6, 2, 9};
// The code meaning "no power" in the default and FCC tables, and "outside the list" answers.
constexpr std::uint8_t NoPowerCode = 0xFF;

struct TZorlaTypeRec
{
    // Table row of a model code, -1 for a code that is none of the seven.
    static int GetZorlaIdx(int model);
};

struct TFreqPackRec
{
    int dbm_setp_count = 0;               // entries of the current power list
    std::vector<std::uint8_t> Rf_dbm_value; // power codes of the current list

    // "173 MHz" ... "915 MHz" for the codes 1..9 and 144, else "No this band".
    static QString GetBandNameStr(int band);
    static QString GetFreqBandName(int band);
    // Table column of a band code, -1 for a code without column.
    static int GetFreqBandIdx(int band);
    // 68 for the bands 2, 4, 6, 7, 8; 0 for any other code.
    static int Get_Max_Ch_limitch_default(int band);
    // The channel-limit list: firstText (unless blank), then "01" .. count (count outside 1..68
    // counts as 68). The list is replaced.
    static void GetFreqChNames(QStringList& list, int count, const QString& firstText);
    // The channel list of bands 2, 4, 6, 7, 8: firstText (unless blank), then "405"-style texts
    // (showBand) or "05"-style texts for 1 .. count. Any other band leaves the list unchanged.
    static void GetFreqChNames(int band, QStringList& list, int count, const QString& firstText, bool showBand);
    // "  0", "+ 5", "-12" or "????".
    static QString GetFreq_dBm_Str(int code);

    // The code at an index of the current list, 255 outside it.
    std::uint8_t GetFreq_dbm_Value(int index) const;
    // The index of a code in the current list (-1 when absent); a code of 32..127 or 160..255 is
    // looked up as 0.
    int GetFreq_dbm_Idx(int code) const;

    void Clear();
};

struct TZorlaFreqRec
{
    TFreqPackRec Band;
    TZorlaTypeRec ZorlaType;

    // Bands.
    static void _Get_Band_Names(int model, QStringList& list);
    static int _Get_Band_Index(int model, int band);
    static int _Get_Band_Value(int model, int position);
    static bool _Is_In_Band_Value(int model, int band);
    static QString _Get_Band_Name(int band);

    // Channels.
    // Throws ErrorMessage when the model has no row or the band no column.
    static int _Get_Default_Band_Max_Ch_Limitch(int model, int band);
    static bool _Is_StopChannel(int model, int position, int channel);
    static bool _Is_StopChannel(int model, int position, const QString& channelText);
    // The index after currentIndex (wrapping) of the first item that is no stop channel; -1 when
    // none within one cycle.
    static int _GetNextChannel(int model, int position, const QStringList& channels, int currentIndex);

    // Power.
    // Rebuilds Band for the model and band; its entry count, or -1 (empty list) when the model
    // has no row or the band no column.
    int _Get_dBm_Value_List(int model, int band);
    // Throws ErrorMessage when the model has no row or the band no column.
    static std::uint8_t _Get_dBm_DefaultValue(int model, int band);
    static bool IsHaveFcc(int model, int band);
    static std::uint8_t GetFccData(int model, int band);
    // Rebuilds Band and fills list with "+10 dBm", "- 1 dBm Standard", "- 8 dBm FCC" ...
    void _Get_dbm_Names(int model, int band, QStringList& list);
    // The code at index of the model's and band's list, or its default code outside the list.
    static std::uint8_t _Get_dBm_Value(int model, int band, int index);
    // The index of code in the model's and band's list (-1 when absent); a code of 32..127 or
    // 160..255 is first replaced by the default code.
    static int _Get_dBm_Index(int model, int band, int code);
    // Fills the combo with the power list, selects code, colours it maroon when nothing could be
    // selected (else white).
    void _Set_dbm_Combox(QComboBox* combo, int model, int band, int code);

    // The power codes of a model and band (empty when either is unknown).
    static std::vector<std::uint8_t> PowerCodes(int model, int band);
};

struct TZorlaFreqFHSS_Rec
{
    TFreqPackRec Band;
    TZorlaTypeRec ZorlaType;

    // 20..0 give 0..20, 129 gives 21, 130 gives 22, anything else -1.
    static int GetFHSS_dbmIndex(int code);
    // The code at index 0..22; 10 for any index outside the list.
    static std::uint8_t GetFHSS_dbmValue(int index);
    // The item text of that code: "+20 dbm" .. "+1 dbm", "0 dbm", "-1 dbm", "-2 dbm".
    static QString GetFHSS_dbmName(int index);
};

extern TZorlaFreqRec ZorlaFreq;
extern TZorlaFreqFHSS_Rec ZorlaFreqFHSS;
// Empties the global power lists (start state).
void ResetZorlaFreq();
