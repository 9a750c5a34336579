/*
 * Holds the Zorla308's transmitter (24LC04) and receiver (93LC46) images as globals, and routes
 * each operation on them to shared helpers. The transmitter goes through TxCodec with the 308's
 * family record, and the receiver goes through the common receiver pack, unpack, write-list and
 * parameter-file helpers. The editor reaches these functions through the pointers it registers in
 * UseModelRoutines, so the images, the open-form pointer and the side flag are state shared
 * between the form and this file. Load_*_Default sets an image first and then unpacks it, which is
 * how defaults reach the form.
 */
#include "editors/zorla308_312/Z308CommFunit.h"

#include "device/text/AnsiCodec.h"
#include "device/link/ApiUSB.h"
#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/windows/PromptService.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/ParamFileLoaders.h"
#include "editors/common/RxCodec.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxCodec.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "shell/controls/MyRadioGroup.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

TEeprom24lc04 Zorla308TxRom{};
TEeprom93lc46 Zorla308RxRom{};
TZorla308Frm* Zorla308Frm = nullptr;
// Decides which image Save_Zorla308Rom_File writes and whether Zorla308_SelectionIncomplete checks
// selector steps.
bool Zorla308_IsTxFlag = true;

namespace {

constexpr int Model = Zorla308_ModelCode;

} // namespace

using TxCodec::SetBit;

bool Set_Zorla308_StatusText(const QStringList& texts)
{
    // Returns false without touching anything when no editor is open.
    return Zorla308Frm && Zorla308Frm->SetStatusTexts(texts);
}

bool Zorla308_IsSelectorFirmware(TZorla308Frm*)
{
    // Each version byte is read as BCD digits, so 0x04 then 0x15 gives ma = 4 and mi = 15, which
    // passes the 4.15 rule. Any major from 5 to 99 passes whatever the minor. Text that is not a
    // number converts to 0 and fails.
    const QString major = ByteToBcdText(Zorla308TxRom[TxMap::FirmwareVersion]);
    const QString minor = ByteToBcdText(Zorla308TxRom[TxMap::FirmwareVersion + 1]);
    const int ma = major.toInt();
    const int mi = minor.toInt();
    return (ma >= 5 && ma <= 99) || (ma == 4 && mi >= 15);
}

void Clear_Zorla308TxRom(TZorla308Frm*) { Zorla308TxRom.fill(0); }
void Clear_Zorla308RxRom(TZorla308Frm*) { Zorla308RxRom.fill(0); }

void Set_Zorla308TxRom_Default(TZorla308Frm*)
{
    TxCodec::SetTxDefault(Zorla308TxRom, Zorla308_Family, Zorla308_Family, Model);
}

void Set_Zorla308RxRom_Default(TZorla308Frm*)
{
    SetRxDefault(Zorla308RxRom);
}

void Load_Zorla308TxRom_Default(TZorla308Frm* form)
{
    Set_Zorla308TxRom_Default(form);
    Zorla308TxRom_To_Frm(form);
}

void Load_Zorla308RxRom_Default(TZorla308Frm* form)
{
    Set_Zorla308RxRom_Default(form);
    Zorla308RxRom_To_Frm(form);
}

bool Zorla308_SelectionIncomplete(TZorla308Frm* form)
{
    if (form->ChannelUnselected())
        return true;
    const int steps = form->SelectorSW->currentIndex(); // 1..3: two to four steps
    // Steps are checked only on the transmitter side with selector firmware. Index 0 passes 0 to
    // StepsUnselected, and index 2 passes 3.
    return Zorla308_IsTxFlag && Zorla308_IsSelectorFirmware(form) && form->StepsUnselected(steps >= 1 ? steps + 1 : 0);
}

// ---- Transmitter pack

namespace {
TxCodec::TFamilyTx FamilyOf(TZorla308Frm* form)
{
    // Built fresh on each call because selectorShown depends on the firmware bytes of the current
    // transmitter image. mode0Time points into the form, so the record is valid only while that
    // form lives.
    return {.family = Zorla308_Family,
            .model = Model,
            .bandTitle = QStringLiteral("Zorla 308 readback data..."),
            .labels = &RecordLabels308,
            .memoTrimmed = true,
            .keepFhssBand = false,
            .selectorShown = Zorla308_IsSelectorFirmware(form),
            .maxSelector = 3,
            .mode0Time = &form->MyShutTime_M0,
            .kind1ClearsFhssBit = false};
}
} // namespace

// FamilyOf reads the firmware bytes before the pack runs, so the selector rule follows the image
// as it stood before this pack.
void Zorla308Frm_To_TxRom(TZorla308Frm* form) { TxCodec::PackFamilyTx(*form, *form, FamilyOf(form), Zorla308TxRom); }

// ---- Transmitter unpack

QString Zorla308TxRom_UnpackError(const TEeprom24lc04& image)
{
    // Passes false where the 312 passes its en13849Mode0Stops setting.
    return TxCodec::UnpackError(image, Zorla308_Family, false);
}

void Zorla308TxRom_To_Frm(TZorla308Frm* form)
{
    // FamilyOf reads the firmware bytes of the image about to be shown, so selector visibility
    // follows that image.
    TxCodec::UnpackFamilyTx(*form, FamilyOf(form), Zorla308TxRom);
}

// ---- Receiver

void Zorla308Frm_To_RxRom(TZorla308Frm* form) { PackRxImage(form, form->RxControls(), Zorla308RxRom); }

void Zorla308RxRom_To_Frm(TZorla308Frm* form) { UnpackRxImage(form, form->RxControls(), Zorla308RxRom, RecordLabels308); }

// ---- Write lists

bool z308ep_TX_to_z308Tx_ep24datas(TZorla308Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    // The image parameter is a by-value copy, so building the list never touches Zorla308TxRom.
    return TxCodec::TxWriteList(image, list);
}

bool Get_ep93datas_for_z308ep_RX(TZorla308Frm*, TEeprom93lc46 image, TEp93DataList& list)
{
    return BuildRxWriteList(image, list);
}

// ---- Parameter files

bool Load_Zorla308Rom_File(TZorla308Frm* form, const QString& fileName)
{
    // Passing the unpack-error check lets the loader refuse a transmitter image that the form
    // could not show.
    return LoadModelParamFile(form, fileName, Model, Zorla308TxRom, Zorla308RxRom, &Zorla308TxRom_UnpackError);
}

bool Save_Zorla308Rom_File(TZorla308Frm*, const QString& fileName, QString* error)
{
    // Zorla308_IsTxFlag picks which of the two images is written.
    return SaveSideParamFile(fileName, Model, Zorla308_IsTxFlag, Zorla308TxRom, Zorla308RxRom, error);
}

void ResetZ308CommFunit()
{
    ResetCodecState(Zorla308Frm, Zorla308_IsTxFlag, Zorla308TxRom, Zorla308RxRom);
}
