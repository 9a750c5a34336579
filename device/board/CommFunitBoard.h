#pragma once
// Device-type words (EEID), the type-kind list of the editors, the board check that every read and
// write starts with, and the texts of the record area's temperature and time counters.
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;

// Sides passed to the board checks.
inline constexpr uint8_t RxSide = 0;
inline constexpr uint8_t TxSide = 1;

// Type kinds: index in the editors' kind list.
inline constexpr int TypeKindNormal = 0;
inline constexpr int TypeKindEN13849 = 1;
inline constexpr int TypeKindFHSS = 2;

// An EEID read that failed.
inline constexpr uint16_t EEIDReadFailed = 0xFFFE;

// True exactly for the device-type words of the known boards.
bool IsValidEEID(uint16_t eeid);
// True for 0x0000 and 0xFFFF: an erased chip or no board.
bool IsEmptyEEID(uint16_t eeid);
// The display text of the attached board; an unknown word gives the "eeprom ID error!!" text.
QString DeviceTypeName(uint16_t eeid, uint8_t status);

// The kind names for an editor's model id: "Normal", and for ids below 4 also "EN13849" and
// "915MHz FHSS".
QStringList TypeKindNames(uint8_t modelId);
// Replaces the list's items with the kind names.
void TypeKindNames(uint8_t modelId, QStringList& list);
void TypeKindNames(uint8_t modelId, QComboBox* box);

// The board check before a write: resets the programmer, asks its status (stored in
// LastBoardStatus and given back in `status`) and checks that a board of the expected side
// (RxSide or TxSide) is attached. Every failure is shown through ShowErrMsg; false then.
bool CheckTxRxBoard(uint8_t expectedSide, uint8_t& status);
// CheckTxRxBoard without giving the status back (the editors call it before a read).
bool CheckTxRxBoardSimple(uint8_t expectedSide);

// Temperature counter text of a raw word ("--", "< -30 ℃", "%d ℃" ...).
QString RawToTemperatureText(uint16_t raw);
// RawToTemperatureText of high * 256 + low.
QString TemperatureText(uint8_t low, uint8_t high);
// Duration text: days, hours (each only when not 0) and minutes, e.g. "1 Day1 Min".
QString MinutesToText(uint32_t minutes);
