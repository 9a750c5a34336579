// The rules every transmitter codec shares, one routine a rule, kept in one unit so that two models'
// unpacks cannot drift apart; the record grid is in TxRecordGrid.

#include "editors/common/TxCodec.h"

#include "device/text/AnsiCodec.h"
#include "device/link/ApiUSB.h"
#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/TxFamilyEditorFrame.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxOptionAreas.h"
#include "editors/common/TxRecordGrid.h"

#include <algorithm>
#include <vector>

namespace TxCodec {

using namespace TxMap;

namespace {

// Every form error starts with the same header line.
ErrorMessage FormError(const QString& text) { return ErrorMessage(QStringLiteral("Error Message: \r\n") + text); }

// The index of a list the pack needs; throws when it has no selection.
int Chosen(const QComboBox* box, const char* name)
{
    // No selection (-1) throws, naming the list, such as "RF power".
    if (box->currentIndex() < 0)
        throw FormError(TModelEditorFrm::NotInListText(QString::fromLatin1(name)));
    return box->currentIndex();
}

quint8 StepValue(const TNumberComboBox* box) { return TTxOptionAreas::Get_SW_StepValue_By_StepIdx(box->currentIndex()); }

// The mode-0 safety-wake times of list items 0 to 5.
constexpr int Mode0Seconds[] = {5, 10, 15, 20, 25, 30};
// The list entry that follows the six fixed times is the custom time.
constexpr int Mode0CustomIndex = 6;

} // namespace

void SetDefaultBand(TEeprom24lc04& img, int model, quint8 band)
{
    // Band, channel limit and power are set together, so the limit and power are that band's
    // defaults for the model.
    img[Band] = band;
    img[ChannelLimit] = quint8(TFreqPackRec::Get_Max_Ch_limitch_default(band));
    img[Power] = TZorlaFreqRec::_Get_dBm_DefaultValue(model, band);
}

void SetTxDefault(TEeprom24lc04& img, quint8 family, quint8 modelByte, int model)
{
    // The whole image is zeroed before the device type is set; band value 4 is also the fallback
    // UnpackBand uses.
    img.fill(0);
    img[EEIDHigh] = family;
    img[EEIDLow] = modelByte;
    img[ModelCode] = 0;
    SetDefaultBand(img, model, 4);
}

// ---- Packing

TKindAndMode CheckedKindAndMode(const TModelEditorFrm& f)
{
    // The indexes are cast to quint8, so no selection (-1) becomes 255 and fails the range checks
    // below.
    const quint8 kind = quint8(f.TypeKind_Combo->currentIndex());
    const quint8 mode = quint8(f.Mode_RGp->ItemIndex());
    if (kind > 2)
        throw FormError(Format(QStringLiteral("typekind index = %d "), {kind}));
    if (mode > 1)
        throw FormError(Format(QStringLiteral("Mode index = %d "), {mode}));
    // Kinds 1 and 2 need mode index 1; mode index 0 with either throws.
    if (mode == 0 && kind == 1)
        throw FormError(Format(QStringLiteral("EN13849 in Mode 1, but Mode index = %d "), {mode}));
    if (mode == 0 && kind == 2)
        throw FormError(Format(QStringLiteral("900MHz FHSS in Mode 1, but Mode index = %d "), {mode}));
    return {kind, mode};
}

void PackGidAndId(const TModelEditorFrm& f, TEeprom24lc04& img, bool hexDigitsOnly)
{
    // Both texts pass through HexDigitsOnly first; the ID is parsed as binary text, the GID as
    // hex.
    if (hexDigitsOnly) {
        img[GID] = quint8(HexTextToInt(HexDigitsOnly(f.GID_Combo1->text())));
        img[ID] = quint8(BinTextToInt(HexDigitsOnly(f.ID_Combo1->text())));
        return;
    }
    img[GID] = quint8(HexTextToInt(f.GID_Combo1->text()));
    img[ID] = BinByte(f.ID_Combo1->text());
}

void PackInterlock(const TTxOptionAreas& o, quint8& a, quint8& b)
{
    // List index 1 sets Interlock1to6, 2 InterlockAll, 3 the option-B one-at-a-time bit, and 0
    // none. Each call clears the other bits, so at most one is set, as UnpackStartAndInterlock
    // expects.
    const int i = o.BtnInterlock_Cbx->currentIndex();
    SetBit(a, OptA::Interlock1to6, i == 1);
    SetBit(a, OptA::InterlockAll, i == 2);
    SetBit(b, OptB::InterlockOneAtATime, i == 3);
}

void PackBand(const TModelEditorFrm& f, int model, TEeprom24lc04& img)
{
    // A display-only box that shows a board value its list does not hold keeps that value (with
    // the band, the power of a band the model does not list).
    if (!f.Band_Combo->HoldsBoardValue()) {
        // A band index outside 0 to 5 zeroes band and power; otherwise the model's band value is
        // stored and the power comes from the RF power list, which throws with no selection.
        const int bandIdx = f.Band_Combo->currentIndex();
        if (bandIdx < 0 || bandIdx > 5) {
            img[Band] = 0;
            img[Power] = 0;
        } else {
            img[Band] = quint8(TZorlaFreqRec::_Get_Band_Value(model, bandIdx));
            img[Power] = TZorlaFreqRec::_Get_dBm_Value(model, img[Band], Chosen(f.dBm_cbx, "RF power"));
        }
    }
    if (!f.Ch_Limit1->HoldsBoardValue()) {
        // The channel-limit list index itself is stored as the byte.
        if (f.Ch_Limit1->currentIndex() < 0)
            throw ErrorMessage(QStringLiteral("Error Message: Channel limit error!!"));
        img[ChannelLimit] = CheckedByte(f.Ch_Limit1->currentIndex());
    }
    const QString ch = Trim(f.CH_Combo->currentText());
    bool ok = false;
    const int n = ch.toInt(&ok);
    // The channel text must be a selected positive integer: "07" stores 7, while "" or "0" throws
    // with the text shown.
    if (f.CH_Combo->currentIndex() < 0 || !ok || n < 1)
        throw ErrorMessage(QStringLiteral("Error Message: Channel error!!\r\nCH: ") + ch);
    img[Channel] = CheckedByte(n);
}

void PackFhss(const TModelEditorFrm& f, TEeprom24lc04& img, quint8& a, quint8& b)
{
    // Option 0 sets Mode1, option 1 sets Mode1 and the fixed-table bit, and option 2 clears both;
    // UnpackFhss reads them back the same way.
    const int option = f.Frequency_Options_cbb->currentIndex();
    SetBit(a, OptA::Mode1, option == 0 || option == 1);
    SetBit(b, OptB::FhssFixTable, option == 1);
    img[Band] = BandFhss;
    // In FHSS, the channel-limit, GID and ID bytes carry the three ID edits as hex.
    img[ChannelLimit] = quint8(HexTextToInt(f.IDH_Edt->text()));
    img[GID] = quint8(HexTextToInt(f.IDM_Edt->text()));
    img[ID] = quint8(HexTextToInt(f.IDL_Edt->text()));
    // The table is stored one-based: index 0 becomes channel byte 1.
    img[Channel] = CheckedByte(Chosen(f.FHSS_Table_cbb, "[Frequency options]") + 1);
    img[Power] = TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(Chosen(f.FHSS_dbm_cbb, "RF power"));
}

void PackMode1Time(TModelEditorFrm& f, const TTxOptionAreas& o, int kind, bool wake, TEeprom24lc04& img, quint8& b)
{
    // Rechargeable wins: the no-shutdown value is stored and the time word keeps what it held.
    if (o.Mode1_rechargeable_chk->isChecked()) {
        img[Mode1Shutdown] = TTXMode1_ShutdownTimes::GetNoShutdownValue();
    } else if (f.Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(kind)) {
        // Custom time: code 2, the spin values into MyShutTime_M1, and its encoded word into the
        // time word.
        SetBit(b, OptB::CustomMode1Time, true);
        img[Mode1Shutdown] = 2;
        f.MyShutTime_M1.SetTimes(quint8(f.Hour_M1_Edt->value()), quint8(f.Minute_M1_Edt->value()),
                                 quint8(f.Second_M1_Edt->value()));
        SetWord(img, ShutdownTime, f.MyShutTime_M1.GetW9091());
    } else {
        // The wake list applies only to kinds 1 and 2 with pushbutton wake. In mode 1 the list
        // must have a selection; otherwise its index, which may be -1, is passed as it stands.
        const bool wl = (kind == 1 || kind == 2) && wake;
        const int index = f.Mode() == 1 ? Chosen(f.Mode1_Shutdown_Cbx, "Mode1 Shutdown Time") : f.Mode1_Shutdown_Cbx->currentIndex();
        img[Mode1Shutdown] = TTXMode1_ShutdownTimes::GetValueOfIndex(kind, wl, index);
        SetWord(img, ShutdownTime, 0);
    }
}

void PackMode0Time(const TTxOptionAreas& o, TShutdownTimes& time, TEeprom24lc04& img, quint8& b)
{
    // Mode 0 clears the mode-1 byte and time word first, so without safety wake both stay zero.
    img[Mode1Shutdown] = 0;
    SetWord(img, ShutdownTime, 0);
    if (!o.SafeBtnWake_M0_Chk->isChecked())
        return;
    SetBit(b, OptB::Wake, true);
    time.Clear();
    const int i = o.Mode0_Shutdown_Cbx->currentIndex();
    // Indexes 0 to 5 take the fixed seconds, index 6 the panel's time, and anything else (such as
    // -1) 5 seconds.
    if (i >= 0 && i < Mode0CustomIndex)
        time.SetTotalSeconds(quint32(Mode0Seconds[i]));
    else if (i == Mode0CustomIndex)
        time.SetTimes(quint8(o.ShutTimeM0_Pnl->Hours()), quint8(o.ShutTimeM0_Pnl->Minutes()), quint8(o.ShutTimeM0_Pnl->Seconds()));
    else
        time.SetTotalSeconds(5);
    SetWord(img, ShutdownTime, time.GetW9091());
}

void PackSelector(const TTxOptionAreas& o, TEeprom24lc04& img, quint8& b)
{
    // A display-only step box that shows a board value keeps the image's step.
    const std::array<quint8, 4> held = {quint8(img[Steps12] >> 4), quint8(img[Steps12] & 0x0F),
                                        quint8(img[Steps34] >> 4), quint8(img[Steps34] & 0x0F)};
    auto step = [&](size_t i) { return o.SW_Step[i]->HoldsBoardValue() ? held[i] : StepValue(o.SW_Step[i]); };
    img[Selector] = 0;
    img[Steps12] = 0;
    img[Steps34] = 0;
    const int sel = o.SelectorSW->currentIndex();
    // No selector (index 0 or none) leaves all three selector bytes zero and SSI clear.
    if (sel <= 0) {
        SetBit(b, OptB::SSI, false);
        return;
    }
    SetBit(b, OptB::SSI, o.SelectorSW_SafePb_Chk->isChecked());
    img[Selector] = quint8(sel);
    // Two steps per byte, the first in the high nibble: steps 3 and 5 give 0x35. Selector 2 adds
    // step 3 with a zero low nibble, and selector 3 adds steps 3 and 4.
    img[Steps12] = quint8(step(0) << 4 | step(1));
    if (sel == 2)
        img[Steps34] = quint8(step(2) << 4);
    else if (sel == 3)
        img[Steps34] = quint8(step(2) << 4 | step(3));
}

void PackRepairDates(const TModelEditorFrm& f, TEeprom24lc04& img)
{
    // Repair dates are hidden: a date that does not convert (an erased board's FF bytes) stays as
    // the image holds it.
    for (int n = 1; n <= RepairDateCount; ++n) {
        std::array<quint8, 4> date{};
        try {
            Set_YyyyMmDd_to_MmDdYyyy(f.SDate[size_t(n - 1)]->text(), date, 0);
        } catch (const ErrorMessage&) {
            continue;
        }
        // Each date fills four bytes at its own address.
        std::copy(date.begin(), date.end(), img.begin() + RepairDateAddress(n));
    }
}

void PackMemoAsItStands(const TModelEditorFrm& f, TEeprom24lc04& img, int address)
{
    // The ANSI bytes are cut to MemoLength and the rest of the area is zeroed, so an older, longer
    // memo leaves nothing behind.
    const QByteArray memo = AnsiCodec::encode(f.Customer_Memo->text()).left(MemoLength);
    std::fill_n(img.begin() + address, MemoLength, quint8(0));
    std::copy(memo.begin(), memo.end(), img.begin() + address);
}

// ---- Unpacking

void UnpackIdentity(TModelEditorFrm& f, const TEeprom24lc04& img, int serialBytes)
{
    QString serial;
    // Shows only the last serialBytes bytes of the serial field: 2 gives four hex digits.
    for (int a = SerialLength - serialBytes; a < SerialLength; ++a)
        serial += Format(QStringLiteral("%2.2x"), {img[size_t(a)]});
    f.SN_MEdit1->setText(serial);
    f.MfgDate_MEdit1->setText(YmdTextOfBytes(img, MfgDate));
}

void ShowDeviceType(TModelEditorFrm& f, const TEeprom24lc04& img, quint8 family, quint8 modelByte)
{
    const quint8 low = img[EEIDLow];
    // The image's device type is shown when its high byte is the family and its low byte is the
    // model byte or that byte's EN13849 or FHSS form. Otherwise the expected type is shown with an
    // error, and the image is left unchanged.
    if (img[EEIDHigh] == family
        && (low == modelByte || low == ModelByteOfKind(modelByte, KindEN13849) || low == ModelByteOfKind(modelByte, KindFhss))) {
        f.SetEEID_MEdit(Eeid(img));
        return;
    }
    f.SetEEID_MEdit(quint16(family << 8 | modelByte));
    ShowErrMsg(QString(),
               QStringLiteral("Error Message: eeprom id error \r\n") + Format(QStringLiteral("EEID = %2.2x%2.2x"), {img[EEIDHigh], low}),
               999);
}

void UnpackDeviceType(TModelEditorFrm& f, TEeprom24lc04& img, quint8 family, quint8 sibling)
{
    const quint8 low = img[EEIDLow];
    auto ofModel = [low](quint8 model) {
        return low == model || low == ModelByteOfKind(model, KindEN13849) || low == ModelByteOfKind(model, KindFhss);
    };
    // Unlike ShowDeviceType, the family also serves as model byte, and sibling 0 means none. On a
    // mismatch, both device-type bytes of the image become the family, and the old value is
    // reported.
    if (img[EEIDHigh] == family && (ofModel(family) || (sibling != 0 && ofModel(sibling)))) {
        f.SetEEID_MEdit(Eeid(img));
        return;
    }
    const quint16 old = Eeid(img);
    img[EEIDHigh] = family;
    img[EEIDLow] = family;
    f.SetEEID_MEdit(quint16(family << 8 | family));
    ShowErrMsg(QString(), QStringLiteral("Error Message: eeprom id error \r\n") + Format(QStringLiteral("EEID = %4.4x"), {old}), ErrorTicks);
}

int UnpackKind(TModelEditorFrm& f, const TEeprom24lc04& img)
{
    // The device type is one of the family's (or a sibling's) here: the high nibble tells the kind.
    const int nibble = img[EEIDLow] >> 4;
    // High nibble 0xA means EN13849 and 0xB means FHSS; any other nibble means a normal device.
    const int kind = nibble == 0xA ? KindEN13849 : nibble == 0xB ? KindFhss : KindNormal;
    f.TypeKind_Combo->setCurrentIndex(kind);
    // Only kind 0 takes its mode from the image's Mode1 bit; the other kinds get mode index 1, as
    // CheckedKindAndMode requires.
    f.Mode_RGp->SetItemIndex(kind == 0 ? (img[OptionA] & OptA::Mode1) : 1);
    f.TypeKind_Change(kind);
    // TypeKind_Change may rebuild the form; if the combo no longer shows the kind, the unpack
    // stops with an error.
    if (f.TypeKind_Combo->currentIndex() != kind)
        throw FormError(Format(QStringLiteral("TypeKind %d<>%d "), {f.TypeKind_Combo->currentIndex(), kind}));
    return kind;
}

void UnpackIdAndMode(TModelEditorFrm& f, TEeprom24lc04& img, int kind)
{
    // FHSS skips this, because its GID and ID bytes hold the FHSS ID edits.
    if (kind == 0 || kind == 1)
        UnpackGidAndId(f, img);
    if (kind == 0)
        f.Mode_RGp->SetItemIndex(img[OptionA] & OptA::Mode1);
}

void UnpackGidAndId(TModelEditorFrm& f, TEeprom24lc04& img)
{
    // A GID byte of 0xFE is shown as 0 and also changed to 0 in the image.
    if (img[GID] == 0xFE)
        img[GID] = 0;
    f.GID_Combo1->setText(ByteToHex(img[GID]));
    f.ID_Combo1->setText(ByteToBinText(img[ID]));
}

void UnpackSafetyFlags(TTxOptionAreas& o, int kind, TEeprom24lc04& img)
{
    // Kind 0 shows the three safety flags. Other kinds report each set flag, clear it in the image
    // and leave all three boxes unchecked.
    if (kind == 0) {
        o.POS_Check->setChecked(img[OptionA] & OptA::POS);
        o.PSSR_check->setChecked(img[OptionA] & OptA::PSSR);
        o.EMS_Check->setChecked(img[OptionA] & OptA::EMS);
        return;
    }
    const struct {
        quint8 bit;
        const char* text;
    } flags[] = {{OptA::POS, "Error Message: POS = true "},
                 {OptA::PSSR, "Error Message: PSSR = true "},
                 {OptA::EMS, "Error Message: EMS = true "}};
    for (const auto& fl : flags) {
        if (img[OptionA] & fl.bit) {
            ShowErrMsg(QString(), QString::fromLatin1(fl.text), ErrorTicks);
            img[OptionA] &= quint8(~fl.bit);
        }
    }
    o.POS_Check->setChecked(false);
    o.PSSR_check->setChecked(false);
    o.EMS_Check->setChecked(false);
}

void UnpackStartAndInterlock(TTxOptionAreas& o, const TEeprom24lc04& img)
{
    // The Start7th bit gives start method 2; otherwise the method is 1.
    o.Set_Start_Activate_method(img[OptionA] & OptA::Start7th ? 2 : 1);
    o.Straight_cbx->setChecked(img[OptionA] & OptA::Straight);
    const bool all = img[OptionA] & OptA::InterlockAll, only = img[OptionA] & OptA::Interlock1to6;
    // Exactly one of the two bits gives index 1 or 2; both or neither give 0, which the option-B
    // bit turns into 3.
    int i = all && !only ? 2 : only && !all ? 1 : 0;
    if (i == 0 && (img[OptionB] & OptB::InterlockOneAtATime))
        i = 3;
    o.BtnInterlock_Cbx->setCurrentIndex(i);
}

void UnpackBand(TModelEditorFrm& f, int model, const QString& title, TEeprom24lc04& img)
{
    const int idx = TZorlaFreqRec::_Get_Band_Index(model, img[Band]);
    // An unknown band is reported and replaced by 4 in the image, with the box marked maroon; a
    // known band gets a white box.
    if (idx < 0) {
        ShowErrMsg(title,
                   Format(QStringLiteral("Error Message: Invalid band %s (0x%2.2x)... "),
                          {TFreqPackRec::GetFreqBandName(img[Band]), img[Band]})
                       + QStringLiteral("\r\n") + QStringLiteral("Fix to default band 433MHz..."),
                   999);
        img[Band] = 4;
        f.Band_Combo->setCurrentIndex(TZorlaFreqRec::_Get_Band_Index(model, 4));
        f.Band_Combo->SetBoxColor(clMaroon);
    } else {
        f.Band_Combo->setCurrentIndex(idx);
        f.Band_Combo->SetBoxColor(clWhite);
    }
    QStringList power;
    // The power list is rebuilt for the current band before its index is selected.
    ZorlaFreq._Get_dbm_Names(model, img[Band], power);
    f.dBm_cbx->clear();
    f.dBm_cbx->addItems(power);
    f.dBm_cbx->setCurrentIndex(TZorlaFreqRec::_Get_dBm_Index(model, img[Band], img[Power]));
    UnpackChannelLists(f, model, img[Band], img);
}

void UnpackChannelLists(TModelEditorFrm& f, int model, int listBand, const TEeprom24lc04& img)
{
    const int code = TZorlaFreqRec::_Get_Band_Value(model, f.Band_Combo->currentIndex());
    // The label reads "CH.n" only for band codes 1 to 9; any other code leaves it empty.
    f.Band_CH_Lab->setText(code >= 1 && code <= 9 ? Format(QStringLiteral("CH.%d"), {code}) : QString());
    f.Band_CH_Lab->setToolTip(TZorlaFreqRec::_Get_Band_Name(code));
    QStringList limits;
    TFreqPackRec::GetFreqChNames(limits, 68, MsgText[43]);
    f.Ch_Limit1->clear();
    f.Ch_Limit1->addItems(limits);
    QStringList channels;
    // A limit byte of 0 or above 68 lists 68 channels; otherwise the byte is the count, so 20
    // lists 20 channels.
    const int count = img[ChannelLimit] == 0 || img[ChannelLimit] > 68 ? 68 : img[ChannelLimit];
    // listBand 0 uses the name list without a band.
    if (listBand != 0)
        TFreqPackRec::GetFreqChNames(listBand, channels, count, QString(), false);
    else
        TFreqPackRec::GetFreqChNames(channels, count, QString());
    f.CH_Combo->clear();
    f.CH_Combo->addItems(channels);
    f.Ch_Limit1->SelectOrHold(img[ChannelLimit], Format(QStringLiteral("%0.2d"), {img[ChannelLimit]}));
    // The channel is found by its two-digit text (7 gives "07"); if it is not found, the first
    // item is selected, or nothing when the list is empty.
    const int ch = f.CH_Combo->findText(Format(QStringLiteral("%0.2d"), {img[Channel]}));
    f.CH_Combo->setCurrentIndex(ch >= 0 ? ch : (f.CH_Combo->count() > 0 ? 0 : -1));
}

void UnpackFhss(TModelEditorFrm& f, TEeprom24lc04& img, bool keepBand)
{
    const quint8 a = img[OptionA], b = img[OptionB];
    // No Mode1 bit gives option 2; Mode1 with the fixed-table bit gives 1; Mode1 alone gives 0.
    const int option = !(a & OptA::Mode1) ? 2 : (b & OptB::FhssFixTable) ? 1 : 0;
    f.Frequency_Options_cbb->setCurrentIndex(option);
    // Channel byte 0 maps to table 0, the same as byte 1.
    const int table = img[Channel] == 0 ? 0 : img[Channel] - 1;
    f.SetFHSS_Table_cbb_Items(quint8(option), quint8(table));
    // Unless keepBand is set, the image's band byte is forced to BandFhss.
    if (!keepBand)
        img[Band] = BandFhss;
    f.IDH_Edt->setText(ByteToHex(img[ChannelLimit]));
    f.IDM_Edt->setText(ByteToHex(img[GID]));
    f.IDL_Edt->setText(ByteToHex(img[ID]));
    f.FHSS_dbm_cbb->setCurrentIndex(TZorlaFreqFHSS_Rec::GetFHSS_dbmIndex(img[Power]));
}

void UnpackMode1List(TModelEditorFrm& f, int kind, bool wake, const TEeprom24lc04& img)
{
    QStringList items;
    TxMode1ShutdownTimes.GetItems(kind, wake, items);
    f.Mode1_Shutdown_Cbx->clear();
    f.Mode1_Shutdown_Cbx->addItems(items);
    const int i = TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wake, img[Mode1Shutdown]);
    // An index past the list, or -1, leaves no selection and a maroon box.
    f.Mode1_Shutdown_Cbx->setCurrentIndex(i < items.size() ? i : -1);
    f.Mode1_Shutdown_Cbx->SetBoxColor(f.Mode1_Shutdown_Cbx->currentIndex() >= 0 ? clWhite : clMaroon);
}

