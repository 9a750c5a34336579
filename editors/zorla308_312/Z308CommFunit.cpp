#include "editors/zorla308_312/Z308CommFunit.h"

#include "device/AnsiCodec.h"
#include "device/ApiUSB.h"
#include "device/BinTabUnit1.h"
#include "device/CommFunit.h"
#include "device/CommFunitBoard.h"
#include "device/CommFunitMsg.h"
#include "device/CommOptionUnit.h"
#include "device/Errors.h"
#include "device/Format.h"
#include "device/IniFile.h"
#include "device/TZ3hFileLibsUnit.h"
#include "device/PromptService.h"
#include "device/RF_dBm_Lib1.h"
#include "device/TTxMode1ShutdwonTimeUnit.h"
#include "device/gnugettext_Packages.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "shell/controls/MyRadioGroup.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

TEeprom24lc04 Zorla308TxRom{};
TEeprom93lc46 Zorla308RxRom{};
TZorla308Frm* Zorla308Frm = nullptr;
bool Zorla308_IsTxFlag = true;

namespace {

constexpr int Model = Zorla308_ModelCode;
const QString TxSection = QStringLiteral("e_rom_308tx");
const QString RxSection = QStringLiteral("e_rom_308rx");

QString Hex2(quint8 b) { return Format(QStringLiteral("%2.2x"), {b}); }

void SetBit(quint8& b, quint8 mask, bool on) { b = on ? quint8(b | mask) : quint8(b & ~mask); }

// Step value of a selector step box (I, II, I+II; None or no selection 0).
quint8 StepValue(const TNumberComboBox* box) { return TZorla308Frm::Get_SW_StepValue_By_StepIdx(box->currentIndex()); }

// The mode-0 safety-wake times of list items 0 to 5.
constexpr int Mode0Seconds[] = {5, 10, 15, 20, 25, 30};
constexpr int Mode0CustomIndex = 6;

} // namespace

bool Set_Zorla308_StatusText(const QStringList& texts)
{
    return Zorla308Frm && Zorla308Frm->SetStatusTexts(texts);
}

bool Zorla308_IsSelectorFirmware(TZorla308Frm*)
{
    const QString major = ByteToBcdText(Zorla308TxRom[TxMap::FirmwareVersion]);
    const QString minor = ByteToBcdText(Zorla308TxRom[TxMap::FirmwareVersion + 1]);
    const int ma = major.toInt();
    const int mi = minor.toInt();
    return (ma >= 5 && ma <= 99) || (ma == 4 && mi >= 15);
}

void Clear_Zorla308TxRom(TZorla308Frm*) { Zorla308TxRom.fill(0); }
void Clear_Zorla308RxRom(TZorla308Frm*) { Zorla308RxRom.fill(0); }

void Set_Zorla308TxRom_Default(TZorla308Frm* form)
{
    Clear_Zorla308TxRom(form);
    Zorla308TxRom[TxMap::EEIDHigh] = Zorla308_Family;
    Zorla308TxRom[TxMap::EEIDLow] = Zorla308_Family;
    Zorla308TxRom[TxMap::ModelCode] = 0;
    Zorla308TxRom[TxMap::Band] = 4;
    Zorla308TxRom[TxMap::ChannelLimit] = quint8(TFreqPackRec::Get_Max_Ch_limitch_default(4));
    Zorla308TxRom[TxMap::Power] = TZorlaFreqRec::_Get_dBm_DefaultValue(Model, 4);
}

void Set_Zorla308RxRom_Default(TZorla308Frm* form)
{
    Clear_Zorla308RxRom(form);
    Zorla308RxRom[RxMap::GidWord] = RxMap::EEIDByte;
    Zorla308RxRom[RxMap::EEIDLowWord] = RxMap::EEIDByte;
    Zorla308RxRom[RxMap::RelayShutdown] = RxMap::DefaultRelayShutdown;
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
    if (form->Ch_Limit1->currentIndex() < 0 || form->CH_Combo->currentIndex() < 0)
        return true;
    if (Zorla308_IsTxFlag && Zorla308_IsSelectorFirmware(form)) {
        const int steps = form->SelectorSW->currentIndex(); // 1..3: two to four steps
        for (int i = 0; i < steps + 1 && steps >= 1 && i < 4; ++i)
            if (form->SW_Step[size_t(i)]->currentIndex() < 0)
                return true;
    }
    return false;
}

// ---- Transmitter pack

