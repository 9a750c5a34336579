/*
 * Holds the Vanto transmitter and receiver images and converts between them and the editor. The
 * transmitter pack works on a copy of the image and replaces the global one only at its end. The
 * unpack refuses an image whose kind is 1 or 2 before it touches the form. The receiver side goes
 * to the shared receiver codec with this editor's controls and RecordLabels307. The write lists,
 * parameter files and reset hand this model's code and images to shared helpers.
 */
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"

#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/ParamFileLoaders.h"
#include "editors/common/RxCodec.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxCodec.h"
#include "editors/common/TxRecordGrid.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "shell/controls/MyRadioGroup.h"

TEeprom24lc04 ZorlaVantoTxRom{};
TEeprom93lc46 ZorlaVantoRxRom{};
// Null while no Vanto editor is open.
TZorlaVantoFrm* ZorlaVantoFrm = nullptr;
bool ZorlaVanto_IsTxFlag = true;

namespace {

constexpr int Model = ZorlaVanto_ModelCode;

using TxCodec::SetBit;

// The kind of a Vanto image: 1 for byte 13 0xA6, 2 for 0xB6 (with byte 9 0x07), else 0.
int KindOf(const TEeprom24lc04& img)
{
    // Any other family makes kind 0, whatever byte 13 holds.
    if (img[TxMap::EEIDHigh] != ZorlaVanto_Family)
        return 0;
    return img[TxMap::EEIDLow] == 0xA6 ? 1 : img[TxMap::EEIDLow] == 0xB6 ? 2 : 0;
}

TRxControls RxControlsOf(TZorlaVantoFrm* f)
{
    // The memo is stored as it stands; group-ID characters that are not hex read as "0".
    return {f->Rx_SN_cbx, f->Rx_U2D2_cbx, f->Rx_StartLV_cbx, f->Rx_StopLV_cbx, f->Rx_M0_ShutDownTime_cbx, f->DecodeFun_Edit1, true, true};
}

} // namespace

void Clear_ZorlaVantoTxRom() { ZorlaVantoTxRom.fill(0); }
void Clear_ZorlaVantoRxRom() { ZorlaVantoRxRom.fill(0); }

void Set_ZorlaVantoTxRom_Default(TZorlaVantoFrm*)
{
    TxCodec::SetTxDefault(ZorlaVantoTxRom, ZorlaVanto_Family, ZorlaVanto_ModelByte, Model);
    // The whole option byte is replaced, leaving POS as its only set bit.
    ZorlaVantoTxRom[TxMap::OptionA] = TxMap::OptA::POS;
}

void Set_ZorlaVantoRxRom_Default(TZorlaVantoFrm*)
{
    SetRxDefault(ZorlaVantoRxRom);
}

void Load_ZorlaVantoTxRom_Default(TZorlaVantoFrm* form)
{
    Set_ZorlaVantoTxRom_Default(form);
    ZorlaVantoTxRom_To_Frm(form);
}

void Load_ZorlaVantoRxRom_Default(TZorlaVantoFrm* form)
{
    Set_ZorlaVantoRxRom_Default(form);
    ZorlaVantoRxRom_To_Frm(form);
}

bool ZorlaVanto_SelectionIncomplete(TZorlaVantoFrm* form)
{
    // Incomplete when no channel is chosen. Otherwise, with the transmitter menu ticked, the steps
    // must be chosen: selector index 1 needs 2 steps, 2 needs 3, any other index needs none.
    if (form->ChannelUnselected())
        return true;
    const int steps = form->SelectorSW->currentIndex() == 1 ? 2 : form->SelectorSW->currentIndex() == 2 ? 3 : 0;
    return form->TransmitterMenu1->isChecked() && form->StepsUnselected(steps);
}

// ---- Transmitter pack

void ZorlaVantoFrm_To_TxRom(TZorlaVantoFrm* form)
{
    using namespace TxMap;
    TEeprom24lc04 img = ZorlaVantoTxRom; // packed into a copy: a failing pack changes nothing
    // The identity bytes are written whatever the form shows.
    img[ModelCode] = 0;
    img[EEIDHigh] = ZorlaVanto_Family;
    img[EEIDLow] = ZorlaVanto_ModelByte;

    quint8 a = img[OptionA];
    quint8 b = img[OptionB];
    const int mode = form->Mode_RGp->ItemIndex();
    // Any other mode index, such as -1 for none, keeps the image's Mode1 bit.
    if (mode == 0 || mode == 1)
        SetBit(a, OptA::Mode1, mode == 1);
    SetBit(a, OptA::POS, form->POS_Check->isChecked());
    TxCodec::PackPssr(*form, mode, a);
    SetBit(a, OptA::EMS, form->EMS_Check->isChecked());
    SetBit(a, OptA::Start7th, form->Start_SEL2->isChecked());
    TxCodec::PackInterlock(*form, a, b);
    // The custom mode-1 time bit and the Straight bit are cleared on every pack.
    SetBit(b, OptB::CustomMode1Time, false);
    SetBit(a, OptA::Straight, false);

    TxCodec::PackGidAndId(*form, img, true);
    TxCodec::PackBand(*form, Model, img);
    TxCodec::PackMode1Time(*form, *form, 0, false, img, b);

    // The three selector bytes are cleared first, so selector 0 or none leaves zeros.
    img[Selector] = 0;
    img[Steps12] = 0;
    img[Steps34] = 0;
    const int sel = form->SelectorSW->currentIndex();
    if (sel == 1 || sel == 2) {
        img[Selector] = quint8(sel);
        // Step 1 goes in the high nibble and step 2 in the low, e.g. step values 3 and 5 give
        // 0x35; a third step goes in the high nibble of Steps34 only for selector 2.
        img[Steps12] = quint8(TZorlaVantoFrm::StepValueOfIndex(form->SW_Step[0]->currentIndex()) << 4
                              | TZorlaVantoFrm::StepValueOfIndex(form->SW_Step[1]->currentIndex()));
        if (sel == 2)
            img[Steps34] = quint8(TZorlaVantoFrm::StepValueOfIndex(form->SW_Step[2]->currentIndex()) << 4);
    }
    img[OptionA] = a;
    img[OptionB] = b;
    TxCodec::PackRepairDates(*form, img);
    TxCodec::PackMemoAsItStands(*form, img);
    // The only write to the global image, after every helper above has returned.
    ZorlaVantoTxRom = img;
}

