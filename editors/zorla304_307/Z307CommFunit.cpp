/*
 * Keeps the Zorla307 transmitter and receiver images as globals and passes each image operation
 * (defaults, packing the open form into an image, unpacking back, write lists, parameter files and
 * reset) to shared codec helpers, adding the 307's family, model code and per-model options.
 * FamilyOf and RxControlsOf build those options afresh on each call from the given form. The
 * Load_*_Default routines set the image first and then unpack it, so the form and the image agree
 * after either call.
 */
#include "editors/zorla304_307/Z307CommFunit.h"

#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/ParamFileLoaders.h"
#include "editors/common/RxCodec.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxCodec.h"
#include "editors/zorla304_307/Zorla307Unit1.h"

#include <QLineEdit>

// The transmitter image that the pack, unpack, write-list, file and reset routines all work on;
// Clear_Zorla307TxRom fills it with zero.
TEeprom24lc04 Zorla307TxRom{};
TEeprom93lc46 Zorla307RxRom{};
TZorla307Frm* Zorla307Frm = nullptr;
// Starts true, so the transmitter side is current until something changes it;
// Save_Zorla307Rom_File passes it on to choose which image is written.
bool Zorla307_IsTxFlag = true;

namespace {

// The model code handed to the default, file-load and file-save helpers.
constexpr int Model = Zorla307_ModelCode;

// Built per call because mode0Time points at this form's MyShutTime_M0, so the returned value is
// only good while that form exists; maxSelector 2 is the highest SelectorSW index, "3 Steps".
TxCodec::TFamilyTx FamilyOf(TZorla307Frm* form)
{
    // The selector of at most three steps is offered on every transmitter; the memo is not trimmed,
    // a frequency-hopping image keeps its band byte and kind 1 clears byte 133 bit 4.
    return {.family = Zorla307_Family,
            .model = Model,
            .bandTitle = QStringLiteral("Zorla 307 readback data..."),
            .labels = &RecordLabels307,
            .memoTrimmed = false,
            .keepFhssBand = true,
            .selectorShown = true,
            .maxSelector = 2,
            .mode0Time = &form->MyShutTime_M0,
            .kind1ClearsFhssBit = true};
}

// Starts from the form's own receiver controls and overrides only these two flags, so every other
// setting follows the form.
TRxControls RxControlsOf(TZorla307Frm* form)
{
    TRxControls c = form->RxControls();
    c.memoAsItStands = true;
    c.gidHexDigitsOnly = true;
    return c;
}

} // namespace

bool Set_Zorla307_StatusText(const QStringList& texts)
{
    // With no editor open this returns false and nothing is shown.
    return Zorla307Frm && Zorla307Frm->SetStatusTexts(texts);
}

void Clear_Zorla307TxRom(TZorla307Frm*) { Zorla307TxRom.fill(0); }
void Clear_Zorla307RxRom(TZorla307Frm*) { Zorla307RxRom.fill(0); }

void Set_Zorla307TxRom_Default(TZorla307Frm*)
{
    TxCodec::SetTxDefault(Zorla307TxRom, Zorla307_Family, Zorla307_Family, Model);
}

void Set_Zorla307RxRom_Default(TZorla307Frm*)
{
    SetRxDefault(Zorla307RxRom);
}

void Load_Zorla307TxRom_Default(TZorla307Frm* form)
{
    // Defaults go into the image before the unpack; in the other order the form would show the
    // previous image.
    Set_Zorla307TxRom_Default(form);
    Zorla307TxRom_To_Frm(form);
}

void Load_Zorla307RxRom_Default(TZorla307Frm* form)
{
    Set_Zorla307RxRom_Default(form);
    Zorla307RxRom_To_Frm(form);
}

// Example: SelectorSW at index 2 ("3 Steps") gives StepsUnselected(3), while index 0 or -1 gives
// StepsUnselected(0); the step check runs only when TransmitterMenu1 is checked.
bool Zorla307_SelectionIncomplete(TZorla307Frm* form)
{
    if (form->ChannelUnselected())
        return true;
    const int sel = form->SelectorSW->currentIndex(); // 1 "2 Steps", 2 "3 Steps"
    return form->TransmitterMenu1->isChecked() && form->StepsUnselected(sel >= 1 && sel <= 2 ? sel + 1 : 0);
}

void Zorla307Frm_To_TxRom(TZorla307Frm* form) { TxCodec::PackFamilyTx(*form, *form, FamilyOf(form), Zorla307TxRom); }

QString Zorla307TxRom_UnpackError(const TEeprom24lc04& image)
{
    // Takes any image, not only Zorla307TxRom, so the file loader can test a scratch image before
    // it replaces the global one.
    return TxCodec::UnpackError(image, Zorla307_Family, false);
}

void Zorla307TxRom_To_Frm(TZorla307Frm* form)
{
    TxCodec::UnpackFamilyTx(*form, FamilyOf(form), Zorla307TxRom);
}

void Zorla307Frm_To_RxRom(TZorla307Frm* form) { PackRxImage(form, RxControlsOf(form), Zorla307RxRom); }

void Zorla307RxRom_To_Frm(TZorla307Frm* form) { UnpackRxImage(form, RxControlsOf(form), Zorla307RxRom, RecordLabels307); }

// The image arrives by value, so the list is built from a copy and later edits to Zorla307TxRom do
// not affect it; the form is unused.
bool z307ep_TX_to_z307Tx_ep24datas(TZorla307Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    return TxCodec::TxWriteList(image, list);
}

bool Get_ep93datas_for_z307ep_RX(TZorla307Frm*, TEeprom93lc46 image, TEp93DataList& list)
{
    return BuildRxWriteList(image, list);
}

bool Load_Zorla307Rom_File(TZorla307Frm* form, const QString& fileName)
{
    // Hands over the unpack-error check so a transmitter file whose tables would not unpack is
    // refused.
    return LoadModelParamFile(form, fileName, Model, Zorla307TxRom, Zorla307RxRom, &Zorla307TxRom_UnpackError);
}

bool Save_Zorla307Rom_File(TZorla307Frm*, const QString& fileName, QString* error)
{
    return SaveSideParamFile(fileName, Model, Zorla307_IsTxFlag, Zorla307TxRom, Zorla307RxRom, error);
}

void ResetZ307CommFunit()
{
    ResetCodecState(Zorla307Frm, Zorla307_IsTxFlag, Zorla307TxRom, Zorla307RxRom);
}