void Zorla308Frm_To_TxRom(TZorla308Frm* form)
{
    TEeprom24lc04 img = Zorla308TxRom; // packed into a copy: a failing pack changes nothing
    const int kindIdx = form->TypeKind_Combo->currentIndex();
    const int modeIdx = form->Mode_RGp->ItemIndex();
    const quint8 kind = quint8(kindIdx);   // no selection gives 255
    const quint8 mode = quint8(modeIdx);
    if (kind > 2)
        throw ErrorMessage(QStringLiteral("Error Message: \r\n") + Format(QStringLiteral("typekind index = %d "), {kind}));
    if (mode > 1)
        throw ErrorMessage(QStringLiteral("Error Message: \r\n") + Format(QStringLiteral("Mode index = %d "), {mode}));
    if (mode == 0 && kind == 1)
        throw ErrorMessage(QStringLiteral("Error Message: \r\n") + Format(QStringLiteral("EN13849 in Mode 1, but Mode index = %d "), {mode}));
    if (mode == 0 && kind == 2)
        throw ErrorMessage(QStringLiteral("Error Message: \r\n")
                           + Format(QStringLiteral("900MHz FHSS in Mode 1, but Mode index = %d "), {mode}));

    img[TxMap::ModelCode] = 0;
    quint8 a = img[TxMap::OptionA];
    quint8 b = img[TxMap::OptionB];
    using namespace TxMap;

    const bool straight = form->Straight_cbx->isChecked();
    const bool start7 = form->Start_SEL2->isChecked();
    const bool rech = form->Mode1_rechargeable_chk->isChecked();
    const bool wake = form->StartBtnWakup_Chk->isChecked();
    auto interlock = [&] {
        const int i = form->BtnInterlock_Cbx->currentIndex();
        SetBit(a, OptA::Interlock1to6, i == 1);
        SetBit(a, OptA::InterlockAll, i == 2);
        SetBit(b, OptB::InterlockOneAtATime, i == 3);
    };
    auto gidAndId = [&] {
        img[GID] = quint8(HexTextToInt(form->GID_Combo1->text()));
        img[ID] = BinByte(form->ID_Combo1->text());
    };
    auto radio = [&] {
        const int bandIdx = form->Band_Combo->currentIndex();
        if (bandIdx < 0 || bandIdx > 5) {
            img[Band] = 0;
            img[Power] = 0;
        } else {
            img[Band] = quint8(TZorlaFreqRec::_Get_Band_Value(Model, bandIdx));
            const int p = form->dBm_cbx->currentIndex();
            if (p < 0)
                throw RangeError(); // no power chosen
            img[Power] = TZorlaFreqRec::_Get_dBm_Value(Model, img[Band], p);
        }
        if (form->Ch_Limit1->currentIndex() < 0)
            throw ErrorMessage(QStringLiteral("Error Message: Channel limit error!!"));
        img[ChannelLimit] = CheckedByte(form->Ch_Limit1->currentIndex());
        const QString ch = Trim(form->CH_Combo->currentText());
        bool ok = false;
        const int n = ch.toInt(&ok);
        if (form->CH_Combo->currentIndex() < 0 || !ok || n < 1)
            throw ErrorMessage(QStringLiteral("Error Message: Channel error!!\r\nCH: ") + ch);
        img[Channel] = CheckedByte(n);
    };
    auto mode1Shutdown = [&] {
        if (rech) {
            img[Mode1Shutdown] = TTXMode1_ShutdownTimes::GetNoShutdownValue();
        } else if (form->Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(kind)) {
            SetBit(b, OptB::CustomMode1Time, true);
            img[Mode1Shutdown] = 2;
            form->MyShutTime_M1.SetTimes(quint8(form->Hour_M1_Edt->value()), quint8(form->Minute_M1_Edt->value()),
                                         quint8(form->Second_M1_Edt->value()));
            SetWord(img, ShutdownTime, form->MyShutTime_M1.GetW9091());
        } else {
            const bool wl = (kind == 1 || kind == 2) && wake;
            img[Mode1Shutdown] = TTXMode1_ShutdownTimes::GetValueOfIndex(kind, wl, form->Mode1_Shutdown_Cbx->currentIndex());
            SetWord(img, ShutdownTime, 0);
        }
    };

    if (kind == 0) {
        img[EEIDHigh] = Zorla308_Family;
        img[EEIDLow] = Zorla308_Family;
        gidAndId();
        SetBit(a, OptA::Mode1, mode == 1);
        SetBit(a, OptA::Start7th, start7);
        SetBit(a, OptA::POS, form->POS_Check->isChecked());
        SetBit(a, OptA::PSSR, form->PSSR_check->isChecked());
        SetBit(a, OptA::EMS, form->EMS_Check->isChecked() && mode == 1);
        SetBit(a, OptA::Straight, straight);
        interlock();
        b &= quint8(~(OptB::Wake | OptB::CustomMode1Time | OptB::Unused2 | OptB::FhssFixTable));
        SetBit(b, OptB::Rechargeable, rech && mode == 1);
        SetBit(b, OptB::MSSI, false);
        radio();
        mode1Shutdown();
        if (mode == 0) {
            img[Mode1Shutdown] = 0;
            SetWord(img, ShutdownTime, 0);
            if (form->SafeBtnWake_M0_Chk->isChecked()) {
                SetBit(b, OptB::Wake, true);
                form->MyShutTime_M0.Clear();
                const int i = form->Mode0_Shutdown_Cbx->currentIndex();
                if (i >= 0 && i < Mode0CustomIndex)
                    form->MyShutTime_M0.SetTotalSeconds(quint32(Mode0Seconds[i]));
                else if (i == Mode0CustomIndex)
                    form->MyShutTime_M0.SetTimes(quint8(form->Hour_M0_Edt->value()), quint8(form->Minute_M0_Edt->value()),
                                                 quint8(form->Second_M0_Edt->value()));
                else
                    form->MyShutTime_M0.SetTotalSeconds(5);
                SetWord(img, ShutdownTime, form->MyShutTime_M0.GetW9091());
            }
        }
    } else if (kind == 1) {
        img[EEIDHigh] = Zorla308_Family;
        img[EEIDLow] = ModelByteOfKind(Zorla308_Family, KindEN13849);
        gidAndId();
        SetBit(a, OptA::Mode1, true);
        SetBit(a, OptA::Start7th, start7);
        a &= quint8(~(OptA::POS | OptA::PSSR | OptA::EMS));
        SetBit(a, OptA::Straight, straight);
        interlock();
        SetBit(b, OptB::Wake, wake);
        SetBit(b, OptB::CustomMode1Time, false);
        SetBit(b, OptB::Rechargeable, rech);
        SetBit(b, OptB::MSSI, false);
        radio();
        mode1Shutdown();
    } else {
        img[EEIDHigh] = Zorla308_Family;
        img[EEIDLow] = ModelByteOfKind(Zorla308_Family, KindFhss);
        SetBit(a, OptA::Start7th, start7);
        a &= quint8(~(OptA::POS | OptA::PSSR | OptA::EMS));
        SetBit(a, OptA::Straight, straight);
        interlock();
        SetBit(b, OptB::Wake, wake);
        b &= quint8(~(OptB::CustomMode1Time | OptB::Unused2));
        SetBit(b, OptB::Rechargeable, rech);
        SetBit(b, OptB::MSSI, false);
        const int option = form->Frequency_Options_cbb->currentIndex();
        SetBit(a, OptA::Mode1, option == 0 || option == 1);
        SetBit(b, OptB::FhssFixTable, option == 1);
        img[Band] = BandFhss;
        img[ChannelLimit] = quint8(HexTextToInt(form->IDH_Edt->text()));
        img[GID] = quint8(HexTextToInt(form->IDM_Edt->text()));
        img[ID] = quint8(HexTextToInt(form->IDL_Edt->text()));
        img[Channel] = CheckedByte(form->FHSS_Table_cbb->currentIndex() + 1);
        img[Power] = TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(form->FHSS_dbm_cbb->currentIndex());
        mode1Shutdown();
    }

    // Selector.
    img[Selector] = 0;
    img[Steps12] = 0;
    img[Steps34] = 0;
    img[SelectorStatus] = 0;
    const int sel = form->SelectorSW->currentIndex();
    if (sel <= 0) {
        SetBit(b, OptB::SSI, false);
    } else {
        SetBit(b, OptB::SSI, form->SelectorSW_SafePb_Chk->isChecked());
        img[Selector] = quint8(sel);
        img[Steps12] = quint8(StepValue(form->SW_Step[0]) << 4 | StepValue(form->SW_Step[1]));
        if (sel == 2)
            img[Steps34] = quint8(StepValue(form->SW_Step[2]) << 4);
        else if (sel == 3)
            img[Steps34] = quint8(StepValue(form->SW_Step[2]) << 4 | StepValue(form->SW_Step[3]));
    }
    img[OptionA] = a;
    img[OptionB] = b;

    // Repair dates are hidden: a date that does not convert (an erased board's FF bytes) stays as
    // the image holds it.
    for (int n = 1; n <= RepairDateCount; ++n) {
        std::array<quint8, 4> date{};
        try {
            Set_YyyyMmDd_to_MmDdYyyy(form->SDate[size_t(n - 1)]->text(), date, 0);
        } catch (const ErrorMessage&) {
            continue;
        }
        std::copy(date.begin(), date.end(), img.begin() + RepairDateAddress(n));
    }

    TAnsiByteArray memo{};
    TextToByteArray(form->Customer_Memo->text(), memo);
    std::copy_n(memo.begin(), MemoLength, img.begin() + TxMap::Memo);

    Zorla308TxRom = img;
}

