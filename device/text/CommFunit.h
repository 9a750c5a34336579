#pragma once
// Model texts and editor captions, memo text in byte and word arrays, the record-area grid helpers and
// the key filters of the editors' fields.
#include "device/text/Colors.h"

#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QtGlobal>
#include <array>
#include <functional>
#include <span>

class QWidget;

// ---- model and fixed texts ----
extern QString ProgramVersionText;  // " V4.2  (2021-10-29)"
extern QString EditorTitleText;     // "Series Function Setting Editor "
extern QString SpecialEditionText;  // " Special Edition "
extern QString Zorla200Text;        // "Zorla 200"
extern QString Zorla308Text;        // "Zorla 308/208"
extern QString Zorla307Text;        // "Zorla 307/207"
extern QString Zorla312Text;        // "Zorla 312/212"
extern QString Zorla304Text;        // "Zorla 304/204"
extern QString VantoText;           // "VANTO"
extern QString Zorla1700Text;       // "Zorla 1700"
extern QString KovraMarketText;     // "Kovrania2"
extern QString SeriesText;          // "Zorla 300/200i"
// Caption of an editor window for each side (model text + "  " + the side box's caption); empty at start.
extern QString TxEditorCaption;
extern QString RxEditorCaption;
// At start: the texts set again, the editor captions emptied, the program's folder made current.
void InitCommFunit();

// ---- memo text in the ANSI code page ----
using TAnsiByteArray = std::array<quint8, 255>;
using TAnsiWordArray = std::array<quint16, 127>;
// count bytes from offset as ANSI text, ending at the first NUL byte. RangeError outside the array.
QString BytesToAnsiText(std::span<const quint8> bytes, int offset, int count);
// The trimmed text in ANSI, as much as the array holds, padded with 0.
void TextToByteArray(const QString& text, TAnsiByteArray& out);
// The same as words: word i = character 2i+2 * 256 + character 2i+1 (the first character is the low byte).
void TextToWordArray(const QString& text, TAnsiWordArray& out);
// Two ANSI characters: the low byte, then the high byte.
QString WordToAnsiChars(quint16 w);
// Copies count words. RangeError when either array is too short.
void MoveWords(std::span<quint16> dest, std::span<const quint16> source, int count);

// ---- record-area grid (two columns); without a grid the helpers do nothing ----
using TGridRef = QPointer<QTableWidget>;
extern TGridRef ReportGrid;
void GridAssign(TGridRef& grid, QTableWidget* table);
void GridClear(TGridRef& grid);
void GridRelease(TGridRef& grid);
// Appends a row; returns the new row count (-1 without a grid).
int GridAddRow(TGridRef& grid, const QString& text0, const QString& text1);
int GridAddEmptyRow(TGridRef& grid);
// Appends a row in bold, the grid's font size + 2, on the colour; returns the row count (-1 without a grid).
int GridAddBoldRow(TGridRef& grid, const QString& text0, const QString& text1, TColor colour);
// The same on an existing row; true when a grid is set.
bool GridSetBoldRow(TGridRef& grid, int row, const QString& text0, const QString& text1, TColor colour);
void GridFocusCell(TGridRef& grid, int column, int row);

// ---- key filters: the key to use, or a null QChar when the key is dropped ----
using KeyFilter = std::function<QChar(QChar)>;
QChar NumKeyFilter(QChar key);       // backspace, "0"-"9"
QChar BinNumKeyFilter(QChar key);    // backspace, "0", "1"
QChar HexKeyFilter(QChar key);       // "a"-"z" folded to upper case; backspace, "0"-"9", "A"-"F"
QChar BtnSetNumKeyFilter(QChar key); // backspace, "0"-"7"
// Applies a filter to the characters typed into a widget (keys without text pass unchanged).
void InstallKeyFilter(QWidget* widget, KeyFilter filter);
