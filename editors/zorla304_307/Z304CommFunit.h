#pragma once
// The Zorla304 codec: the model's two images, their defaults, packing the editor form into them and
// unpacking them into it (with the record-area grid), the write lists, the status-bar setter and the
// parameter files.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>
#include <QStringList>

class TZorla304Frm;

extern TEeprom24lc04 Zorla304TxRom;
extern TEeprom93lc46 Zorla304RxRom;
extern TZorla304Frm* Zorla304Frm;   // the open editor (the main window creates and frees it)
extern bool Zorla304_IsTxFlag;      // side shown: true transmitter
constexpr int Zorla304_ModelCode = ModelCatalog[RowZorla304].ModelCode;
constexpr quint8 Zorla304_Family = ModelCatalog[RowZorla304].Family();

// Panel i of the open editor's status bar := texts[i]; false when no editor is showing or the list
// is empty.
bool Set_Zorla304_StatusText(const QStringList& texts);
// A transmitter device type of the 304 family: 0x04 with 0x04, 0x05, 0xA4, 0xA5, 0xB4 or 0xB5 (the
// 304 and the Kovra 304 variants).
bool Zorla304_IsTxEEID(quint16 eeid);

void Clear_Zorla304TxRom(TZorla304Frm* form);
void Clear_Zorla304RxRom(TZorla304Frm* form);
void Set_Zorla304TxRom_Default(TZorla304Frm* form);
void Set_Zorla304RxRom_Default(TZorla304Frm* form);
void Load_Zorla304TxRom_Default(TZorla304Frm* form);
void Load_Zorla304RxRom_Default(TZorla304Frm* form);
// True when the channel limit or the channel has no selection.
bool Zorla304_SelectionIncomplete(TZorla304Frm* form);

// Pack the form into the image. The transmitter pack throws ErrorMessage on an inconsistent form and
// then leaves the image unchanged.
void Zorla304Frm_To_TxRom(TZorla304Frm* form);
void Zorla304Frm_To_RxRom(TZorla304Frm* form);
// Unpack the image into the form and the record-area grid. An image that cannot be shown (a table
// byte out of range) throws before anything changes.
void Zorla304TxRom_To_Frm(TZorla304Frm* form);
// Why a transmitter image (the 304's or a Kovra 304's) cannot be unpacked, or an empty text.
QString Zorla304TxRom_UnpackError(const TEeprom24lc04& image);
void Zorla304RxRom_To_Frm(TZorla304Frm* form);

// Loads a parameter file through the shared reader: only a valid file switches the editor to its
// side and replaces that side's image (the caller unpacks). A file the reader refuses shows the
// file-not-found box; every other refusal returns false and changes nothing.
bool Load_Zorla304Rom_File(TZorla304Frm* form, const QString& fileName);
// Writes the image of the current side (the caller packs first), atomically; false with *error.
bool Save_Zorla304Rom_File(TZorla304Frm* form, const QString& fileName, QString* error = nullptr);

// Write lists with the previous-GID/ID rule; true when the list holds cells.
bool z304ep_TX_to_z304Tx_ep24datas(TZorla304Frm* form, TEeprom24lc04 image, TEp24DataList& list);
bool Get_ep93datas_for_z304ep_RX(TZorla304Frm* form, TEeprom93lc46 image, TEp93DataList& list);

// Tests: images zero, no editor, transmitter side.
void ResetZ304CommFunit();