// ---- Transmitter unpack

QString Zorla308TxRom_UnpackError(const TEeprom24lc04& image)
{
    const quint8 low = image[TxMap::EEIDLow];
    const bool known = image[TxMap::EEIDHigh] == Zorla308_Family && TxMap::TypeKindOfModelByte(low) >= 0
        && (low & 0x0F) == Zorla308_Family;
    if (known && TxMap::TypeKindOfModelByte(low) == TxMap::KindFhss && image[TxMap::Channel] > 64)
        return Format(QStringLiteral("Error Message: FHSS table/channel %d out of range (1..64)"), {image[TxMap::Channel]});
    return QString();
}

void Zorla308TxRom_To_Frm(TZorla308Frm* form)
{
    using namespace TxMap;
    const QString problem = Zorla308TxRom_UnpackError(Zorla308TxRom);
    if (!problem.isEmpty())
        throw ErrorMessage(problem); // before anything changes
    TEeprom24lc04& img = Zorla308TxRom;

    // 1. Serial number and manufacturing date.
    form->SN_MEdit1->setText(Format(QStringLiteral("%2.2x%2.2x%2.2x%2.2x"), {img[0], img[1], img[2], img[3]}));
    form->MfgDate_MEdit1->setText(YmdTextOfBytes(img, MfgDate));

    // 2. Device type.
    const quint8 low = img[EEIDLow];
    if (img[EEIDHigh] == Zorla308_Family && (low == 0x08 || low == 0xA8 || low == 0xB8)) {
        form->SetEEID_MEdit(Eeid(img));
    } else {
        const quint16 old = Eeid(img);
        img[EEIDHigh] = Zorla308_Family;
        img[EEIDLow] = Zorla308_Family;
        form->SetEEID_MEdit(0x0808);
        ShowErrMsg(QString(), QStringLiteral("Error Message: eeprom id error \r\n") + Format(QStringLiteral("EEID = %4.4x"), {old}), 999);
    }

    // 3. Type kind and mode.
    const int kind = TypeKindOfModelByte(img[EEIDLow]);
    form->TypeKind_Combo->setCurrentIndex(kind);
    form->Mode_RGp->SetItemIndex(kind == 0 ? (img[OptionA] & OptA::Mode1) : 1);
    form->TypeKind_Change(kind);
    if (form->TypeKind_Combo->currentIndex() != kind)
        throw ErrorMessage(QStringLiteral("Error Message: \r\n")
                           + Format(QStringLiteral("TypeKind %d<>%d "), {form->TypeKind_Combo->currentIndex(), kind}));

    // 4. Group ID and ID.
    if (kind == 0 || kind == 1) {
        if (img[GID] == 0xFE)
            img[GID] = 0;
        form->GID_Combo1->setText(ByteToHex(img[GID]));
        form->ID_Combo1->setText(ByteToBinText(img[ID]));
    }
    // 5, 6. Mode and the kind-0 options.
    if (kind == 0) {
        form->Mode_RGp->SetItemIndex(img[OptionA] & OptA::Mode1);
        form->POS_Check->setChecked(img[OptionA] & OptA::POS);
        form->PSSR_check->setChecked(img[OptionA] & OptA::PSSR);
        form->EMS_Check->setChecked(img[OptionA] & OptA::EMS);
    } else {
        if (kind == 1 && !(img[OptionA] & OptA::Mode1))
            ShowErrMsg(QStringLiteral("EN13849"), QStringLiteral("Error Message: EN13849  mode = 0 "), 999);
        const struct {
            quint8 bit;
            const char* text;
        } flags[] = {{OptA::POS, "Error Message: POS = true "},
                     {OptA::PSSR, "Error Message: PSSR = true "},
                     {OptA::EMS, "Error Message: EMS = true "}};
        for (const auto& f : flags) {
            if (img[OptionA] & f.bit) {
                ShowErrMsg(QString(), QString::fromLatin1(f.text), 999);
                img[OptionA] &= quint8(~f.bit);
            }
        }
        form->POS_Check->setChecked(false);
        form->PSSR_check->setChecked(false);
        form->EMS_Check->setChecked(false);
    }
    const int mode = form->Mode();

    // 7. Radio settings.
    if (kind == 0 || kind == 1) {
        int idx = TZorlaFreqRec::_Get_Band_Index(Model, img[Band]);
        if (idx < 0) {
            ShowErrMsg(QStringLiteral("Zorla 308 readback data..."),
                       Format(QStringLiteral("Error Message: Invalid band %s (0x%2.2x)... "),
                              {TFreqPackRec::GetFreqBandName(img[Band]), img[Band]})
                           + QStringLiteral("\r\n") + QStringLiteral("Fix to default band 433MHz..."),
                       999);
            img[Band] = 4;
            form->Band_Combo->setCurrentIndex(TZorlaFreqRec::_Get_Band_Index(Model, 4));
            form->Band_Combo->SetBoxColor(clMaroon);
        } else {
            form->Band_Combo->setCurrentIndex(idx);
            form->Band_Combo->SetBoxColor(clWhite);
        }
        QStringList power;
        ZorlaFreq._Get_dbm_Names(Model, img[Band], power);
        form->dBm_cbx->clear();
        form->dBm_cbx->addItems(power);
        form->dBm_cbx->setCurrentIndex(TZorlaFreqRec::_Get_dBm_Index(Model, img[Band], img[Power]));
        const int code = TZorlaFreqRec::_Get_Band_Value(Model, form->Band_Combo->currentIndex());
        form->Band_CH_Lab->setText(code >= 1 && code <= 9 ? Format(QStringLiteral("CH.%d"), {code}) : QString());
        form->Band_CH_Lab->setToolTip(TZorlaFreqRec::_Get_Band_Name(code));
        QStringList limits;
        TFreqPackRec::GetFreqChNames(limits, 68, MsgText[43]);
        form->Ch_Limit1->clear();
        form->Ch_Limit1->addItems(limits);
        QStringList channels;
        for (int i = 0; i < form->CH_Combo->count(); ++i)
            channels << form->CH_Combo->itemText(i);
        const int count = img[ChannelLimit] == 0 || img[ChannelLimit] > 68 ? 68 : img[ChannelLimit];
        TFreqPackRec::GetFreqChNames(img[Band], channels, count, QString(), false);
        form->CH_Combo->clear();
        form->CH_Combo->addItems(channels);
        form->Ch_Limit1->setCurrentIndex(img[ChannelLimit] < form->Ch_Limit1->count() ? img[ChannelLimit] : -1);
        const int ch = form->CH_Combo->findText(Format(QStringLiteral("%0.2d"), {img[Channel]}));
        form->CH_Combo->setCurrentIndex(ch >= 0 ? ch : (form->CH_Combo->count() > 0 ? 0 : -1));
    } else {
        // 8. Frequency hopping.
        const quint8 a = img[OptionA], b = img[OptionB];
        const int option = !(a & OptA::Mode1) ? 2 : (b & OptB::FhssFixTable) ? 1 : 0;
        form->Frequency_Options_cbb->setCurrentIndex(option);
        const int table = img[Channel] == 0 ? 0 : img[Channel] - 1;
        form->SetFHSS_Table_cbb_Items(quint8(option), quint8(table));
        img[Band] = BandFhss;
        form->IDH_Edt->setText(ByteToHex(img[ChannelLimit]));
        form->IDM_Edt->setText(ByteToHex(img[GID]));
        form->IDL_Edt->setText(ByteToHex(img[ID]));
        form->FHSS_dbm_cbb->setCurrentIndex(TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(img[Power]));
    }

    // 9. Mode-1 list.
    const bool wakeFlag = (kind == 1 || kind == 2) && (img[OptionB] & OptB::Wake);
    {
        QStringList items;
        TxMode1ShutdownTimes.GetItems(kind, wakeFlag, items);
        form->Mode1_Shutdown_Cbx->clear();
        form->Mode1_Shutdown_Cbx->addItems(items);
        const int i = TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wakeFlag, img[Mode1Shutdown]);
        form->Mode1_Shutdown_Cbx->setCurrentIndex(i < items.size() ? i : -1);
        form->Mode1_Shutdown_Cbx->SetBoxColor(form->Mode1_Shutdown_Cbx->currentIndex() >= 0 ? clWhite : clMaroon);
    }

    // 10. Kind 0: mode-0 safety wake.
    if (kind == 0) {
        if (mode == 1) {
            form->Pnl_M0_Safety->hide();
            form->SafeBtnWake_M0_Chk->setEnabled(false);
            form->SafeBtnWake_M0_Chk->setChecked(false);
        } else if (TZorla308Frm::SafetyWakeFirmware()) {
            form->SafeBtnWake_M0_Chk->setChecked(img[OptionB] & OptB::Wake);
            form->MyShutTime_M0.Clear();
            if (form->SafeBtnWake_M0_Chk->isChecked()) {
                form->MyShutTime_M0.SetDatas(Word(img, ShutdownTime));
                const quint32 v = form->MyShutTime_M0.FValue;
                const int* hit = std::find(std::begin(Mode0Seconds), std::end(Mode0Seconds), int(v));
                form->Mode0_Shutdown_Cbx->setCurrentIndex(hit != std::end(Mode0Seconds) ? int(hit - std::begin(Mode0Seconds))
                                                                                         : Mode0CustomIndex);
                form->ShutTimeM0_Pnl->SetTime(int(form->MyShutTime_M0.GetHours()), int(form->MyShutTime_M0.GetMinutes()),
                                              int(form->MyShutTime_M0.GetSeconds()));
            }
        } else {
            form->Pnl_M0_Safety->hide();
            form->SafeBtnWake_M0_Chk->setEnabled(false);
            form->SafeBtnWake_M0_Chk->setChecked(false);
        }
        form->Check_MyShutTime_M0();
    }

    // 11. Options of every kind.
    form->Set_Start_Activate_method(img[OptionA] & OptA::Start7th ? 2 : 1);
    form->Straight_cbx->setChecked(img[OptionA] & OptA::Straight);
    {
        const bool all = img[OptionA] & OptA::InterlockAll, only = img[OptionA] & OptA::Interlock1to6;
        int i = all && !only ? 2 : only && !all ? 1 : 0;
        if (i == 0 && (img[OptionB] & OptB::InterlockOneAtATime))
            i = 3;
        form->BtnInterlock_Cbx->setCurrentIndex(i);
    }
    form->StartBtnWakup_Chk->setChecked((kind == 1 || kind == 2) && mode == 1 && (img[OptionB] & OptB::Wake));
    form->Mode1_rechargeable_chk->setChecked(mode == 1 && (img[OptionB] & OptB::Rechargeable));

    // 12. Selector.
    if (Zorla308_IsSelectorFirmware(form)) {
        form->Selector_Gpx->show();
        const quint8 s = img[Selector];
        if (s >= 1 && s <= 3) {
            form->SelectorSW->setCurrentIndex(s);
            form->Set_SelectorSW_Status(s);
            form->Set_SW_Step_ItemIndex(1, img[Steps12] >> 4);
            form->Set_SW_Step_ItemIndex(2, img[Steps12] & 0x0F);
            if (s >= 2)
                form->Set_SW_Step_ItemIndex(3, img[Steps34] >> 4);
            if (s == 3)
                form->Set_SW_Step_ItemIndex(4, img[Steps34] & 0x0F);
            form->SelectorSW_SafePb_Chk->show();
            form->SelectorSW_SafePb_Chk->setChecked(img[OptionB] & OptB::SSI);
        } else {
            form->SelectorSW->setCurrentIndex(0);
            form->Set_SelectorSW_Status(0);
            form->SelectorSW_SafePb_Chk->setChecked(false);
            form->SelectorSW_SafePb_Chk->hide();
        }
    } else {
        form->Selector_Gpx->hide();
        form->SelectorSW->setCurrentIndex(0);
        form->Set_SelectorSW_Status(0);
        form->SelectorSW_SafePb_Chk->setChecked(false);
        form->SelectorSW_SafePb_Chk->hide();
    }

    // 13. The two mode-1 options exclude each other.
    {
        const bool rech = form->Mode1_rechargeable_chk->isChecked();
        const bool wake = form->StartBtnWakup_Chk->isChecked();
        form->Mode1_rechargeable_chk->setVisible(mode == 1 && !wake);
        form->Mode1_rechargeable_chk->setEnabled(mode == 1 && !wake);
        form->StartBtnWakup_Chk->setVisible(mode == 1 && (kind == 1 || kind == 2) && !rech);
        form->StartBtnWakup_Chk->setEnabled(mode == 1 && (kind == 1 || kind == 2) && !rech);
    }

    // 14. Custom mode-1 time.
    if ((img[OptionB] & OptB::CustomMode1Time) && mode == 1) {
        form->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(kind));
        form->Mode1_Shutdown_Cbx->SetBoxColor(clWhite);
        form->MyShutTime_M1.SetDatas(Word(img, ShutdownTime));
        form->ShutTimePnl->SetTime(int(form->MyShutTime_M1.GetHours()), int(form->MyShutTime_M1.GetMinutes()),
                                   int(form->MyShutTime_M1.GetSeconds()));
    }
    form->Check_MyShutTime_M1();

    // 15. Repair dates and memo.
    for (int n = 1; n <= RepairDateCount; ++n)
        form->SDate[size_t(n - 1)]->setText(YmdTextOfBytes(img, RepairDateAddress(n)));
    form->Customer_Memo->setText(BytesToAnsiText(img, TxMap::Memo, MemoLength));

    // 16. Record area.
    const auto& L = RecordLabels308;
    GridAssign(ReportGrid, form->advsg1);
    GridClear(ReportGrid);
    const int head = GridAddRow(ReportGrid, L[1], L[0]);
    GridSetBoldRow(ReportGrid, head - 1, L[1], L[0], clLime);
    GridAddRow(ReportGrid, L[2],
               MinutesToText(PoweredMinutesOf(img)) + QStringLiteral("  ") + QString::number(img[PoweredSeconds]) + MsgText[83]);
    GridAddRow(ReportGrid, L[3], WordToDecText(img[PowerInputTimes + 1], img[PowerInputTimes]));
    GridAddRow(ReportGrid, L[6], WordToDecText(img[PowerInsufficiencyTimes + 1], img[PowerInsufficiencyTimes]));
    {
        static const char* const status[] = {"None", "I", "II", "I+II"};
        const quint8 s = img[SelectorStatus];
        GridAddRow(ReportGrid, L[56], s <= 3 ? QString::fromLatin1(status[s]) : QStringLiteral("--"));
    }
    GridAddRow(ReportGrid, L[8], Hex2(img[PrevGID]));
    GridAddRow(ReportGrid, L[9], ByteToBinText(img[PrevID]));
    GridAddRow(ReportGrid, L[10], WordToDecText(img[IDChangeTimes + 1], img[IDChangeTimes]));
    GridAddRow(ReportGrid, QStringLiteral("F/W version"),
               Format(QStringLiteral("V %2.2x.%2.2x"), {img[FirmwareVersion], img[FirmwareVersion + 1]}));
    GridAddRow(ReportGrid, Translate(QStringLiteral("Maximum operating temperature record")),
               TemperatureText(img[MaxTemperature + 1], img[MaxTemperature]));
    GridAddRow(ReportGrid, Translate(QStringLiteral("Minimum operating temperature record")),
               TemperatureText(img[MinTemperature + 1], img[MinTemperature]));
    GridAddEmptyRow(ReportGrid);
    GridAddBoldRow(ReportGrid, L[21], L[0], clRed);
    for (int i = 0; i < PressingTimesCount; ++i) {
        const int a = PressingTimesAddress(i);
        GridAddRow(ReportGrid, L[22 + i], WordToDecText(img[a + 1], img[a]));
    }
    GridAddEmptyRow(ReportGrid);
    GridAddBoldRow(ReportGrid, L[41], L[0], clPurple);
    for (int i = 0; i < LockTimesCount; ++i) {
        const int a = LockTimesAddress(i);
        GridAddRow(ReportGrid, L[42 + i], WordToDecText(img[a + 1], img[a]));
    }
    GridAddEmptyRow(ReportGrid);
    GridFocusCell(ReportGrid, 1, 2);
    GridRelease(ReportGrid);
}

