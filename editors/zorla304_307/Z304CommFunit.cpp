/*
 * Holds the Zorla304 model's transmitter and receiver images as globals and converts between them
 * and the editor form. Transmitter packing works on a copy and assigns it back only at the end,
 * while unpacking checks UnpackError first and throws before the form is touched. The receiver
 * pack and unpack go through the shared Rx codec with a control set that exposes only the Up/Down
 * option, then adjust the function-code and relay words. File loading checks EEIDs before it
 * switches sides and replaces an image; saving, the write lists and the reset hand off to shared
 * helpers.
 */
#include "editors/zorla304_307/Z304CommFunit.h"

#include "device/text/AnsiCodec.h"
#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/windows/PromptService.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/RxCodec.h"
#include "editors/common/TxCodec.h"
#include "editors/common/TxRecordGrid.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "shell/controls/MyRadioGroup.h"

#include <QFileInfo>
#include <QLineEdit>

TEeprom24lc04 Zorla304TxRom{};
TEeprom93lc46 Zorla304RxRom{};
TZorla304Frm* Zorla304Frm = nullptr;
bool Zorla304_IsTxFlag = true;

using TxCodec::SetBit;

namespace {
constexpr int Model = Zorla304_ModelCode;
} // namespace

bool Set_Zorla304_StatusText(const QStringList& texts)
{
    // Returns false without calling SetStatusTexts when no editor is open.
    return Zorla304Frm && Zorla304Frm->SetStatusTexts(texts);
}

bool Zorla304_IsTxEEID(quint16 eeid)
{
    // A Kovra 304 board is a 304 transmitter too.
    return ModelCatalog[RowZorla304].OwnsTxEEID(eeid) || ModelCatalog[RowZKovra304].OwnsTxEEID(eeid);
}

void Clear_Zorla304TxRom(TZorla304Frm*) { Zorla304TxRom.fill(0); }
void Clear_Zorla304RxRom(TZorla304Frm*) { Zorla304RxRom.fill(0); }

void Set_Zorla304TxRom_Default(TZorla304Frm*)
{
    TxCodec::SetTxDefault(Zorla304TxRom, Zorla304_Family, Zorla304_Family, Model);
    // The option byte is overwritten with the mode-1 bit alone, so every other option-A bit from
    // the shared default starts cleared.
    Zorla304TxRom[TxMap::OptionA] = TxMap::OptA::Mode1;
    Zorla304TxRom[TxMap::Mode1Shutdown] = 2;
}

void Set_Zorla304RxRom_Default(TZorla304Frm*)
{
    SetRxDefault(Zorla304RxRom);
}

void Load_Zorla304TxRom_Default(TZorla304Frm* form)
{
    Set_Zorla304TxRom_Default(form);
    Zorla304TxRom_To_Frm(form);
}

void Load_Zorla304RxRom_Default(TZorla304Frm* form)
{
    Set_Zorla304RxRom_Default(form);
    Zorla304RxRom_To_Frm(form);
}

bool Zorla304_SelectionIncomplete(TZorla304Frm* form)
{
    return form->ChannelUnselected();
}

// ---- Transmitter

void Zorla304Frm_To_TxRom(TZorla304Frm* form)
{
    using namespace TxMap;
    TEeprom24lc04 img = Zorla304TxRom; // packed into a copy: a failing pack changes nothing
    // From here on only the copy is written, so a throw from any helper leaves Zorla304TxRom
    // untouched.
    const auto [kind, mode] = TxCodec::CheckedKindAndMode(*form);
    img[ModelCode] = 0;
    // The old option-B byte is captured so its Wake or Unused2 bit can be carried into the rebuilt
    // b.
    const quint8 oldB = img[OptionB];
    quint8 a = 0;
    quint8 b = 0;
    const bool rech = form->Mode1_rechargeable_chk->isChecked();
    SetBit(a, OptA::InterlockAll, form->BtnInterlock_Check->isChecked());
    img[EEIDHigh] = Zorla304_Family;
    img[EEIDLow] = ModelByteOfKind(Zorla304_Family, kind);
    if (kind == KindFhss) {
        TxCodec::PackFhss(*form, img, a, b);
        SetBit(b, OptB::Rechargeable, rech);
    } else {
        TxCodec::PackGidAndId(*form, img);
        if (kind == KindNormal) {
            SetBit(a, OptA::Mode1, mode == 1);
            SetBit(a, OptA::POS, form->POS_Check->isChecked());
            // PSSR is offered in mode 0 only; in mode 1 its bit stays as the image holds it.
            SetBit(a, OptA::PSSR, mode == 0 ? form->PSSR_check->isChecked() : (img[OptionA] & OptA::PSSR) != 0);
            SetBit(a, OptA::EMS, form->EMS_Check->isChecked() && mode == 1);
            b |= quint8(oldB & OptB::Wake); // kept as the image holds it
            // For the normal kind the rechargeable bit needs mode 1; for FHSS and the other kinds
            // it follows the box alone.
            SetBit(b, OptB::Rechargeable, rech && mode == 1);
        } else {
            // Kinds other than normal and FHSS are always packed as mode 1.
            SetBit(a, OptA::Mode1, true);
            b |= quint8(oldB & OptB::Unused2); // kept as the image holds it
            SetBit(b, OptB::Rechargeable, rech);
        }
        TxCodec::PackBand(*form, Model, img);
    }
    TxCodec::PackMode1Time(*form, *form, kind, false, img, b);
    // The selector and step bytes are always cleared.
    for (int addr : {Selector, Steps12, Steps34, SelectorStatus})
        img[addr] = 0;
    img[OptionA] = a;
    img[OptionB] = b;
    TxCodec::PackRepairDates(*form, img);
    TxCodec::PackMemoAsItStands(*form, img);
    // The copy is committed only after every step has succeeded.
    Zorla304TxRom = img;
}

