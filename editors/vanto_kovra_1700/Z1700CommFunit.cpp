/*
 * Keeps the Zorla1700 transmitter image in Zorla1700TxRom and moves it between the editor form,
 * the defaults and the parameter files. Zorla1700Frm_To_TxRom packs the form into a copy and
 * stores it only after every pack step has returned. Zorla1700TxRom_To_Frm reports a wrong device
 * type, type or band, but still unpacks the settings, the radio and the dates, then rebuilds the
 * record grid. A file load applies the defaults through a callback before reading cells, and the
 * caller unpacks afterwards.
 */
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"

#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/ParamFileLoaders.h"
#include "editors/common/TxCodec.h"
#include "editors/common/TxRecordGrid.h"
#include "editors/vanto_kovra_1700/Z1700MemoryMap.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

// Starts all zero until defaults or a file fill it.
TEeprom24lc04 Zorla1700TxRom{};
TZorla1700Frm* Zorla1700Frm = nullptr;
// Never changed in this file; it is handed to the file loader and to ResetCodecState.
bool Zorla1700_IsTxFlag = true;

namespace {

using namespace Z1700Map;
using TxCodec::SetBit;

constexpr int Model = Zorla1700_ModelCode;

// Band, power and the channel lists; false for a band the model does not have. The band box is
// display-only: such a band shows as the board holds it, and so does its power (no power list).
bool UnpackRadio(TZorla1700Frm* f, const TEeprom24lc04& img)
{
    // The index is negative for a band the model lacks. The box then holds the raw byte as text,
    // so a band byte of 7 shows "0x07".
    const int idx = TZorlaFreqRec::_Get_Band_Index(Model, img[Band]);
    f->Band_Combo->SelectOrHold(idx, Format(QStringLiteral("0x%2.2x"), {img[Band]}));
    f->dBm_cbx->clear();
    if (idx >= 0) {
        QStringList power;
        ZorlaFreq._Get_dbm_Names(Model, img[Band], power);
        f->dBm_cbx->addItems(power);
        f->dBm_cbx->setCurrentIndex(TZorlaFreqRec::_Get_dBm_Index(Model, img[Band], img[Power]));
        f->dBm_cbx->SetBoxColor(clWhite);
    } else {
        // An unknown band has no power list, so the power byte is only shown in hex.
        f->dBm_cbx->SelectOrHold(-1, Format(QStringLiteral("0x%2.2x"), {img[Power]}));
    }
    // The channel lists are unpacked whatever the band check found.
    TxCodec::UnpackChannelLists(*f, Model, 0, img);
    return idx >= 0;
}

void FillRecordGrid(TZorla1700Frm* f, const TEeprom24lc04& img)
{
    const auto& L = RecordLabels1700;
    // The report grid is released also when a row throws.
    struct Release {
        ~Release() { GridRelease(ReportGrid); }
    } release;
    TxCodec::BeginRecordGrid(*f, L, img);
    // Unlike the common grid, the version bytes are printed in decimal, so bytes 1 and 5 show as
    // "v1.5".
    GridAddRow(ReportGrid, QStringLiteral("F/W version"),
               Format(QStringLiteral("v%d.%d"), {img[FirmwareVersion], img[FirmwareVersion + 1]}));
    // Each BCD byte prints as two hex digits after a fixed "20", so a byte 0x12 shows as "12".
    GridAddRow(ReportGrid, QStringLiteral("F/W Release Date"),
               Format(QStringLiteral("20%2.2x/%2.2x/%2.2x"), {img[FirmwareDate], img[FirmwareDate + 1], img[FirmwareDate + 2]}));
    GridAddRow(ReportGrid, L[9], ByteToBinText(img[PrevID]));
    GridAddRow(ReportGrid, L[10], WordToDecText(img[IDChangeTimes + 1], img[IDChangeTimes]));
    GridAddEmptyRow(ReportGrid);
    std::vector<TxCodec::TRecordCount> rows;
    // The pressing addresses are not contiguous, so each counter takes its label slot from
    // PressingLabelSlots rather than from 22 + i.
    for (size_t i = 0; i < PressingTimes.size(); ++i)
        rows.push_back({PressingLabelSlots[i], PressingTimes[i]});
    TxCodec::AddRecordCounts(L, 21, clRed, rows, img);
    rows.clear();
    for (int i = 0; i < LockTimesCount; ++i)
        rows.push_back({42 + i, TxMap::LockTimesAddress(i)});
    TxCodec::AddRecordCounts(L, 41, clPurple, rows, img);
    TxCodec::EndRecordGrid();
}

} // namespace