// ---- Receiver

void Zorla308Frm_To_RxRom(TZorla308Frm* form)
{
    using namespace RxMap;
    TEeprom93lc46 img = Zorla308RxRom;
    img[GidWord] = quint16((HexTextToInt(form->GID_Combo1->text()) & 0xFF) << 8 | EEIDByte);
    img[EEIDLowWord] = quint16(High(img, EEIDLowWord) << 8 | EEIDByte);
    const QString code = form->DecodeFun_Edit1->text();
    img[FuncCode1to4] = quint16(HexTextToInt(code.mid(0, 4)));
    img[FuncCode5to6] = quint16((HexTextToInt(code.mid(4, 2)) & 0xFF) << 8);
    quint8 relay = High(img, RelayShutdown);
    SetBit(relay, Relay::NorthSouthExchange, form->Rx_SN_cbx->isChecked());
    SetBit(relay, Relay::UpDownNo1stOn2nd, form->Rx_U2D2_cbx->isChecked());
    SetBit(relay, Relay::StartLV, form->Rx_StartLV_cbx->isChecked());
    SetBit(relay, Relay::StopLV, form->Rx_StopLV_cbx->isChecked());
    img[RelayShutdown] = quint16(relay << 8 | Mode0CodeOfIndex(form->Rx_M0_ShutDownTime_cbx->currentIndex()));
    for (int n = 1; n <= RepairDateCount; ++n) {
        quint16 year = 0, monthDay = 0;
        try {
            SetYMD(form->SDate[size_t(n - 1)]->text(), year, monthDay);
        } catch (const ErrorMessage&) {
            continue; // hidden field: left as the image holds it
        }
        img[RepairDateWord(n)] = monthDay;
        img[RepairDateWord(n) + 1] = year;
    }
    TAnsiWordArray memo{};
    TextToWordArray(form->Customer_Memo->text(), memo);
    std::copy_n(memo.begin(), MemoWords, img.begin() + Memo);
    Zorla308RxRom = img;
}

