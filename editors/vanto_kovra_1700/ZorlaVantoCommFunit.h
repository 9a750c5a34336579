#pragma once
// The Vanto codec: the model's two images, their defaults, packing the editor form into them and
// unpacking them into it (with the record-area grid), the save check, the write lists and the
// parameter files.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"

#include <QString>

class TZorlaVantoFrm;

extern TEeprom24lc04 ZorlaVantoTxRom;
extern TEeprom93lc46 ZorlaVantoRxRom;
extern TZorlaVantoFrm* ZorlaVantoFrm; // the open editor (the main window creates and frees it)
extern bool ZorlaVanto_IsTxFlag;      // side shown: true transmitter
constexpr int ZorlaVanto_ModelCode = ModelCatalog[RowZorlaVanto].ModelCode;
constexpr quint8 ZorlaVanto_Family = ModelCatalog[RowZorlaVanto].Family();
constexpr quint8 ZorlaVanto_ModelByte = ModelCatalog[RowZorlaVanto].ModelByte();

void Clear_ZorlaVantoTxRom();
void Clear_ZorlaVantoRxRom();
void Set_ZorlaVantoTxRom_Default(TZorlaVantoFrm* form);
void Set_ZorlaVantoRxRom_Default(TZorlaVantoFrm* form);
void Load_ZorlaVantoTxRom_Default(TZorlaVantoFrm* form);
void Load_ZorlaVantoRxRom_Default(TZorlaVantoFrm* form);
// A choice that saving needs is missing: channel limit, channel, or (transmitter) a step of the
// selector's step count.
bool ZorlaVanto_SelectionIncomplete(TZorlaVantoFrm* form);

// Pack the form into the image. The transmitter pack throws "Error Message: Channel limit error!!"
// or "Error Message: Channel error!!\r\nCH: ..." and then leaves the image unchanged.
void ZorlaVantoFrm_To_TxRom(TZorlaVantoFrm* form);
void ZorlaVantoFrm_To_RxRom(TZorlaVantoFrm* form);
// Unpack the image into the form and the record-area grid. A transmitter image of kind 1 or 2
// (byte 13 0xA6, 0xB6), which the one-item type list cannot show, throws the "TypeKind" error before
// anything changes.
void ZorlaVantoTxRom_To_Frm(TZorlaVantoFrm* form);
void ZorlaVantoRxRom_To_Frm(TZorlaVantoFrm* form);
// Why a transmitter image cannot be unpacked, or an empty text.
QString ZorlaVantoTxRom_UnpackError(const TEeprom24lc04& image);

// Loads a parameter file into a scratch image; only a valid file switches the editor to its side
// and replaces that side's image (the caller unpacks). A missing file shows its message; every
// other refusal answers false and changes nothing; a cell too large for its cell or an image that
// cannot be shown throws before anything changes.
bool Load_ZorlaVantoRom_File(TZorlaVantoFrm* form, const QString& fileName);
// Writes the image of the current side (the caller packs first), atomically; false with *error.
bool Save_ZorlaVantoRom_File(TZorlaVantoFrm* form, const QString& fileName, QString* error = nullptr);

// Write lists with the previous-GID/ID rule; true when the list holds cells.
bool Vanto_TX_to_ep24datas(TZorlaVantoFrm* form, TEeprom24lc04 image, TEp24DataList& list);
bool Get_ep93datas_for_Vantoep_RX(TZorlaVantoFrm* form, TEeprom93lc46 image, TEp93DataList& list);

// Tests: images zero, no editor, transmitter side.
void ResetZorlaVantoCommFunit();