void UnpackSafetyWake(TTxOptionAreas& o, int mode, TShutdownTimes& time, const TEeprom24lc04& img)
{
    // In mode 1, or with firmware that lacks safety wake, the controls are hidden and the time is
    // left as it was.
    if (mode == 1 || !TTxOptionAreas::SafetyWakeFirmware()) {
        o.HideSafetyWake();
        return;
    }
    o.SafeBtnWake_M0_Chk->setChecked(img[OptionB] & OptB::Wake);
    time.Clear();
    if (!o.SafeBtnWake_M0_Chk->isChecked())
        return;
    time.SetDatas(Word(img, ShutdownTime));
    // The decoded seconds are matched against the fixed times: 15 gives index 2, while 40 gives
    // the custom index.
    const int* hit = std::find(std::begin(Mode0Seconds), std::end(Mode0Seconds), int(time.FValue));
    o.Mode0_Shutdown_Cbx->setCurrentIndex(hit != std::end(Mode0Seconds) ? int(hit - std::begin(Mode0Seconds)) : Mode0CustomIndex);
    o.ShutTimeM0_Pnl->ShowTime(time);
}

void UnpackSelector(TTxOptionAreas& o, const TEeprom24lc04& img, int maxSelector)
{
    // A selector above maxSelector shows 0, so passing -1 always shows none.
    const quint8 s = img[Selector] <= maxSelector ? img[Selector] : 0;
    o.SelectorSW->setCurrentIndex(s);
    o.Set_SelectorSW_Status(s);
    if (s == 0) {
        o.SelectorSW_SafePb_Chk->setChecked(false);
        o.SelectorSW_SafePb_Chk->hide();
        return;
    }
    // The nibbles are read back in the order PackSelector wrote them.
    o.Set_SW_Step_ItemIndex(1, img[Steps12] >> 4);
    o.Set_SW_Step_ItemIndex(2, img[Steps12] & 0x0F);
    if (s >= 2)
        o.Set_SW_Step_ItemIndex(3, img[Steps34] >> 4);
    if (s == 3)
        o.Set_SW_Step_ItemIndex(4, img[Steps34] & 0x0F);
    o.SelectorSW_SafePb_Chk->show();
    o.SelectorSW_SafePb_Chk->setChecked(img[OptionB] & OptB::SSI);
}