void Zorla308RxRom_To_Frm(TZorla308Frm* form)
{
    using namespace RxMap;
    TEeprom93lc46& img = Zorla308RxRom;
    form->SN_MEdit1->setText(Format(QStringLiteral("%4.4x%4.4x"), {img[Serial], img[Serial + 1]}));
    form->MfgDate_MEdit1->setText(YmdTextOfWords(img[MfgYear], img[MfgMonthDay], u'/'));
    form->GID_Combo1->setText(ByteToHex(High(img, GidWord)));
    form->EE_MEdit1->setText(QStringLiteral("AA"));
    form->EE_MEdit2->setText(QStringLiteral("AA"));
    for (int n = 1; n <= RepairDateCount; ++n)
        form->SDate[size_t(n - 1)]->setText(YmdTextOfWords(img[RepairDateWord(n) + 1], img[RepairDateWord(n)], u'/'));
    form->DecodeFun_Edit1->setText(Format(QStringLiteral("%4.4x%2.2x"), {img[FuncCode1to4], High(img, FuncCode5to6)}));
    int i = Mode0IndexOfCode(Low(img, RelayShutdown));
    if (i < 0) {
        img[RelayShutdown] = DefaultRelayShutdown;
        i = Mode0DefaultIndex;
    }
    form->Rx_M0_ShutDownTime_cbx->setCurrentIndex(i);
    const quint8 relay = High(img, RelayShutdown);
    form->Rx_SN_cbx->setChecked(relay & Relay::NorthSouthExchange);
    form->Rx_U2D2_cbx->setChecked(relay & Relay::UpDownNo1stOn2nd);
    form->Rx_StartLV_cbx->setChecked(relay & Relay::StartLV);
    form->Rx_StopLV_cbx->setChecked(relay & Relay::StopLV);
    QString memo;
    for (int w = 0; w < MemoWords; ++w)
        memo += WordToAnsiChars(img[Memo + w]);
    const int nul = int(memo.indexOf(QChar(0)));
    form->Customer_Memo->setText(nul >= 0 ? memo.left(nul) : memo);

    const auto& L = RecordLabels308;
    auto dec = [&](int w) { return QString::number(img[w]); };
    GridAssign(ReportGrid, form->advsg1);
    GridClear(ReportGrid);
    const int head = GridAddRow(ReportGrid, L[1], L[0]);
    GridSetBoldRow(ReportGrid, head - 1, L[1], L[0], clLime);
    GridAddRow(ReportGrid, L[2],
               MinutesToText(PoweredMinutesOf(img)) + QStringLiteral("  ") + QString::number(Low(img, PoweredTime + 1)) + MsgText[83]);
    GridAddRow(ReportGrid, L[3], dec(PowerInputTimes));
    GridAddRow(ReportGrid, L[5], dec(DipSwitchAdjustTimes));
    GridAddRow(ReportGrid, L[8], Hex2(High(img, PrevGidIdWord)));
    GridAddRow(ReportGrid, L[9], ByteToBinText(Low(img, PrevGidIdWord)));
    GridAddEmptyRow(ReportGrid);
    GridAddBoldRow(ReportGrid, L[11], L[0], clRed);
    GridAddRow(ReportGrid, L[14], dec(TxCodeErrorTimes));
    GridAddRow(ReportGrid, L[15], dec(AbnormalSQTimes));
    GridAddRow(ReportGrid, L[16], dec(PowerInsufficiencyTimes));
    GridAddEmptyRow(ReportGrid);
    GridFocusCell(ReportGrid, 1, 2);
    GridRelease(ReportGrid);
}

