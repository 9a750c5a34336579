#pragma once
// Hex, BCD, binary and parity conversions of device bytes; the group-ID bookkeeping shared by every
// editor; the numbered text tables.
#include <QString>
#include <QtGlobal>
#include <array>
#include <span>

// ---- group-ID bookkeeping (0 at start) ----
// The group ID and ID the board held when it was read.
extern quint8 LastGID;
extern quint8 LastID;
// The ID-change counter the transmitter write list stores; wraps from 0xFFFF to 0.
extern quint16 IDChangeCount;
void IncIDChangeCount();
void ResetGroupIdBookkeeping();

// ---- text tables (filled by FillDefaultMessages) ----
extern std::array<QString, 200> MsgText;
extern std::array<QString, 40> KeyFuncText;
extern std::array<QString, 11> FuncNoteText;
extern std::array<QString, 81> RecordLabels308;
extern std::array<QString, 81> RecordLabels312;
extern std::array<QString, 81> RecordLabels304;
extern std::array<QString, 81> RecordLabels307;
extern std::array<QString, 81> RecordLabels1700;

// ---- hex and BCD ----
// Two upper-case hex digits.
QString ByteToHexText(quint8 b);
QString ByteToHex(quint8 b);
// ByteToHex with each digit that is not decimal replaced by "0" (0x4A gives "40").
QString ByteToBcdText(quint8 b);
// The trimmed text read as hex ("$" put in front unless it starts with one); 0 when empty or invalid.
int HexTextToInt(const QString& text);
// Bytes 0 to n as hex digits, first byte first, read as one hex number; def when that fails.
int BytesToHexInt(std::span<const quint8> bytes, int n, int def);
// Upper-case copy with every character that is not a hex digit replaced by "0".
QString HexDigitsOnly(const QString& text);
// Decimal text of high * 256 + low.
QString WordToText(quint8 low, quint8 high);
QString WordToDecText(quint8 low, quint8 high);
// The decimal digits of the trimmed text, in order.
QString DigitsOnly(const QString& text);

// ---- dates (BCD: month, day, year high, year low) ----
// "YYYY/MM/DD" of bytes offset+2, offset+3, offset, offset+1.
QString YmdTextOfBytes(std::span<const quint8> bytes, int offset);
// "YYYY" sep "MM" sep "DD" of the year word and the month-day word (month in the high byte).
QString YmdTextOfWords(quint16 year, quint16 monthDay, QChar sep);
// The 8 digits of a YYYYMMDD text into bytes offset..offset+3 (month, day, year high, year low).
// Throws ErrorMessage when there are not 8 digits; RangeError when the bytes do not fit.
void Set_YyyyMmDd_to_MmDdYyyy(const QString& text, std::span<quint8> bytes, int offset);
// A trimmed 10-character YYYY/MM/DD text into the bytes (as above) or into two words; a pair that is
// not hex counts 0. Throws ErrorMessage for another length.
void SetYMD(const QString& text, std::span<quint8> bytes, int offset);
void SetYMD(const QString& text, quint16& year, quint16& monthDay);

// ---- binary and parity ----
// The trimmed text is not empty and holds only "0" and "1".
bool IsBinText(const QString& text);
// The trimmed binary text as a byte. Throws ErrorMessage for an empty or non-binary text and
// RangeError for a "1" above bit 7.
quint8 BinByte(const QString& text);
// Each "1" adds its bit (most significant first); other characters add nothing.
int BinTextToInt(const QString& text);
int CountBits(quint8 b);
// The number of "1" characters is odd.
bool IsOddBinText(const QString& text);
// The text read as hex (0 when invalid): its low byte has an odd number of set bits.
bool IsOddHexText(const QString& text);