// PSSR applies only in mode 0 with Start_SEL2 unchecked; otherwise PackPssr leaves the bit as it
// was.
bool PssrInUse(const TTxOptionAreas& o, int mode) { return mode == 0 && !o.Start_SEL2->isChecked(); }

void PackPssr(const TTxOptionAreas& o, int mode, quint8& a)
{
    if (PssrInUse(o, mode))
        SetBit(a, OptA::PSSR, o.PSSR_check->isChecked());
}

TMode1Options Mode1OptionsOf(const TEeprom24lc04& img, int kind, int mode)
{
    // Rechargeable needs mode 1 and its bit. Wake needs kind EN13849 or FHSS, mode 1, its bit and
    // no rechargeable, so the two are never both true.
    const bool rech = mode == 1 && (img[OptionB] & OptB::Rechargeable);
    return {rech, (kind == KindEN13849 || kind == KindFhss) && mode == 1 && (img[OptionB] & OptB::Wake) && !rech};
}

void UnpackCustomMode1Time(TModelEditorFrm& f, int kind, int mode, const TEeprom24lc04& img)
{
    // The custom entry is selected only in mode 1 with its bit set; the shutdown-time check runs
    // in every case.
    if ((img[OptionB] & OptB::CustomMode1Time) && mode == 1) {
        f.Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(kind));
        f.Mode1_Shutdown_Cbx->SetBoxColor(clWhite);
        f.MyShutTime_M1.SetDatas(Word(img, ShutdownTime));
        f.ShutTimePnl->ShowTime(f.MyShutTime_M1);
    }
    f.Check_MyShutTime_M1();
}