// ---- Write lists

bool z308ep_TX_to_z308Tx_ep24datas(TZorla308Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    using namespace TxMap;
    list.Clear();
    list.Append(EEIDHigh, image[EEIDHigh]);
    if (LastGID == image[GID]) {
        list.Append(PrevGID, image[PrevGID]);
    } else {
        list.Append(PrevGID, LastGID);
        LastGID = image[GID];
    }
    if (LastID == image[ID]) {
        list.Append(PrevID, image[PrevID]);
    } else {
        list.Append(PrevID, LastID);
        LastID = image[ID];
        IncIDChangeCount();
    }
    list.Append(EEIDLow, image[EEIDLow]);
    list.Append(IDChangeTimes, quint8(IDChangeCount >> 8));
    list.Append(IDChangeTimes + 1, quint8(IDChangeCount & 0xFF));
    for (int a = Settings; a < Settings + SettingsLength; ++a)
        list.Append(quint16(a), image[a]);
    for (int a = TxMap::Memo; a < TxMap::Memo + MemoLength; ++a)
        list.Append(quint16(a), image[a]);
    return list.GetCount() > 0;
}

bool Get_ep93datas_for_z308ep_RX(TZorla308Frm*, TEeprom93lc46 image, TEp93DataList& list)
{
    using namespace RxMap;
    list.Clear();
    list.Append(GidWord, image[GidWord]);
    if (High(image, GidWord) == LastGID) {
        list.Append(PrevGidIdWord, image[PrevGidIdWord]);
    } else {
        list.Append(PrevGidIdWord, quint16(LastGID << 8 | Low(image, PrevGidIdWord)));
        LastGID = High(image, GidWord);
    }
    for (int w = EEIDLowWord; w <= RelayShutdown; ++w)
        list.Append(quint16(w), image[w]);
    for (int w = Memo; w < Memo + MemoWords; ++w)
        list.Append(quint16(w), image[w]);
    return list.GetCount() > 0;
}

