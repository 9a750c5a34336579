#pragma once
// The Zorla312 codec: the model's two 24LC04 images, their defaults, packing the editor form into
// them and unpacking them into it (with the record-area grid), the write lists, the status-bar
// setter and the parameter files.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>
#include <QStringList>

class TZorla312Frm;

extern TEeprom24lc04 Zorla312TxRom;
extern TEeprom24lc04 Zorla312RxRom;
extern TZorla312Frm* Zorla312Frm;   // the open editor (the main window creates and frees it)
extern bool Zorla312_IsTxFlag;      // side shown: true transmitter
constexpr int Zorla312_ModelCode = ModelCatalog[RowZorla312].ModelCode;
constexpr quint8 Zorla312_Family = ModelCatalog[RowZorla312].Family();

// Panel i of the open editor's status bar := texts[i]; false when no editor is showing or the list
// is empty.
bool Set_Zorla312_StatusText(const QStringList& texts);

void Clear_Zorla312TxRom();
void Clear_Zorla312RxRom();
void Set_Zorla312TxRom_Default(TZorla312Frm* form);
void Set_Zorla312RxRom_Default(TZorla312Frm* form);
void Load_Zorla312TxRom_Default(TZorla312Frm* form);
void Load_Zorla312RxRom_Default(TZorla312Frm* form);
// True when the channel limit or the channel has no selection.
bool Zorla312_SelectionIncomplete(TZorla312Frm* form);

// Pack the form into the image. The transmitter pack throws on an inconsistent form and then
// leaves the image unchanged; the receiver pack raises nothing.
void Zorla312Frm_To_TxRom(TZorla312Frm* form);
void Zorla312Frm_To_RxRom(TZorla312Frm* form);
// Unpack the image into the form and the record-area grid. A transmitter image that cannot be
// shown (an EN13849 image with the mode bit clear, a table byte out of range) throws before
// anything changes.
void Zorla312TxRom_To_Frm(TZorla312Frm* form);
// Why a transmitter image cannot be unpacked; empty when it can.
QString Zorla312TxRom_UnpackError(const TEeprom24lc04& image);
void Zorla312RxRom_To_Frm(TZorla312Frm* form);

// Write lists (40 transmitter and 28 receiver cells) with the previous-GID/ID rule.
bool z312ep_TX_to_z312Tx_ep24datas(TZorla312Frm* form, TEeprom24lc04 image, TEp24DataList& list);
bool z312ep_RX_to_z312Rx_ep24datas(TZorla312Frm* form, TEeprom24lc04 image, TEp24DataList& list);

// Loads a parameter file: read whole into a scratch image; only a valid file switches the editor to
// its side and replaces that side's image (the caller unpacks). A missing file shows its message;
// every other refusal returns false and changes nothing; a cell too large for its cell or an image
// that cannot be shown throws ErrorMessage before anything changes.
bool Load_Zorla312Rom_File(TZorla312Frm* form, const QString& fileName);
// Writes the image of the current side (the caller packs first), atomically; false with *error.
bool Save_Zorla312Rom_File(TZorla312Frm* form, const QString& fileName, QString* error = nullptr);

// Tests: images zero, no editor, transmitter side.
void ResetZ312CommFunit();