QString Zorla304TxRom_UnpackError(const TEeprom24lc04& image)
{
    return TxCodec::UnpackError(image, Zorla304_Family, false, ModelCatalog[RowZKovra304].ModelByte());
}

void Zorla304TxRom_To_Frm(TZorla304Frm* form)
{
    using namespace TxMap;
    const QString problem = Zorla304TxRom_UnpackError(Zorla304TxRom);
    if (!problem.isEmpty())
        throw ErrorMessage(problem); // before anything changes
    // A reference rather than a copy, so any writes by the unpack helpers land in the global
    // image.
    TEeprom24lc04& img = Zorla304TxRom;

    TxCodec::UnpackIdentity(*form, img);
    TxCodec::UnpackDeviceType(*form, img, Zorla304_Family, ModelCatalog[RowZKovra304].ModelByte());
    const int kind = TxCodec::UnpackKind(*form, img);
    // The FHSS kind skips the plain GID/ID unpack.
    if (kind == KindNormal || kind == KindEN13849)
        TxCodec::UnpackGidAndId(*form, img);
    if (kind == KindNormal) {
        form->Mode_RGp->SetItemIndex(img[OptionA] & OptA::Mode1);
    } else {
        // Non-normal kinds are always shown as mode 1. An EN13849 image with the mode bit clear
        // only raises a timed message and is still shown as mode 1.
        if (kind == KindEN13849 && !(img[OptionA] & OptA::Mode1))
            ShowErrMsg(QStringLiteral("EN13849"), QStringLiteral("Error Message: EN13849  mode = 0 "), ErrorTicks);
        form->Mode_RGp->SetItemIndex(1);
    }
    TxCodec::UnpackSafetyFlags(*form, kind, img);
    // Read after SetItemIndex, so it reflects the mode just set from the image.
    const int mode = form->Mode();
    form->BtnInterlock_Check->setChecked(img[OptionA] & OptA::InterlockAll);
    form->Mode1_rechargeable_chk->setChecked(mode == 1 && (img[OptionB] & OptB::Rechargeable));
    if (kind == KindFhss) {
        // The band byte is saved and restored around UnpackFhss, so it ends up as the image held
        // it.
        const quint8 band = img[Band];
        TxCodec::UnpackFhss(*form, img);
        img[Band] = band; // left as the image holds it
    } else {
        TxCodec::UnpackBand(*form, Model, QStringLiteral("Zorla 304 readback data..."), img);
    }
    TxCodec::UnpackMode1List(*form, kind, false, img);
    form->Mode1_rechargeable_chk->setVisible(mode == 1);
    form->Mode1_rechargeable_chk->setEnabled(mode == 1);
    TxCodec::UnpackCustomMode1Time(*form, kind, mode, img);
    TxCodec::UnpackDatesAndMemo(*form, img);
    TxCodec::FillTxRecordGrid(*form, {&RecordLabels304, 6, 4, TxCodec::TxSelectorRow::None}, img);
}

// ---- Receiver

namespace {
// The 304 receiver has the Up/Down relay option only; its other relay bits stay as the image holds
// them, except Start LV and Stop LV, which it clears.
TRxControls RxControlsOf(TZorla304Frm* form)
{
    // Serial, Start LV and Stop LV have no controls (null); only Up/Down, the mode-0 timer and the
    // function code are bound.
    TRxControls c{nullptr, form->Rx_U2D2_chk, nullptr, nullptr, form->Rx_M0_ShutDownTime_cbx, form->DecodeFun_Edit1};
    c.memoAsItStands = true;
    c.gidHexDigitsOnly = true;
    return c;
}
} // namespace