void UnpackDatesAndMemo(TModelEditorFrm& f, const TEeprom24lc04& img)
{
    for (int n = 1; n <= RepairDateCount; ++n)
        f.SDate[size_t(n - 1)]->setText(YmdTextOfBytes(img, RepairDateAddress(n)));
    f.Customer_Memo->setText(BytesToAnsiText(img, TxMap::Memo, MemoLength));
}

QString UnpackError(const TEeprom24lc04& image, quint8 family, bool en13849Mode1, quint8 sibling)
{
    const quint8 low = image[EEIDLow];
    // The family is tried first, then the sibling. A device type of neither gives empty text: this
    // check does not refuse it.
    int kind = TypeKindOfModelByte(family, low);
    if (kind < 0 && sibling != 0)
        kind = TypeKindOfModelByte(sibling, low);
    if (image[EEIDHigh] != family || kind < 0)
        return QString();
    // An FHSS table or channel byte above 64 is refused, for example 65.
    if (kind == KindFhss && image[Channel] > 64)
        return Format(QStringLiteral("Error Message: FHSS table/channel %d out of range (1..64)"), {image[Channel]});
    // EN13849 in mode 0 is refused only when en13849Mode1 is set.
    if (en13849Mode1 && kind == KindEN13849 && !(image[OptionA] & OptA::Mode1))
        return QStringLiteral("Error Message: \r\n EN13849 in mode 1, but mode = 0 ");
    return QString();
}

