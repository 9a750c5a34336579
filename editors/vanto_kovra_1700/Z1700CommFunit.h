#pragma once
// The Zorla1700 codec: the model's transmitter image, its defaults, packing the editor form into it
// and unpacking it into the form (with the record-area grid), the save check and the parameter files.
// The model has no receiver.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>

class TZorla1700Frm;

extern TEeprom24lc04 Zorla1700TxRom;
extern TZorla1700Frm* Zorla1700Frm; // the open editor (the main window creates and frees it)
extern bool Zorla1700_IsTxFlag;      // always true: the model is transmitter-only
constexpr int Zorla1700_ModelCode = ModelCatalog[RowZorla1700].ModelCode;

void Clear_Zorla1700TxRom();
// Zeroes the image, then the device type 0A01, type 0, 301 MHz with its channel limit and power.
void Set_Zorla1700TxRom_Default(TZorla1700Frm* form = nullptr);
void Load_Zorla1700TxRom_Default(TZorla1700Frm* form);
// A choice that saving or writing needs is missing (type, band, channel limit, channel, power):
// the first missing one is reported in an error box; true.
bool Zorla1700_SelectionIncomplete(TZorla1700Frm* form);

// Packs the form into the image (zeroed first when `clear`). Throws "Error Message: Channel
// error!!\r\nCH: ..." (or a range error for a missing choice) and then leaves the image unchanged.
void Zorla1700Frm_To_TxRom(TZorla1700Frm* form, bool clear = false);
// Unpacks the image into the form and the record-area grid. A bad device type, type or band is
// reported (each in its own box) and shown as far as it can be; false then.
bool Zorla1700TxRom_To_Frm(TZorla1700Frm* form);

// Loads a Zorla1700 transmitter file into the image (the caller unpacks): defaults first, then every
// cell. A missing file shows its message; another model's file, a receiver file or a file whose
// device type is not the model's answers false and changes nothing; a cell too large for a byte throws
// before anything changes.
bool Load_Zorla1700Rom_File(TZorla1700Frm* form, const QString& fileName);
// Writes the image as a parameter file (the caller packs first), atomically; false with *error.
bool Save_Zorla1700Rom_File(TZorla1700Frm* form, const QString& fileName, QString* error = nullptr);

// Tests: image zero, no editor.
void ResetZorla1700CommFunit();
