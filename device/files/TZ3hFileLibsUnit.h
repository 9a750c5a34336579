#pragma once
// Parameter files: one EEPROM image of one model and side as ini text.
//
//   [fileComm]
//   WDate= 2024-05-17
//   mType=Zorla308TX          model key + "TX" / "RX"
//   mCode=0F                  transmitter: image byte 0x80; receiver: 00
//   txrx=1                    1 transmitter, 0 receiver
//   rom=24                    24 (24LC04, 512 bytes) or 93 (93LC46, 64 words)
//   <two empty lines>
//   [e_rom_308tx]
//   0x000=12                  one key per cell: "0x" + 3 hex digits, value in 2 (24) or 4 (93) hex digits
//
// The reader (TZ3hIniFile, one instance Z3hIniFile) opens any model's file for the main window;
// the writer (SaveParamFile) and the cell reader (ReadParamCells) serve every model's codec.
#include "device/board/EEPROMLibs.h"
#include "device/files/IniFile.h"
#include "device/board/ModelCatalog.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// A model's parameter-file names are its catalogue row: TypeKey, TxSection, RxSection, TxRom, RxRom.
using TParamFileModel = TModelFacts;
inline constexpr int ParamFileModelCount = RowCount;
const TParamFileModel& ParamFileModel(int row);
// The row of a model code, -1 for an unknown code.
int ParamFileModelRow(int modelCode);

// Name of the common section.
inline constexpr char ParamFileCommSection[] = "fileComm";

// The text of a parameter file (CR LF, exactly the format above). Empty when the model has no
// such side or the side uses the other chip.
QByteArray ParamFileText(int modelCode, bool isTx, const TEeprom24lc04& image, const QDate& date);
QByteArray ParamFileText(int modelCode, bool isTx, const TEeprom93lc46& image, const QDate& date);
// Writes the image as a parameter file dated with the program clock (temporary file + rename).
// False with *error (a text for the user) when the model/side/chip do not match or writing fails.
bool SaveParamFile(const QString& fileName, int modelCode, bool isTx, const TEeprom24lc04& image,
                   QString* error = nullptr);
bool SaveParamFile(const QString& fileName, int modelCode, bool isTx, const TEeprom93lc46& image,
                   QString* error = nullptr);
// The side the editor shows: the transmitter's image when isTx, else the receiver's.
template <class RxImage>
bool SaveSideParamFile(const QString& fileName, int modelCode, bool isTx, const TEeprom24lc04& txImage,
                       const RxImage& rxImage, QString* error)
{
    return isTx ? SaveParamFile(fileName, modelCode, true, txImage, error)
                : SaveParamFile(fileName, modelCode, false, rxImage, error);
}

// A cell value as the format reads it: trimmed hex digits, "$" before them allowed ("$1F" is 31);
// 0 when the text is no hex number.
// Saturates at UINT64_MAX, so an over-long number still counts as too large for its cell.
std::uint64_t ParamHexValue(const QString& text);
// Reads every cell of a data section into image (a missing key reads as 0). A value that does not
// fit its cell refuses the whole section: false, *error set, image untouched.
bool ReadParamCells(const IniFile& ini, const QString& section, TEeprom24lc04& image, QString* error = nullptr);
bool ReadParamCells(const IniFile& ini, const QString& section, TEeprom93lc46& image, QString* error = nullptr);
// The start of a model's loader: a missing file shows "This "<name>" not exist!! " and gives false;
// the file's mType, trimmed, must be the model's type key + "TX" or "RX" (letter case counts); tx :=
// its txrx (default 1).
bool OpenModelParamFile(const QString& fileName, int modelCode, IniFile& ini, bool& tx);
// The cells of a transmitter-only model's file (the Kovra 304, the Zorla1700): its mType, trimmed,
// exactly the type key + "TX", txrx true, the texts of cells 0x009 and 0x00D (default "00") exactly
// the upper-case hex bytes of the model's first device-type word, then every cell of its
// transmitter section into `image`. A missing file shows its message; other refusals answer false; a
// value too large for its cell throws ErrorMessage. `image` changes only when the answer is true.
bool ReadTxOnlyParamFile(const QString& fileName, int modelCode, TEeprom24lc04& image);
// The key of a cell: "0x" + three upper-case hex digits.
QString ParamCellKey(int address);

// The reader of any model's parameter file.
class TZ3hIniFile
{
public:
    TEeprom24lc04 Buf24{}; // the 24LC04 image of the last file read
    TEeprom93lc46 Buf93{}; // the 93LC46 image of the last file read
    std::uint16_t EEID = 0; // the file's device-type word
    int txrx = -1;          // the file's txrx (-1 when absent or nothing read)
    QString MyTypeStr;      // the file's mType, trimmed, upper case
    QString ErrMsg;         // why the last Load4file refused the file (empty after success)
    bool CellTooLarge = false; // the last Load4file refused a cell value too large for its cell

    TZ3hIniFile() { Reset(); }

    // Empties every field.
    void Reset();
    // Reads a file (".ini" in any letter case, a regular file of at most 1 MiB) with its model,
    // side and device-type checks. On false every field is reset and ErrMsg says why.
    bool Load4file(const QString& FileName);
    // The checks of Load4file on text already read (FileName only names it in ErrMsg).
    bool LoadFromIni(const IniFile& ini, const QString& FileName);
    // Model row of MyTypeStr (the ParamFileModel rows), 255 for none.
    int GetSelectorsSelAxx() const;
    // 1 when MyTypeStr contains "TX", else 0 when it contains "RX", else -1.
    int GetRxTX() const;
    // The main window's selection number of the file's model and side, 0 for none.
    int GetSlectNum() const;
    // The file's EEID suits its model and side.
    bool Check_EEID() const;
    std::uint16_t GetEEIDof24buf() const { return std::uint16_t(Buf24[9] << 8 | Buf24[13]); }
    std::uint16_t GetEEIDof93buf() const { return std::uint16_t((Buf93[4] & 0xFF) << 8 | (Buf93[6] & 0xFF)); }

private:
    bool Refuse(const QString& reason);
};

extern TZ3hIniFile Z3hIniFile;