void AppendPreviousGid(TEp24DataList& list, int prevAddress, quint8 prevInImage, quint8 gid)
{
    // The same rule as the receiver's word 5: LastGID is updated on a change, so a second list of
    // the same image writes the image's byte.
    if (LastGID == gid) {
        list.Append(quint16(prevAddress), prevInImage);
    } else {
        list.Append(quint16(prevAddress), LastGID);
        LastGID = gid;
    }
}

bool TxWriteList(const TEeprom24lc04& image, TEp24DataList& list, TxWriteOrder order)
{
    list.Clear();
    // The bookkeeping first: the previous group ID and ID, and a changed ID counted.
    TEp24DataList previous;
    // The previous-value cells are built first, so LastGID and LastID change once and
    // IncIDChangeCount runs before IDChangeCount is read below.
    AppendPreviousGid(previous, PrevGID, image[PrevGID], image[GID]);
    if (LastID == image[ID]) {
        previous.Append(PrevID, image[PrevID]);
    } else {
        previous.Append(PrevID, LastID);
        LastID = image[ID];
        IncIDChangeCount();
    }
    auto appendPrevious = [&] {
        for (const TEp24data& cell : previous.Datas)
            list.Append(cell.ep_adr, cell.ep_dat);
    };
    list.Append(EEIDHigh, image[EEIDHigh]);
    // Common places the previous cells right after the high device-type byte; DeviceTypeFirst
    // places them after the low byte and the ID-change count.
    if (order == TxWriteOrder::Common)
        appendPrevious();
    list.Append(EEIDLow, image[EEIDLow]);
    // The ID-change count is written high byte first.
    list.Append(IDChangeTimes, quint8(IDChangeCount >> 8));
    list.Append(IDChangeTimes + 1, quint8(IDChangeCount & 0xFF));
    if (order == TxWriteOrder::DeviceTypeFirst)
        appendPrevious();
    for (int a = Settings; a < Settings + SettingsLength; ++a)
        list.Append(quint16(a), image[a]);
    for (int a = TxMap::Memo; a < TxMap::Memo + MemoLength; ++a)
        list.Append(quint16(a), image[a]);
    return list.GetCount() > 0;
}