// ---- Transmitter unpack

QString ZorlaVantoTxRom_UnpackError(const TEeprom24lc04& image)
{
    // Kind 0 is accepted. Kind 2 gives "TypeKind -1<>2 " after the "Error Message:" line.
    const int kind = KindOf(image);
    if (kind == 0)
        return {};
    return QStringLiteral("Error Message: \r\n") + Format(QStringLiteral("TypeKind %d<>%d "), {-1, kind});
}

void ZorlaVantoTxRom_To_Frm(TZorlaVantoFrm* form)
{
    using namespace TxMap;
    TEeprom24lc04& img = ZorlaVantoTxRom;
    const QString problem = ZorlaVantoTxRom_UnpackError(img);
    // The refusal comes before any control changes.
    if (!problem.isEmpty())
        throw ErrorMessage(problem);

    // Device type: another word is reported; the image keeps it and shows as kind 0.
    TxCodec::ShowDeviceType(*form, img, ZorlaVanto_Family, ZorlaVanto_ModelByte);
    // Every accepted image is shown as kind 0.
    form->TypeKind_Combo->setCurrentIndex(0);
    form->TypeKind_Change(0);

    TxCodec::UnpackIdentity(*form, img);
    const int mode = img[OptionA] & OptA::Mode1 ? 1 : 0;
    form->Mode_RGp->SetItemIndex(mode);
    form->POS_Check->setChecked(img[OptionA] & OptA::POS);
    form->PSSR_check->setChecked(img[OptionA] & OptA::PSSR);
    form->EMS_Check->setChecked(img[OptionA] & OptA::EMS);
    TxCodec::UnpackStartAndInterlock(*form, img);
    TxCodec::UnpackGidAndId(*form, img);

    TxCodec::UnpackMode1List(*form, 0, false, img);
    TxCodec::UnpackBand(*form, Model, QStringLiteral("Vanto readback data..."), img);

    // Selector: 0 none, 1 two steps, 2 three steps, 3 all three steps without a step count.
    // A larger value shows no step count and no steps.
    const quint8 s = img[Selector];
    form->Selector_Gpx->show();
    // Selector values above 2 leave no step count selected.
    form->SelectorSW->setCurrentIndex(s <= 2 ? s : -1);
    form->ShowSteps(s == 0 || s > 3 ? 0 : s == 1 ? 2 : 3);
    // The steps are the high and low nibbles of Steps12 and the high nibble of Steps34, e.g. 0x35
    // gives steps 3 and 5.
    const int steps[] = {img[Steps12] >> 4, img[Steps12] & 0x0F, img[Steps34] >> 4};
    for (int i = 0; i < 3; ++i)
        form->SW_Step[size_t(i)]->setCurrentIndex(s == 0 || s > 3 ? -1 : TZorlaVantoFrm::StepIndexOfValue(quint8(steps[i])));

    TxCodec::UnpackCustomMode1Time(*form, 0, mode, img);
    // The record grid uses the 307 labels, and its selector row reads decimal values as hex.
    TxCodec::FillTxRecordGrid(*form, {&RecordLabels307, PressingTimesCount, LockTimesCount, TxCodec::TxSelectorRow::DecimalReadAsHex},
                              img);
    TxCodec::UnpackDatesAndMemo(*form, img);
}

// ---- Receiver

void ZorlaVantoFrm_To_RxRom(TZorlaVantoFrm* form) { PackRxImage(form, RxControlsOf(form), ZorlaVantoRxRom); }

void ZorlaVantoRxRom_To_Frm(TZorlaVantoFrm* form) { UnpackRxImage(form, RxControlsOf(form), ZorlaVantoRxRom, RecordLabels307); }

// ---- Write lists

bool Vanto_TX_to_ep24datas(TZorlaVantoFrm*, TEeprom24lc04 image, TEp24DataList& list) { return TxCodec::TxWriteList(image, list); }

bool Get_ep93datas_for_Vantoep_RX(TZorlaVantoFrm*, TEeprom93lc46 image, TEp93DataList& list)
{
    return BuildRxWriteList(image, list);
}

// ---- Parameter files

bool Load_ZorlaVantoRom_File(TZorlaVantoFrm* form, const QString& fileName)
{
    // The shared loader gets both images, this model's code and the unpack's error check.
    return LoadModelParamFile(form, fileName, Model, ZorlaVantoTxRom, ZorlaVantoRxRom, &ZorlaVantoTxRom_UnpackError);
}

bool Save_ZorlaVantoRom_File(TZorlaVantoFrm*, const QString& fileName, QString* error)
{
    // The side flag goes with both images to the shared saver.
    return SaveSideParamFile(fileName, Model, ZorlaVanto_IsTxFlag, ZorlaVantoTxRom, ZorlaVantoRxRom, error);
}

void ResetZorlaVantoCommFunit()
{
    // Clears the open-editor pointer, the side flag and both images through the shared reset.
    ResetCodecState(ZorlaVantoFrm, ZorlaVanto_IsTxFlag, ZorlaVantoTxRom, ZorlaVantoRxRom);
}
