#pragma once
// The Kovra 304 codec: the transmitter image, its defaults, packing the editor form into it and
// unpacking it into the form (with the record-area grid), the save check, the write list and the
// parameter files. The Kovra 304 is a one-market Zorla304 transmitter: mode 1 only, 433 MHz only.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>

class TZKovra304Frm;

extern TEeprom24lc04 ZKovra304TxRom;
extern TZKovra304Frm* ZKovra304Frm; // the open editor (the main window creates and frees it)
extern bool ZKovra304_IsTxFlag;     // always true: transmitter only
constexpr int ZKovra304_ModelCode = ModelCatalog[RowZKovra304].ModelCode;
constexpr quint8 ZKovra304_Family = ModelCatalog[RowZKovra304].Family();
constexpr quint8 ZKovra304_ModelByte = ModelCatalog[RowZKovra304].ModelByte();

void Clear_ZKovra304TxRom(TZKovra304Frm* form);
void Set_ZKovra304TxRom_Default(TZKovra304Frm* form);
void Load_ZKovra304TxRom_Default(TZKovra304Frm* form);
// True when the channel limit or the channel has no selection; shows nothing.
bool ZKovra304_SelectionIncomplete(TZKovra304Frm* form);

// Packs the form into the image (never cleared first). Throws "Error Message: Channel limit error!!"
// or "Error Message: Channel error!!\r\nCH: ..." and then leaves the image unchanged.
void ZKovra304Frm_To_TxRom(TZKovra304Frm* form);
// Unpacks the image into the form and the record area. A bad EEPROM ID, mode 0 and an unknown band
// are reported and the unpack goes on; the unknown band becomes 433 MHz in the image.
void ZKovra304TxRom_To_Frm(TZKovra304Frm* form);

// The write list (40 cells, device type and counter first) with the previous-GID/ID rule; true
// when it holds cells.
bool ZKovra304_TX_to_ep24datas(TZKovra304Frm*, TEeprom24lc04 image, TEp24DataList& list);

// Loads a transmitter parameter file of a normal Kovra 304 (the model's first device-type word in
// bytes 9 and 13) into the image through a scratch image; the caller unpacks. A missing file shows
// its message; every other refusal answers false and changes nothing; a cell too large for its cell
// throws before anything changes.
bool Load_ZKovra304Rom_File(TZKovra304Frm* form, const QString& fileName);
// Writes the image (the caller packs first), atomically; false with *error.
bool Save_ZKovra304Rom_File(TZKovra304Frm* form, const QString& fileName, QString* error = nullptr);

// Tests: image zero, no editor.
void ResetZKovra304CommFunit();
