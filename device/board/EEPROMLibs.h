#pragma once
// Whole-chip images, cell records and the cell lists with which the editors write a board and read
// it back for comparison.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The image of a 24LC04 (all transmitters and the Zorla312 receiver): bytes 0 to 511.
using TEeprom24lc04 = std::array<uint8_t, 512>;
// The image of a 93LC46 (the 304, 307, 308 and Vanto receivers): 16-bit words 0 to 63.
using TEeprom93lc46 = std::array<uint16_t, 64>;

// One 24LC04 cell: byte address 0 to 511 and its value. Naturally aligned (nothing stores the
// records as bytes), so its fields bind to references.
struct TEp24data {
    uint16_t ep_adr = 0;
    uint8_t ep_dat = 0;
};

// One 93LC46 cell: word address 0 to 63 and its value.
struct TEp93data {
    uint16_t ep_adr = 0;
    uint16_t ep_dat = 0;
};

// A list holds at most this many cells; growing it beyond throws RangeError.
inline constexpr int EpDataListMaxCount = 65535;

// A list of cells in the order of appending (addresses may repeat, need not be ordered), with the
// error text of its last transfer. Both transfers show the progress window, pump per cell, stop
// on TransferCancel or after six failures in a row on one cell, and never report an empty list as
// written or verified.
template <typename Cell>
struct TEpDataList {
    using Value = decltype(Cell::ep_dat);

    std::vector<Cell> Datas;
    QString ErrMsg;

    // Zeroes every cell, sets the length to 0 and empties ErrMsg.
    void Clear();
    int GetCount() const { return int(Datas.size()); }
    // Sets the length (new cells are zero); more than EpDataListMaxCount throws RangeError.
    void SetCount(int n);
    // Sets address and value of every cell to 0.
    void Zero_Datas();
    // Adds one cell at the end and returns the new count; a full list throws RangeError.
    int Append(uint16_t address, Value value);
    // Clears the target and gives it this list's addresses in the same order, each with value 0.
    void CopyNullDataTo(TEpDataList& target) const;
};

struct TEp24DataList : TEpDataList<TEp24data> {
    // Writes every cell with verification (WriteVerify24); true only when every cell was written.
    bool WriteToUSB();
    // Takes the source's addresses, reads every cell back (Read24) and compares with the source;
    // true only when every cell was read and matched.
    bool ReadComparisonForUSB(const TEp24DataList& source);
};

struct TEp93DataList : TEpDataList<TEp93data> {
    // The Create and Free of the word list: both clear it.
    void Create() { Clear(); }
    void Free() { Clear(); }
    // Writes every cell with verification (WriteVerify93); true only when every cell was written.
    bool WriteToUSB();
    // As the 24 list's, with Read93 (the source's addresses are taken here too).
    bool ReadComparisonForUSB(const TEp93DataList& source);
};

// Cell helpers of the transfers. A packed cell is value * 65536 + address, unsigned, so words of
// 0x8000 and above pack without overflow.
constexpr uint32_t PackCell(uint16_t address, uint16_t value) { return uint32_t(value) << 16 | address; }
bool WriteVerify24Packed(uint32_t packed);
bool WriteVerify93Packed(uint32_t packed);
// Read one cell's value into the cell (Read24 / Read93 of its address); false on failure.
bool Read24Cell(TEp24data& cell);
bool Read93Cell(TEp93data& cell);
