#pragma once
// The model catalogue: one row of facts per model, the only place that holds them. Rows in the
// order of the main window's model table, which is also the order of the parameter-file model rows.
#include "device/text/CommFunit.h"
#include "device/board/ProgrammerStatus.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum TModelRow : int {
    RowZorla304 = 0,
    RowZorla307 = 1,
    RowZorla308 = 2,
    RowZorla312 = 3,
    RowZorlaVanto = 4,
    RowZorla1700 = 5,
    RowZKovra304 = 6,
    RowCount = 7,
    RowNone = 255,
};

// The device-type word of every receiver.
inline constexpr std::uint16_t ReceiverEEID = 0xAAAA;

struct TModelFacts {
    TModelRow Row;
    int ModelCode;                        // 304 ...; also the Tag of the main window's model box
    int TxSelectNum;                      // selection numbers of the main window
    int RxSelectNum;                      // 0: transmitter only
    std::array<std::uint16_t, 3> TxEEIDs; // the model's own transmitter device-type words; 0 fills
    std::uint8_t RxStatus;                // programmer status of the model's receiver; 0 without one
    const char* TypeKey;                  // parameter-file mType without "TX"/"RX"
    const char* TxSection;                // parameter-file data sections
    const char* RxSection;                // nullptr without a receiver
    int TxRom;                            // chip of each side: 24 (24LC04) or 93 (93LC46)
    int RxRom;                            // 0 without a receiver
    const QString* PairText;              // the model text of the main window's messages
    const QString* BoardText;             // the model text DeviceTypeName shows for its boards
    bool SpecialEdition;                  // DeviceTypeName adds "(" + SpecialEditionText + ")"
    const char* BoxCaption;               // the main window's model box as designed; nullptr: the
                                          // pair text, which is also the box's hint

    constexpr bool HasReceiver() const { return RxSelectNum != 0; }
    // The device-type word's high byte (the family) and the model byte of the normal kind.
    constexpr std::uint8_t Family() const { return std::uint8_t(TxEEIDs[0] >> 8); }
    constexpr std::uint8_t ModelByte() const { return std::uint8_t(TxEEIDs[0] & 0xFF); }
    constexpr bool OwnsTxEEID(std::uint16_t eeid) const
    {
        for (std::uint16_t own : TxEEIDs)
            if (own != 0 && own == eeid)
                return true;
        return false;
    }
};

inline constexpr std::array<TModelFacts, RowCount> ModelCatalog = {{
    {.Row = RowZorla304, .ModelCode = 304, .TxSelectNum = 7, .RxSelectNum = 8,
     .TxEEIDs = {0x0404, 0x04A4, 0x04B4}, .RxStatus = StatusRx93,
     .TypeKey = "Zorla304", .TxSection = "e_rom_304tx", .RxSection = "e_rom_304rx", .TxRom = 24, .RxRom = 93,
     .PairText = &Zorla304Text, .BoardText = &Zorla304Text, .SpecialEdition = false,
     .BoxCaption = nullptr},
    {.Row = RowZorla307, .ModelCode = 307, .TxSelectNum = 9, .RxSelectNum = 10,
     .TxEEIDs = {0x0707, 0x07A7, 0x07B7}, .RxStatus = StatusRx93,
     .TypeKey = "Zorla307", .TxSection = "e_rom_307tx", .RxSection = "e_rom_307rx", .TxRom = 24, .RxRom = 93,
     .PairText = &Zorla307Text, .BoardText = &Zorla307Text, .SpecialEdition = false,
     .BoxCaption = nullptr},
    {.Row = RowZorla308, .ModelCode = 308, .TxSelectNum = 3, .RxSelectNum = 4,
     .TxEEIDs = {0x0808, 0x08A8, 0x08B8}, .RxStatus = StatusRx93,
     .TypeKey = "Zorla308", .TxSection = "e_rom_308tx", .RxSection = "e_rom_308rx", .TxRom = 24, .RxRom = 93,
     .PairText = &Zorla308Text, .BoardText = &Zorla308Text, .SpecialEdition = false,
     .BoxCaption = nullptr},
    {.Row = RowZorla312, .ModelCode = 312, .TxSelectNum = 5, .RxSelectNum = 6,
     .TxEEIDs = {0x1212, 0x12A2, 0x12B2}, .RxStatus = StatusRx24,
     .TypeKey = "Zorla312", .TxSection = "e_rom_312tx", .RxSection = "e_rom_312rx", .TxRom = 24, .RxRom = 24,
     .PairText = &Zorla312Text, .BoardText = &Zorla312Text, .SpecialEdition = false,
     .BoxCaption = nullptr},
    {.Row = RowZorlaVanto, .ModelCode = 706, .TxSelectNum = 11, .RxSelectNum = 12,
     .TxEEIDs = {0x0706, 0x07A6, 0x07B6}, .RxStatus = StatusRx93,
     .TypeKey = "ZorlaVanto", .TxSection = "e_rom_Vantotx", .RxSection = "e_rom_Vantorx", .TxRom = 24, .RxRom = 93,
     .PairText = &VantoText, .BoardText = &VantoText, .SpecialEdition = false,
     .BoxCaption = "VANTO"},
    {.Row = RowZorla1700, .ModelCode = 1700, .TxSelectNum = 14, .RxSelectNum = 0,
     .TxEEIDs = {0x0A01, 0, 0}, .RxStatus = 0,
     .TypeKey = "Zorla1700", .TxSection = "e_rom_1700tx", .RxSection = nullptr, .TxRom = 24, .RxRom = 0,
     .PairText = &Zorla1700Text, .BoardText = &Zorla1700Text, .SpecialEdition = false,
     .BoxCaption = "Zorla1700"},
    {.Row = RowZKovra304, .ModelCode = 405, .TxSelectNum = 13, .RxSelectNum = 0,
     .TxEEIDs = {0x0405, 0x04A5, 0x04B5}, .RxStatus = 0,
     .TypeKey = "Kovra304", .TxSection = "e_rom_Kovra304tx", .RxSection = nullptr, .TxRom = 24, .RxRom = 0,
     .PairText = &KovraMarketText, .BoardText = &Zorla304Text, .SpecialEdition = true,
     .BoxCaption = "Kovra 304"},
}};