void Clear_Zorla1700TxRom() { Zorla1700TxRom.fill(0); }

void Set_Zorla1700TxRom_Default(TZorla1700Frm*)
{
    Clear_Zorla1700TxRom();
    // The device type is written after the zero fill. The band step runs last, once the rest of
    // the image is already zero.
    Zorla1700TxRom[EEIDHigh] = EEIDHighValue;
    Zorla1700TxRom[EEIDLow] = EEIDLowValue;
    Zorla1700TxRom[Type] = 0;
    TxCodec::SetDefaultBand(Zorla1700TxRom, Model, 2);
}

void Load_Zorla1700TxRom_Default(TZorla1700Frm* form)
{
    Set_Zorla1700TxRom_Default(form);
    Zorla1700TxRom_To_Frm(form);
}

bool Zorla1700_SelectionIncomplete(TZorla1700Frm* form)
{
    const struct {
        const QComboBox* box;
        const char* text;
    } needed[] = {{form->Type_Combo, "z1700 type Invalid!!"},
                  {form->Band_Combo, "z1700 BAND Invalid!!"},
                  {form->Ch_Limit1, "z1700 Channel Limit Invalid!!"},
                  {form->CH_Combo, "z1700 Channel Invalid!!"},
                  {form->dBm_cbx, "z1700 Transmitter power  Invalid!!"}};
    for (const auto& n : needed) {
        // An index below zero means no selection. The list order decides which missing choice is
        // reported, and only the first one is.
        if (n.box->currentIndex() < 0) {
            ShowErrMsg(QStringLiteral("Zorla 1700 "), QString::fromLatin1(n.text), ErrorTicks);
            return true;
        }
    }
    return false;
}

void Zorla1700Frm_To_TxRom(TZorla1700Frm* form, bool clear)
{
    TEeprom24lc04 img = Zorla1700TxRom; // packed into a copy: a failing pack changes nothing
    if (clear)
        img.fill(0);
    const int type = form->Type_Combo->currentIndex();
    // Type indexes 1 and 2 are stored as they are; index 0 or no selection stores 0.
    img[Type] = type == 1 || type == 2 ? quint8(type) : 0;
    const int lock = form->BtnInterlock_Cbx->currentIndex();
    // The interlock byte is written whole: index 1 gives 0x80, index 2 gives 0x20, and anything
    // else gives 0. This drops any other bits the byte held.
    img[Interlock] = lock == 1 ? Lock::Only6 : lock == 2 ? Lock::All : 0;
    quint8 o = img[Options];
    // Uses the type just packed, so a Z1700E image never keeps a double-speed bit, whatever the
    // check boxes show.
    const bool doubleSpeed = img[Type] != TypeZ1700E;
    SetBit(o, Opt::Double12, doubleSpeed && form->btn12_2sp_chk->isChecked());
    SetBit(o, Opt::Double34, doubleSpeed && form->btn34_2sp_chk->isChecked());
    SetBit(o, Opt::Double56, doubleSpeed && form->btn56_2sp_chk->isChecked());
    SetBit(o, Opt::NoLedFlash, form->BtnDsLedChk->isChecked());
    img[Options] = o;
    const QString id = HexDigitsOnly(form->ID_Combo1->text());
    img[ID] = IsBinText(id) ? CheckedByte(BinTextToInt(id)) : 0;
    // The device type is rewritten even when clear zeroed the copy.
    img[EEIDHigh] = EEIDHighValue;
    img[EEIDLow] = EEIDLowValue;
    TxCodec::PackBand(*form, Model, img);
    TxCodec::PackRepairDates(*form, img);
    TxCodec::PackMemoAsItStands(*form, img);
    // Reached only when no pack step above has thrown.
    Zorla1700TxRom = img;
}

