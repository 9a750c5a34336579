/*
 * Runs the two cell-list transfers for both chips. WriteList writes each cell with a verified
 * write. ReadBackList gives the list the source's addresses, reads each cell back and compares it
 * with the source value. Both go through RunCells, which holds the progress, retry and cancel
 * rules and reads the global TransferCancel; each transfer resets that flag at its start. The
 * overloads WriteCell, ReadCell, WriteFailLine and ReadbackCaption pick the chip's functions and
 * texts by cell type.
 */
#include "device/board/EEPROMLibs.h"

#include "device/link/ApiUSB.h"
#include "device/text/Colors.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/windows/GaugeUnit1.h"
#include "device/link/Pump.h"

namespace {

// Counts failed attempts since the last success and is checked before each attempt. So five
// retries are allowed, and the sixth failure in a row ends the list.
constexpr int MaxFailuresInARow = 5;  // the sixth failure in a row on one cell stops the list
const QString CrLf = QStringLiteral("\r\n");
constexpr TColor ReadbackColor = 0x0099FF;  // orange

// Closes the progress window on every way out of a transfer.
struct GaugeGuard {
    ~GaugeGuard() { CloseGauge(); }
};

// A 24 cell's value is a byte, so the range check in WriteVerify24Packed passes for every cell
// written here.
bool WriteCell(const TEp24data& c) { return WriteVerify24Packed(PackCell(c.ep_adr, c.ep_dat)); }
bool WriteCell(const TEp93data& c) { return WriteVerify93Packed(PackCell(c.ep_adr, c.ep_dat)); }
bool ReadCell(TEp24data& c) { return Read24Cell(c); }
bool ReadCell(TEp93data& c) { return Read93Cell(c); }

QString WriteFailLine(const TEp24data& c) { return Format("Wirte to ROM[ox%0.3x] error...", {c.ep_adr}); }
QString WriteFailLine(const TEp93data& c) { return Format("Wirte to ox%4.4x error...", {c.ep_adr}); }

QString ReadbackCaption(const TEp24data*) { return QStringLiteral("Check readback..."); }
QString ReadbackCaption(const TEp93data*) { return MsgText[50]; }

enum class CellStep { Done, Failed, Stop };

// Goes through the cells in list order: progress per cell, `step` on each cell, pumping after it.
// A cell that fails is tried again; the cancel flag or six failures in a row stop the list with
// `failLine` of the cell that was next. `endError` is the text when the flag was set after the
// last cell.
template <typename Cell, typename Step, typename FailLine>
bool RunCells(TEpDataList<Cell>& list, Step step, FailLine failLine, const QString& endError)
{
    const int count = list.GetCount();
    int j = 0;
    int failures = 0;
    while (j < count) {
        if (TransferCancel == 1 || failures > MaxFailuresInARow) {
            // Cell j is the one that kept failing, or, on cancel, the one not yet done.
            list.ErrMsg = MsgText[139] + CrLf + failLine(list.Datas[j]);
            return false;
        }
        SetGauge(CellPercent(j, count));
        switch (step(j)) {
        case CellStep::Done:
            failures = 0;
            ++j;
            break;
        case CellStep::Failed:
            // j stays, so the same cell is tried again after Pump.
            ++failures;
            break;
        case CellStep::Stop:
            // Returns without touching ErrMsg, so the text the step set stays.
            return false;
        }
        Pump();
    }
    // The flag may have been set during the last cell's step or Pump; endError is reported then.
    if (TransferCancel == 0)
        return true;
    list.ErrMsg = endError;
    return false;
}

template <typename Cell>
bool WriteList(TEpDataList<Cell>& list)
{
    // Cleared so that a flag left set by an earlier transfer does not stop this one.
    TransferCancel = 0;
    if (list.GetCount() == 0) {
        list.ErrMsg = MsgText[14];
        return false;
    }
    GaugeGuard guard;
    ShowGauge(MsgText[49], clTeal);
    return RunCells(
        list, [&](int j) { return WriteCell(list.Datas[j]) ? CellStep::Done : CellStep::Failed; },
        [](const Cell& c) { return WriteFailLine(c); }, MsgText[14]);
}

template <typename Cell>
bool ReadBackList(TEpDataList<Cell>& list, const TEpDataList<Cell>& sourceList)
{
    TransferCancel = 0;
    // A list read back into itself compares with what it held.
    const std::vector<Cell> source = sourceList.Datas;
    // The copy above has to come before this call. CopyNullDataTo clears the target, so when list
    // and sourceList are one object the values to compare with would otherwise become zero.
    sourceList.CopyNullDataTo(list);
    if (list.GetCount() == 0) {
        list.ErrMsg = MsgText[13];
        return false;
    }
    GaugeGuard guard;
    ShowGauge(ReadbackCaption(static_cast<const Cell*>(nullptr)), ReadbackColor);
    const auto step = [&](int i) {
        Cell& cell = list.Datas[i];
        if (!ReadCell(cell))
            return CellStep::Failed;
        const Cell& src = source[i];
        if (cell.ep_adr == src.ep_adr && cell.ep_dat != src.ep_dat) {
            list.ErrMsg = QStringLiteral("write address check error ~~") + CrLf
                + Format("Read[%0.3x]=%2.2x<>write[%0.3x]=%2.2xPlease check usb tool's wire ...",
                         {cell.ep_adr, cell.ep_dat, src.ep_adr, src.ep_dat});
            TransferCancel = 1;
            return CellStep::Stop;
        }
        return CellStep::Done;
    };
    return RunCells(
        list, step, [](const Cell& c) { return Format("Read ROM[ox%0.3x] error...", {c.ep_adr}); }, MsgText[13]);
}

} // namespace