// Valid device-type words of boards that no model row owns: a transmitter without an editor, and
// the 1700's EN13849 and frequency-hopping words, which have no name (DeviceTypeName shows them
// with the error text).
struct TOtherBoard {
    std::uint16_t EEID;
    const QString* BoardText; // nullptr: no name
};
inline constexpr std::array<TOtherBoard, 3> OtherBoards = {{
    {0x7777, &Zorla200Text},
    {0x0AA1, nullptr},
    {0x0AB1, nullptr},
}};

// The first catalogue row that a per-model table kept apart from the catalogue does not hold exactly
// once (`rowOf` gives an entry's row); RowCount for an entry of no row; RowNone when the table holds
// each row once.
template <class Table, class RowOf>
constexpr TModelRow FirstRowNotHeldOnce(const Table& table, RowOf rowOf)
{
    std::array<int, RowCount> seen{};
    for (const auto& entry : table) {
        const int row = int(rowOf(entry));
        if (row < 0 || row >= RowCount)
            return RowCount;
        ++seen[size_t(row)];
    }
    for (const TModelFacts& m : ModelCatalog)
        if (seen[size_t(m.Row)] != 1)
            return m.Row;
    return RowNone;
}
// A per-model table's check where it is compiled, with the row its check found wrong (and the table,
// where it can be a template argument):
//     static_assert(ModelRowCheck<FirstRowNotHeldOnce(Editors, rowOf)>::Passes, "one editor for every model");
// Only the check of RowNone is defined: a table that misses a model, or holds it twice or wrong,
// stops the build with an error line of its own that names the model's row and the table given,
// "incomplete type 'ModelRowCheck<RowZorla307, Lines>' used in nested name specifier" (RowCount: an
// entry of no model).
template <TModelRow Row, const auto&... Table>
struct ModelRowCheck;
template <const auto&... Table>
struct ModelRowCheck<RowNone, Table...> {
    static constexpr bool Passes = true;
};

// Entry i of the catalogue is the model of TModelRow i: the first row whose entry is another
// model's or missing (a row count raised without the entry leaves it empty), RowNone when each
// entry is in its place.
constexpr TModelRow FirstMisplacedCatalogRow()
{
    for (std::size_t i = 0; i < ModelCatalog.size(); ++i)
        if (ModelCatalog[i].Row != TModelRow(i))
            return TModelRow(i);
    return RowNone;
}
static_assert(ModelRowCheck<FirstMisplacedCatalogRow(), ModelCatalog>::Passes,
              "catalogue row i must hold the model of TModelRow i");

// A line of a per-model table: the model's row and its values.
template <class T>
struct TRowLine {
    TModelRow Row;
    T Values;
};
// The values of a table of lines keyed by model row, indexed by row. The build stops naming the
// first model the lines do not hold exactly once, and the table.
template <const auto& Lines>
consteval auto ValuesByRow()
{
    static_assert(ModelRowCheck<FirstRowNotHeldOnce(Lines, [](const auto& line) { return line.Row; }), Lines>::Passes,
                  "one line for every model");
    std::array<decltype(Lines[0].Values), RowCount> byRow{};
    for (const auto& line : Lines)
        byRow[std::size_t(line.Row)] = line.Values;
    return byRow;
}

// The row of a model code; nullptr for an unknown code.
constexpr const TModelFacts* ModelOfCode(int modelCode)
{
    for (const TModelFacts& m : ModelCatalog)
        if (m.ModelCode == modelCode)
            return &m;
    return nullptr;
}
// The model whose own transmitter words hold eeid; nullptr for none.
constexpr const TModelFacts* ModelOfTxEEID(std::uint16_t eeid)
{
    for (const TModelFacts& m : ModelCatalog)
        if (m.OwnsTxEEID(eeid))
            return &m;
    return nullptr;
}
// The model with the selection number on either side; nullptr for a number no row has.
constexpr const TModelFacts* ModelOfSelectNum(int slectNum)
{
    for (const TModelFacts& m : ModelCatalog)
        if (m.TxSelectNum == slectNum || (m.HasReceiver() && m.RxSelectNum == slectNum))
            return &m;
    return nullptr;
}
// The model's own transmitter words (without the 0 fills).
std::vector<std::uint16_t> OwnTxEEIDs(const TModelFacts& model);

// The model text the messages use for the row ("Zorla 308/208", "VANTO" ...); empty for no row.
QString ModelPairText(int row);
// Row and side of a selection number; false for a number no model row has.
bool SelectionToRow(int slectNum, int& row, bool& isTx);