bool Zorla1700TxRom_To_Frm(TZorla1700Frm* form)
{
    TEeprom24lc04& img = Zorla1700TxRom;
    bool valid = true;
    // A wrong device type is reported, but unpacking goes on.
    if (img[EEIDHigh] != EEIDHighValue || img[EEIDLow] != EEIDLowValue) {
        ShowErrMsg(QStringLiteral("Zorla 1700 EEPROM ID"),
                   QStringLiteral("Zorla 1700 EEPROM ID Invalid!!")
                       + Format(QStringLiteral("EEPROM ID Value = %2.2x%2.2x"), {img[EEIDHigh], img[EEIDLow]}),
                   ErrorTicks);
        valid = false;
    }
    const quint8 type = img[Type];
    // Types above 2 leave the box without a selection. Type 3 keeps a white box and 4 and up turn
    // it maroon; both are reported as invalid.
    form->Type_Combo->setCurrentIndex(type <= 2 ? type : -1);
    form->Type_Combo->SetBoxColor(type >= 4 ? clMaroon : clWhite);
    if (type > 2) {
        ShowErrMsg(QStringLiteral("Zorla 1700 Type"),
                   Format(QStringLiteral("z1700 type=0x%2.2x  Invalid!!  Setting to default"), {type}), ErrorTicks);
        valid = false;
    }
    if (!TZorlaFreqRec::_Is_In_Band_Value(Model, img[Band])) {
        ShowErrMsg(QStringLiteral("Zorla 1700 BAND"), Format(QStringLiteral("z1700 BAND=0x%2.2x  Invalid!!"), {img[Band]}),
                   ErrorTicks);
        valid = false;
    }
    TxCodec::UnpackIdentity(*form, img, SerialLength);

    const bool only6 = img[Interlock] & Lock::Only6;
    const bool all = img[Interlock] & Lock::All;
    // Both bits set or neither gives index 0, so a byte of 0xA0 shows the first entry. Only All
    // gives 2, and only Only6 gives 1.
    form->BtnInterlock_Cbx->setCurrentIndex(only6 == all ? 0 : all ? 2 : 1);

    const bool z1700e = type == TypeZ1700E;
    // This clears the bits in the stored image itself, not just on the form, because img refers to
    // Zorla1700TxRom.
    if (z1700e)
        img[Options] &= quint8(~(Opt::Double12 | Opt::Double34 | Opt::Double56 | Opt::Bit3));
    form->Speed_2nd_Gpx->setVisible(!z1700e);
    // The double-speed boxes are ticked only for types 0 and 2. Any other type leaves them
    // unticked even when the bits are set.
    const bool shown = type == 0 || type == 2;
    form->btn12_2sp_chk->setChecked(shown && (img[Options] & Opt::Double12));
    form->btn34_2sp_chk->setChecked(shown && (img[Options] & Opt::Double34));
    form->btn56_2sp_chk->setChecked(shown && (img[Options] & Opt::Double56));
    form->BtnDsLedChk->setChecked(img[Options] & Opt::NoLedFlash);

    form->ID_Combo1->setText(ByteToBinText(img[ID]));
    // A band the model lacks was already reported above; this only makes the result false.
    if (!UnpackRadio(form, img))
        valid = false;
    TxCodec::UnpackDatesAndMemo(*form, img);
    // The grid is rebuilt last, from the image as changed above.
    FillRecordGrid(form, img);
    return valid;
}

bool Load_Zorla1700Rom_File(TZorla1700Frm* form, const QString& fileName)
{
    // The callback resets the image and the form to defaults before the file's cells are read.
    return LoadTxOnlyModelParamFile(form, fileName, Model, Zorla1700TxRom, Zorla1700_IsTxFlag,
                                    [form] { Load_Zorla1700TxRom_Default(form); });
}

bool Save_Zorla1700Rom_File(TZorla1700Frm*, const QString& fileName, QString* error)
{
    return SaveParamFile(fileName, Model, true, Zorla1700TxRom, error);
}

void ResetZorla1700CommFunit()
{
    ResetCodecState(Zorla1700Frm, Zorla1700_IsTxFlag, Zorla1700TxRom);
}