void Zorla304Frm_To_RxRom(TZorla304Frm* form)
{
    using namespace RxMap;
    TEeprom93lc46 img = Zorla304RxRom;
    PackRxImage(form, RxControlsOf(form), img);
    // The first four characters of the code go in as a number. For example, "1A2B" becomes 0x1A2B,
    // which the unpack's %4.4x turns back into "1a2b".
    img[FuncCode1to4] = quint16(HexTextToInt(form->DecodeFun_Edit1->text().left(4)));
    img[FuncCode5to6] = 0; // no pushbuttons N and S
    // Relay flags sit in the high byte of the word, hence the shift by 8. Clearing Start LV and
    // Stop LV leaves the mode-0 code in the low byte alone.
    img[RelayShutdown] &= quint16(~((Relay::StartLV | Relay::StopLV) << 8));
    Zorla304RxRom = img;
}

void Zorla304RxRom_To_Frm(TZorla304Frm* form)
{
    using namespace RxMap;
    TEeprom93lc46& img = Zorla304RxRom;
    // An unknown mode-0 code becomes " 5 mins" with the relay options kept.
    const quint8 relays = High(img, RelayShutdown);
    const bool unknown = Mode0IndexOfCode(Low(img, RelayShutdown)) < 0;
    UnpackRxImage(form, RxControlsOf(form), img, RecordLabels304);
    if (unknown) {
        // The captured relay byte is kept high, with the default's mode-0 code low, and the
        // Up/Down box is set again from the kept relays.
        img[RelayShutdown] = quint16(relays << 8 | (DefaultRelayShutdown & 0xFF));
        form->Rx_U2D2_chk->setChecked(relays & Relay::UpDownNo1stOn2nd);
    }
    // Shown as four zero-padded hex digits.
    form->DecodeFun_Edit1->setText(Format(QStringLiteral("%4.4x"), {img[FuncCode1to4]}));
}

// ---- Write lists

bool z304ep_TX_to_z304Tx_ep24datas(TZorla304Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    return TxCodec::TxWriteList(image, list);
}

bool Get_ep93datas_for_z304ep_RX(TZorla304Frm*, TEeprom93lc46 image, TEp93DataList& list)
{
    return BuildRxWriteList(image, list);
}

// ---- Parameter files

bool Load_Zorla304Rom_File(TZorla304Frm* form, const QString& fileName)
{
    // A cell too large throws; any other reader failure shows the not-exist box and returns false.
    if (!Z3hIniFile.Load4file(fileName)) {
        if (Z3hIniFile.CellTooLarge)
            throw ErrorMessage(Z3hIniFile.ErrMsg); // a cell that does not fit: nothing is loaded
        AppMessageBox(QStringLiteral("This \"") + fileName + QStringLiteral("\" not exist!! "), QString());
        return false;
    }
    if (Z3hIniFile.txrx == 0) {
        // A receiver file must carry the receiver EEID, and its buffer's EEID must agree.
        if (Z3hIniFile.EEID != RxMap::EEID || Z3hIniFile.EEID != Z3hIniFile.GetEEIDof93buf())
            return false;
        const TEeprom93lc46 scratch = Z3hIniFile.Buf93;
        // The side is switched only after validation, and the image is replaced after that.
        form->TxRx_is_Change(false);
        Zorla304RxRom = scratch;
        return true;
    }
    if (Z3hIniFile.txrx == 1) {
        // A transmitter file needs a 304-family EEID matching its buffer. The unpack check then
        // runs on the scratch image, so an image that cannot be shown throws before the side or
        // the image changes.
        if (!Zorla304_IsTxEEID(Z3hIniFile.EEID) || Z3hIniFile.EEID != Z3hIniFile.GetEEIDof24buf())
            return false;
        const TEeprom24lc04 scratch = Z3hIniFile.Buf24;
        const QString problem = Zorla304TxRom_UnpackError(scratch);
        if (!problem.isEmpty())
            throw ErrorMessage(problem);
        form->TxRx_is_Change(true);
        Zorla304TxRom = scratch;
        return true;
    }
    // Any other txrx value is refused.
    return false;
}

bool Save_Zorla304Rom_File(TZorla304Frm*, const QString& fileName, QString* error)
{
    // Zorla304_IsTxFlag picks which of the two images is written.
    return SaveSideParamFile(fileName, Model, Zorla304_IsTxFlag, Zorla304TxRom, Zorla304RxRom, error);
}

void ResetZ304CommFunit()
{
    ResetCodecState(Zorla304Frm, Zorla304_IsTxFlag, Zorla304TxRom, Zorla304RxRom);
}