template <typename Cell>
void TEpDataList<Cell>::Clear()
{
    Zero_Datas();
    Datas.clear();
    ErrMsg.clear();
}

template <typename Cell>
void TEpDataList<Cell>::SetCount(int n)
{
    // n equal to EpDataListMaxCount is allowed. resize keeps the existing cells and
    // value-initializes new ones, which gives zero fields.
    if (n < 0 || n > EpDataListMaxCount)
        throw RangeError();
    Datas.resize(size_t(n));
}

template <typename Cell>
void TEpDataList<Cell>::Zero_Datas()
{
    for (Cell& c : Datas)
        c = Cell{};
}

template <typename Cell>
int TEpDataList<Cell>::Append(uint16_t address, Value value)
{
    // Throws once the count is already 65535, so the list never exceeds the maximum; the first
    // append returns 1.
    if (GetCount() >= EpDataListMaxCount)
        throw RangeError();
    Datas.push_back(Cell{address, value});
    return GetCount();
}

template <typename Cell>
void TEpDataList<Cell>::CopyNullDataTo(TEpDataList& target) const
{
    // The new cells are built before target.Clear, so a call with target equal to *this still
    // keeps the addresses.
    std::vector<Cell> cells(Datas.size());
    for (size_t k = 0; k < Datas.size(); ++k)
        cells[k].ep_adr = Datas[k].ep_adr;
    target.Clear();
    target.Datas = std::move(cells);
}

// The member templates are defined only in this unit; these instantiations make them available for
// both cell types.
template struct TEpDataList<TEp24data>;
template struct TEpDataList<TEp93data>;

bool TEp24DataList::WriteToUSB() { return WriteList(*this); }
bool TEp93DataList::WriteToUSB() { return WriteList(*this); }
bool TEp24DataList::ReadComparisonForUSB(const TEp24DataList& source) { return ReadBackList(*this, source); }
bool TEp93DataList::ReadComparisonForUSB(const TEp93DataList& source) { return ReadBackList(*this, source); }

bool WriteVerify24Packed(uint32_t packed)
{
    // Example: PackCell(0x01FF, 0x12) = 0x001201FF gives address 0x01FF and value 0x12. A high
    // half above 0xFF throws instead of being cut.
    if (packed >> 16 > 0xFF)
        throw RangeError();
    return WriteVerify24(uint16_t(packed & 0xFFFF), uint8_t(packed >> 16));
}

bool WriteVerify93Packed(uint32_t packed)
{
    return WriteVerify93(uint16_t(packed & 0xFFFF), uint16_t(packed >> 16));
}

bool Read24Cell(TEp24data& cell)
{
    // The cell's value is set from this local, which starts at 0, whatever the read returns.
    uint8_t value = 0;
    const bool ok = Read24(cell.ep_adr, value);
    cell.ep_dat = value;
    return ok;
}

bool Read93Cell(TEp93data& cell)
{
    uint16_t value = 0;
    const bool ok = Read93(cell.ep_adr, value);
    cell.ep_dat = value;
    return ok;
}
