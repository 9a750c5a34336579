#pragma once
// The Zorla308 codec: the model's two images, their defaults, packing the editor form into them and
// unpacking them into it (with the record-area grid), the write lists, the status-bar setter and the
// parameter files.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>
#include <QStringList>

class TZorla308Frm;

extern TEeprom24lc04 Zorla308TxRom;
extern TEeprom93lc46 Zorla308RxRom;
extern TZorla308Frm* Zorla308Frm;   // the open editor (the main window creates and frees it)
extern bool Zorla308_IsTxFlag;      // side shown: true transmitter
constexpr int Zorla308_ModelCode = ModelCatalog[RowZorla308].ModelCode;
constexpr quint8 Zorla308_Family = ModelCatalog[RowZorla308].Family();

// Panel i of the open editor's status bar := texts[i]; false when no editor is showing or the list
// is empty.
bool Set_Zorla308_StatusText(const QStringList& texts);
// Firmware 4.15 or later in bytes 240-241 of the transmitter image.
bool Zorla308_IsSelectorFirmware(TZorla308Frm* form);

void Clear_Zorla308TxRom(TZorla308Frm* form);
void Clear_Zorla308RxRom(TZorla308Frm* form);
void Set_Zorla308TxRom_Default(TZorla308Frm* form);
void Set_Zorla308RxRom_Default(TZorla308Frm* form);
void Load_Zorla308TxRom_Default(TZorla308Frm* form);
void Load_Zorla308RxRom_Default(TZorla308Frm* form);
bool Zorla308_SelectionIncomplete(TZorla308Frm* form);

// Pack the form into the image. The transmitter pack throws ErrorMessage on an inconsistent form and
// then leaves the image unchanged.
void Zorla308Frm_To_TxRom(TZorla308Frm* form);
void Zorla308Frm_To_RxRom(TZorla308Frm* form);
// Unpack the image into the form and the record-area grid. An image that cannot be shown (a table
// byte out of range) throws before anything changes.
void Zorla308TxRom_To_Frm(TZorla308Frm* form);
void Zorla308RxRom_To_Frm(TZorla308Frm* form);
// The reason a transmitter image cannot be unpacked, or an empty text.
QString Zorla308TxRom_UnpackError(const TEeprom24lc04& image);

// Loads a parameter file: parsed whole into a scratch image first; only a valid file switches the
// editor to its side and replaces that side's image (the caller unpacks). A missing file shows its
// message; every other refusal returns false and changes nothing. A cell too large for its cell
// throws ErrorMessage before anything changes.
bool Load_Zorla308Rom_File(TZorla308Frm* form, const QString& fileName);
// Writes the image of the current side (the caller packs first), atomically; false with *error.
bool Save_Zorla308Rom_File(TZorla308Frm* form, const QString& fileName, QString* error = nullptr);

// Write lists with the previous-GID/ID rule; true when the list holds cells.
bool z308ep_TX_to_z308Tx_ep24datas(TZorla308Frm* form, TEeprom24lc04 image, TEp24DataList& list);
bool Get_ep93datas_for_z308ep_RX(TZorla308Frm* form, TEeprom93lc46 image, TEp93DataList& list);

// Tests: images zero, no editor, transmitter side.
void ResetZ308CommFunit();