// ---- Parameter files

bool Load_Zorla308Rom_File(TZorla308Frm* form, const QString& fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        AppMessageBox(QStringLiteral("This \"") + fileName + QStringLiteral("\" not exist!! "), QString());
        return false;
    }
    IniFile ini;
    if (!ini.LoadFromFile(fileName))
        return false;
    const QString comm = QString::fromLatin1(ParamFileCommSection);
    const QString mType = Trim(ini.ReadString(comm, QStringLiteral("mType"), QString()));
    if (mType != QLatin1String("Zorla308TX") && mType != QLatin1String("Zorla308RX"))
        return false;
    const bool txrx = ini.ReadInteger(comm, QStringLiteral("txrx"), 1) != 0;
    // The whole file is read into a scratch image; only a valid file changes the side and image.
    QString error;
    if (txrx) {
        const int hi = HexTextToInt(Trim(ini.ReadString(TxSection, QStringLiteral("0x009"), QStringLiteral("00")))) & 0xFF;
        const int lo = HexTextToInt(Trim(ini.ReadString(TxSection, QStringLiteral("0x00D"), QStringLiteral("00")))) & 0xFF;
        if (hi != 0x08 || (lo != 0x08 && lo != 0xA8 && lo != 0xB8))
            return false;
        TEeprom24lc04 scratch{};
        if (!ReadParamCells(ini, TxSection, scratch, &error))
            throw ErrorMessage(error);
        error = Zorla308TxRom_UnpackError(scratch);
        if (!error.isEmpty())
            throw ErrorMessage(error);
        form->TxRx_is_Change(true);
        Zorla308TxRom = scratch;
    } else {
        auto aa = [&](const char* key) {
            return Trim(ini.ReadString(RxSection, QString::fromLatin1(key), QStringLiteral("0000"))).mid(2, 2) == QLatin1String("AA");
        };
        if (!aa("0x004") || !aa("0x006"))
            return false;
        TEeprom93lc46 scratch{};
        if (!ReadParamCells(ini, RxSection, scratch, &error))
            throw ErrorMessage(error);
        form->TxRx_is_Change(false);
        Zorla308RxRom = scratch;
    }
    return true;
}

bool Save_Zorla308Rom_File(TZorla308Frm*, const QString& fileName, QString* error)
{
    return Zorla308_IsTxFlag ? SaveParamFile(fileName, Model, true, Zorla308TxRom, error)
                             : SaveParamFile(fileName, Model, false, Zorla308RxRom, error);
}

void ResetZ308CommFunit()
{
    Zorla308TxRom.fill(0);
    Zorla308RxRom.fill(0);
    Zorla308Frm = nullptr;
    Zorla308_IsTxFlag = true;
}
