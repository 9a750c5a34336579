#pragma once
// The record area of a transmitter's 24LC04 on the editor's report grid: counters, temperatures,
// the selector status and the previous GID/ID.
#include "device/text/Colors.h"
#include "device/board/EEPROMLibs.h"

#include <QString>
#include <array>
#include <span>

class TModelEditorFrm;

namespace TxCodec {

// The transmitter's record area.
enum class TxSelectorRow {
    Names,            // byte 143 as "None", "I", "II", "I+II" ("--" above 3)
    NumberAndNames,   // a row with byte 143 as a number, then the names row
    DecimalReadAsHex, // byte 143 written in decimal, that text read as hex, shown in decimal
    None,             // no row
};
struct TxRecordLayout {
    const std::array<QString, 81>* labels;
    int pressingCount;          // words from byte 48
    int lockCount;              // words from byte 82
    TxSelectorRow selectorRow;
};
void FillTxRecordGrid(TModelEditorFrm& f, const TxRecordLayout& layout, const TEeprom24lc04& img);
// The parts of a 24LC04 record area. Begin: the form's grid becomes the report grid and is cleared,
// then the lime head row, power-on time, power input times and power insufficiency times.
void BeginRecordGrid(TModelEditorFrm& f, const std::array<QString, 81>& labels, const TEeprom24lc04& img);
// A section of word counters: the bold head row (label slot `head`, "contents") in `colour`, one
// row per label slot and word address, an empty row.
struct TRecordCount {
    int slot;
    int address;
};
void AddRecordCounts(const std::array<QString, 81>& labels, int head, TColor colour, std::span<const TRecordCount> rows,
                     const TEeprom24lc04& img);
// The focus on column 1, row 2; the report grid released.
void EndRecordGrid();

} // namespace TxCodec
