#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"

#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/ParamFileLoaders.h"
#include "editors/common/TxCodec.h"
#include "editors/common/TxRecordGrid.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"

TEeprom24lc04 ZKovra304TxRom{};
TZKovra304Frm* ZKovra304Frm = nullptr;
bool ZKovra304_IsTxFlag = true;

namespace {

constexpr int Model = ZKovra304_ModelCode;

using TxCodec::SetBit;

// The kind of the image's device type: 1 for 0x04A5, 2 for 0x04B5, else 0.
int KindOf(const TEeprom24lc04& img)
{
    using namespace TxMap;
    if (img[EEIDHigh] != ZKovra304_Family)
        return KindNormal;
    return img[EEIDLow] == ModelByteOfKind(ZKovra304_ModelByte, KindEN13849) ? KindEN13849
         : img[EEIDLow] == ModelByteOfKind(ZKovra304_ModelByte, KindFhss)    ? KindFhss
                                                                              : KindNormal;
}

} // namespace

void Clear_ZKovra304TxRom(TZKovra304Frm*) { ZKovra304TxRom.fill(0); }

void Set_ZKovra304TxRom_Default(TZKovra304Frm*)
{
    TxCodec::SetTxDefault(ZKovra304TxRom, ZKovra304_Family, ZKovra304_ModelByte, Model);
    ZKovra304TxRom[TxMap::OptionA] = TxMap::OptA::Mode1;
    ZKovra304TxRom[TxMap::Mode1Shutdown] = 1; // "40 secs"
    // Channel "01", the channel the form shows: the unpack marks a channel it cannot find.
    ZKovra304TxRom[TxMap::Channel] = 1;
}

void Load_ZKovra304TxRom_Default(TZKovra304Frm* form)
{
    Set_ZKovra304TxRom_Default(form);
    ZKovra304TxRom_To_Frm(form);
}

bool ZKovra304_SelectionIncomplete(TZKovra304Frm* form)
{
    return form->ChannelUnselected();
}

// ---- Pack

void ZKovra304Frm_To_TxRom(TZKovra304Frm* form)
{
    using namespace TxMap;
    TEeprom24lc04 img = ZKovra304TxRom; // packed into a copy: a failing pack changes nothing
    // The shutdown position is read through the list the form shows (an FHSS board's list while
    // the type list has no selection); everything else is packed as "Normal".
    const int listKind = form->Mode1ListKind();
    img[ModelCode] = 0;
    img[OptionA] = OptA::Mode1; // mode 1 and nothing else
    quint8 b = img[OptionB];
    SetBit(b, OptB::CustomMode1Time, false);
    SetBit(b, OptB::Rechargeable, form->Mode1_rechargeable_chk->isChecked());
    TxCodec::PackGidAndId(*form, img, true);
    img[EEIDHigh] = ZKovra304_Family;
    img[EEIDLow] = ZKovra304_ModelByte;
    TxCodec::PackBand(*form, Model, img);
    TxCodec::PackMode1Time(*form, *form, listKind, false, img, b);
    img[OptionB] = b;
    for (int addr : {Selector, Steps12, Steps34})
        img[addr] = 0;
    TxCodec::PackRepairDates(*form, img);
    TxCodec::PackMemoAsItStands(*form, img);
    ZKovra304TxRom = img;
}

// ---- Unpack

void ZKovra304TxRom_To_Frm(TZKovra304Frm* form)
{
    using namespace TxMap;
    TEeprom24lc04& img = ZKovra304TxRom;
    const int kind = KindOf(img);
    TxCodec::ShowDeviceType(*form, img, ZKovra304_Family, ZKovra304_ModelByte);
    form->TypeKind_Combo->setCurrentIndex(kind); // the list offers "Normal" only
    form->TypeKind_Change(kind);
    TxCodec::UnpackIdentity(*form, img);

    const bool mode1 = img[OptionA] & OptA::Mode1;
    if (!mode1)
        ShowErrMsg(QStringLiteral("Kovra 304 Reading data..."), QStringLiteral("Mode = 0 !"), ErrorTicks);
    form->Mode1_rechargeable_chk->setChecked(mode1 && (img[OptionB] & OptB::Rechargeable));
    TxCodec::UnpackGidAndId(*form, img);
    TxCodec::UnpackMode1List(*form, kind, false, img);

    TxCodec::UnpackBand(*form, Model, QStringLiteral("Kovra 304 readback data..."), img);
    // A power code the band does not offer leaves the list without a selection, maroon.
    form->dBm_cbx->SetBoxColor(form->dBm_cbx->currentIndex() >= 0 ? clWhite : clMaroon);
    const bool channelShown = form->CH_Combo->findText(Format(QStringLiteral("%0.2d"), {img[Channel]})) >= 0;
    form->CH_Combo->SetBoxColor(channelShown ? clWhite : clMaroon);

    TxCodec::UnpackCustomMode1Time(*form, kind, 1, img);
    TxCodec::UnpackDatesAndMemo(*form, img);
    TxCodec::FillTxRecordGrid(*form, {&RecordLabels304, 6, 4, TxCodec::TxSelectorRow::None}, img);
}

// ---- Write list

bool ZKovra304_TX_to_ep24datas(TZKovra304Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    return TxCodec::TxWriteList(image, list, TxCodec::TxWriteOrder::DeviceTypeFirst);
}

// ---- Parameter files

bool Load_ZKovra304Rom_File(TZKovra304Frm* form, const QString& fileName)
{
    // A normal Kovra 304 only: files of its EN13849 and FHSS boards are refused here.
    return LoadTxOnlyModelParamFile(form, fileName, Model, ZKovra304TxRom, ZKovra304_IsTxFlag,
                                    [form] { Load_ZKovra304TxRom_Default(form); });
}

bool Save_ZKovra304Rom_File(TZKovra304Frm*, const QString& fileName, QString* error)
{
    return SaveParamFile(fileName, Model, true, ZKovra304TxRom, error);
}

void ResetZKovra304CommFunit()
{
    ResetCodecState(ZKovra304Frm, ZKovra304_IsTxFlag, ZKovra304TxRom);
}
