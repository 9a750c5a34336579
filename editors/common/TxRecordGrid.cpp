/*
 * Fills the editor's report grid with a transmitter's 24LC04 record area. BeginRecordGrid binds
 * the form's grid to the shared ReportGrid, clears it and writes the head and power rows.
 * AddRecordCounts appends one section of word counters. EndRecordGrid focuses a cell and releases
 * the grid, so the three must run in that order on one grid. FillTxRecordGrid chains them for the
 * common map and takes the number of counters and the form of the selector row from a
 * TxRecordLayout.
 */
#include "editors/common/TxRecordGrid.h"

#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/TxMemoryMap.h"

#include <vector>

namespace TxCodec {

using namespace TxMap;

void BeginRecordGrid(TModelEditorFrm& f, const std::array<QString, 81>& L, const TEeprom24lc04& img)
{
    GridAssign(ReportGrid, f.advsg1);
    GridClear(ReportGrid);
    const int head = GridAddRow(ReportGrid, L[1], L[0]);
    GridSetBoldRow(ReportGrid, head - 1, L[1], L[0], clLime);
    GridAddRow(ReportGrid, L[2],
               MinutesToText(PoweredMinutesOf(img)) + QStringLiteral("  ") + QString::number(img[PoweredSeconds]) + MsgText[83]);
    GridAddRow(ReportGrid, L[3], WordToDecText(img[PowerInputTimes + 1], img[PowerInputTimes]));
    GridAddRow(ReportGrid, L[6], WordToDecText(img[PowerInsufficiencyTimes + 1], img[PowerInsufficiencyTimes]));
}

void AddRecordCounts(const std::array<QString, 81>& L, int head, TColor colour, std::span<const TRecordCount> rows,
                     const TEeprom24lc04& img)
{
    GridAddBoldRow(ReportGrid, L[size_t(head)], L[0], colour);
    for (const TRecordCount& r : rows)
        GridAddRow(ReportGrid, L[size_t(r.slot)], WordToDecText(img[size_t(r.address + 1)], img[size_t(r.address)]));
    GridAddEmptyRow(ReportGrid);
}

void EndRecordGrid()
{
    GridFocusCell(ReportGrid, 1, 2);
    GridRelease(ReportGrid);
}

void FillTxRecordGrid(TModelEditorFrm& f, const TxRecordLayout& layout, const TEeprom24lc04& img)
{
    const auto& L = *layout.labels;
    BeginRecordGrid(f, L, img);
    {
        // A selector byte above 3 has no name and shows "--".
        static const char* const status[] = {"None", "I", "II", "I+II"};
        const quint8 s = img[SelectorStatus];
        // With NumberAndNames, both the number row and the names row carry label L[56].
        if (layout.selectorRow == TxSelectorRow::NumberAndNames)
            GridAddRow(ReportGrid, L[56], QString::number(s));
        if (layout.selectorRow == TxSelectorRow::Names || layout.selectorRow == TxSelectorRow::NumberAndNames)
            GridAddRow(ReportGrid, L[56], s <= 3 ? QString::fromLatin1(status[s]) : QStringLiteral("--"));
        else if (layout.selectorRow == TxSelectorRow::DecimalReadAsHex)
            GridAddRow(ReportGrid, L[56], QString::number(QString::number(s).toInt(nullptr, 16)));
    }
    // The previous GID is shown as two hex digits, and the previous ID as binary text.
    GridAddRow(ReportGrid, L[8], Format(QStringLiteral("%2.2x"), {img[PrevGID]}));
    GridAddRow(ReportGrid, L[9], ByteToBinText(img[PrevID]));
    GridAddRow(ReportGrid, L[10], WordToDecText(img[IDChangeTimes + 1], img[IDChangeTimes]));
    // Both version bytes are printed in hex, so bytes 0x01 and 0x23 show as "V 01.23".
    GridAddRow(ReportGrid, QStringLiteral("F/W version"),
               Format(QStringLiteral("V %2.2x.%2.2x"), {img[FirmwareVersion], img[FirmwareVersion + 1]}));
    GridAddRow(ReportGrid, Translate(QStringLiteral("Maximum operating temperature record")),
               TemperatureText(img[MaxTemperature + 1], img[MaxTemperature]));
    GridAddRow(ReportGrid, Translate(QStringLiteral("Minimum operating temperature record")),
               TemperatureText(img[MinTemperature + 1], img[MinTemperature]));
    GridAddEmptyRow(ReportGrid);
    std::vector<TRecordCount> rows;
    // Pressing counters take label slots 22 upward. A pressingCount of 6 uses slots 22..27, with
    // head label 21.
    for (int i = 0; i < layout.pressingCount; ++i)
        rows.push_back({22 + i, PressingTimesAddress(i)});
    AddRecordCounts(L, 21, clRed, rows, img);
    rows.clear();
    // Lock counters take slots 42 upward under head label 41, so lockCount must keep 42 + i below
    // 81.
    for (int i = 0; i < layout.lockCount; ++i)
        rows.push_back({42 + i, LockTimesAddress(i)});
    AddRecordCounts(L, 41, clPurple, rows, img);
    EndRecordGrid();
}

} // namespace TxCodec
