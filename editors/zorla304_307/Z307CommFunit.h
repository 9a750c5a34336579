#pragma once
// The Zorla307 codec: the model's two images, their defaults, packing the editor form into them and
// unpacking them into it (with the record-area grid), the write lists, the status-bar setter and the
// parameter files.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>
#include <QStringList>

class TZorla307Frm;

extern TEeprom24lc04 Zorla307TxRom;
extern TEeprom93lc46 Zorla307RxRom;
extern TZorla307Frm* Zorla307Frm;   // the open editor (the main window creates and frees it)
extern bool Zorla307_IsTxFlag;      // side shown: true transmitter
constexpr int Zorla307_ModelCode = ModelCatalog[RowZorla307].ModelCode;
constexpr quint8 Zorla307_Family = ModelCatalog[RowZorla307].Family();

bool Set_Zorla307_StatusText(const QStringList& texts);

void Clear_Zorla307TxRom(TZorla307Frm* form);
void Clear_Zorla307RxRom(TZorla307Frm* form);
void Set_Zorla307TxRom_Default(TZorla307Frm* form);
void Set_Zorla307RxRom_Default(TZorla307Frm* form);
void Load_Zorla307TxRom_Default(TZorla307Frm* form);
void Load_Zorla307RxRom_Default(TZorla307Frm* form);
// Channel limit or channel without a selection; on the transmitter side also a step in use.
bool Zorla307_SelectionIncomplete(TZorla307Frm* form);

// The transmitter pack throws ErrorMessage on an inconsistent form and then leaves the image
// unchanged; the unpack throws before anything changes when a table byte is out of range.
void Zorla307Frm_To_TxRom(TZorla307Frm* form);
void Zorla307Frm_To_RxRom(TZorla307Frm* form);
void Zorla307TxRom_To_Frm(TZorla307Frm* form);
// Why a transmitter image cannot be unpacked (a table byte out of range), or an empty text.
QString Zorla307TxRom_UnpackError(const TEeprom24lc04& image);
void Zorla307RxRom_To_Frm(TZorla307Frm* form);

// Loads a parameter file (mType "Zorla307TX" or "Zorla307RX", the side from txrx) into a scratch
// image; only a valid file switches the editor to its side and replaces that side's image (the
// caller unpacks). A missing file shows its message; other refusals return false and change
// nothing; a cell too large for its cell throws ErrorMessage before anything changes.
bool Load_Zorla307Rom_File(TZorla307Frm* form, const QString& fileName);
// Writes the image of the current side (the caller packs first), atomically; false with *error.
bool Save_Zorla307Rom_File(TZorla307Frm* form, const QString& fileName, QString* error = nullptr);

bool z307ep_TX_to_z307Tx_ep24datas(TZorla307Frm* form, TEeprom24lc04 image, TEp24DataList& list);
bool Get_ep93datas_for_z307ep_RX(TZorla307Frm* form, TEeprom93lc46 image, TEp93DataList& list);

// Tests: images zero, no editor, transmitter side.
void ResetZ307CommFunit();