// ---- A whole 308-family transmitter image

void PackFamilyTx(TModelEditorFrm& f, TTxOptionAreas& o, const TFamilyTx& p, TEeprom24lc04& image)
{
    TEeprom24lc04 img = image; // packed into a copy: a failing pack changes nothing
    // Throws before any byte of the copy is changed.
    const auto [kind, mode] = CheckedKindAndMode(f);

    img[ModelCode] = 0;
    quint8 a = img[OptionA];
    quint8 b = img[OptionB];
    const bool rech = o.Mode1_rechargeable_chk->isChecked();
    const bool wake = o.StartBtnWakup_Chk->isChecked();
    img[EEIDHigh] = p.family;
    // The low device-type byte is the family's model byte for the checked kind.
    img[EEIDLow] = ModelByteOfKind(p.family, kind);
    SetBit(a, OptA::Start7th, o.Start_SEL2->isChecked());
    SetBit(a, OptA::Straight, o.Straight_cbx->isChecked());
    PackInterlock(o, a, b);
    // MSSI is always cleared when packing.
    SetBit(b, OptB::MSSI, false);
    if (kind == 0) {
        PackGidAndId(f, img);
        SetBit(a, OptA::Mode1, mode == 1);
        SetBit(a, OptA::POS, o.POS_Check->isChecked());
        PackPssr(o, mode, a);
        // EMS is kept only in mode 1, and rechargeable below likewise.
        SetBit(a, OptA::EMS, o.EMS_Check->isChecked() && mode == 1);
        // Wake, custom time, the unused bit and the FHSS bit are cleared; PackMode1Time and
        // PackMode0Time set what applies.
        b &= quint8(~(OptB::Wake | OptB::CustomMode1Time | OptB::Unused2 | OptB::FhssFixTable));
        SetBit(b, OptB::Rechargeable, rech && mode == 1);
        PackBand(f, p.model, img);
        PackMode1Time(f, o, kind, wake, img, b);
        // This must follow PackMode1Time: it overwrites the mode-1 byte with 0 and rewrites the
        // time word.
        if (mode == 0)
            PackMode0Time(o, *p.mode0Time, img, b);
    } else if (kind == 1) {
        PackGidAndId(f, img);
        // EN13849 always packs mode 1 and clears all three safety flags.
        SetBit(a, OptA::Mode1, true);
        a &= quint8(~(OptA::POS | OptA::PSSR | OptA::EMS));
        SetBit(b, OptB::Wake, wake);
        SetBit(b, OptB::CustomMode1Time, false);
        // The FHSS bit is cleared only for models that ask for it; otherwise it keeps its image
        // value.
        if (p.kind1ClearsFhssBit)
            SetBit(b, OptB::FhssFixTable, false);
        SetBit(b, OptB::Rechargeable, rech);
        PackBand(f, p.model, img);
        PackMode1Time(f, o, kind, wake, img, b);
    } else {
        a &= quint8(~(OptA::POS | OptA::PSSR | OptA::EMS));
        SetBit(b, OptB::Wake, wake);
        b &= quint8(~(OptB::CustomMode1Time | OptB::Unused2));
        SetBit(b, OptB::Rechargeable, rech);
        // No GID or ID pack here: PackFhss fills those bytes from the FHSS ID edits.
        PackFhss(f, img, a, b);
        PackMode1Time(f, o, kind, wake, img, b);
    }

    // The selector is packed before the option bytes are stored, because it changes the SSI bit of
    // b.
    PackSelector(o, img, b);
    img[SelectorStatus] = 0;
    img[OptionA] = a;
    img[OptionB] = b;
    PackRepairDates(f, img);

    // A trimmed memo goes through TextToByteArray; otherwise the memo is stored as it stands.
    if (p.memoTrimmed) {
        TAnsiByteArray memo{};
        TextToByteArray(f.Customer_Memo->text(), memo);
        std::copy_n(memo.begin(), MemoLength, img.begin() + TxMap::Memo);
    } else {
        PackMemoAsItStands(f, img);
    }
    image = img;
}


void UnpackFamilyTx(TTxFamilyEditorFrm& f, const TFamilyTx& p, TEeprom24lc04& img)
{
    // A refused image throws before any control is touched.
    const QString problem = UnpackError(img, p.family, p.en13849Mode0Stops);
    if (!problem.isEmpty())
        throw ErrorMessage(problem);

    UnpackIdentity(f, img);
    // This may rewrite the device-type bytes, and UnpackKind then reads the rewritten low byte.
    UnpackDeviceType(f, img, p.family);
    const int kind = UnpackKind(f, img);
    UnpackIdAndMode(f, img, kind);
    // Reached only when UnpackError let this case through, so it warns without stopping.
    if (kind == KindEN13849 && !(img[OptionA] & OptA::Mode1)) // (refused above where that stops)
        ShowErrMsg(QStringLiteral("EN13849"), QStringLiteral("Error Message: EN13849  mode = 0 "), ErrorTicks);
    UnpackSafetyFlags(f, kind, img);
    // The mode is read back from the form after UnpackKind and UnpackIdAndMode have set it.
    const int mode = f.Mode();

    // Start method, straight layout, interlock and the two mode-1 options, which exclude each other.
    const TMode1Options m1 = Mode1OptionsOf(img, kind, mode);
    auto options = [&] {
        UnpackStartAndInterlock(f, img);
        f.StartBtnWakup_Chk->setChecked(m1.wake);
        f.Mode1_rechargeable_chk->setChecked(m1.rechargeable);
    };
    // Models differ in whether the options are shown before or after the mode-1 list is rebuilt.
    if (p.optionsBeforeMode1List)
        options();

    if (kind == KindNormal || kind == KindEN13849)
        UnpackBand(f, p.model, p.bandTitle, img);
    else
        UnpackFhss(f, img, p.keepFhssBand);

    // The mode-1 list of the kind and pushbutton wake; kind 0 the mode-0 safety wake and its time.
    UnpackMode1List(f, kind, m1.wake, img);
    if (kind == KindNormal) {
        // Without a model mode-0 time, a local one is used, so the controls update but nothing is
        // kept.
        TShutdownTimes spinEditsOnly;
        UnpackSafetyWake(f, mode, p.mode0Time ? *p.mode0Time : spinEditsOnly, img);
        f.Check_MyShutTime_M0();
    }

    if (!p.optionsBeforeMode1List)
        options();

    // Selector, where the model offers it; an unknown step count shows none.
    f.Selector_Gpx->setVisible(p.selectorShown);
    // A hidden selector passes -1, so the selector always shows none.
    UnpackSelector(f, img, p.selectorShown ? p.maxSelector : -1);

    // The two mode-1 options exclude each other, so each one's visibility depends on the other's
    // box.
    f.SetRechargeableVisible(mode == 1 && !f.StartBtnWakup_Chk->isChecked());
    f.SetWakeVisible(mode == 1 && (kind == KindEN13849 || kind == KindFhss) && !f.Mode1_rechargeable_chk->isChecked());
    // A model with the MSSI/FSI box: byte 133 bit 7 where the box is offered; its resolver then
    // settles the boxes it excludes (the two mode-1 options' visibility included).
    if (f.MSSI_Chk) {
        f.MSSI_Chk->setChecked(kind != KindFhss && f.MssiOffered() && (img[OptionB] & OptB::MSSI));
        f.MSSI_Change();
    }

    // The custom mode-1 time comes after the mode-1 list has been filled, so its custom index
    // exists.
    UnpackCustomMode1Time(f, kind, mode, img);
    UnpackDatesAndMemo(f, img);
    // The record grid is filled last, with the model's labels and row counts.
    FillTxRecordGrid(f, {p.labels, p.pressingCount, p.lockCount, p.selectorRow}, img);
}

} // namespace TxCodec
