/*
 * Holds the Zorla312's two images, both 24LC04 here, and converts between them and the editor
 * form. Unlike the 308, the transmitter pack is written out field by field, while the unpack goes
 * through TxCodec's family routine with the 312 record. The receiver side uses its own Rx312Map
 * layout for defaults, pack, unpack, report grid and write list. Both packs build a copy of the
 * image and assign it back only at the end, and the file loader parses into a scratch image, so a
 * throw leaves the globals untouched.
 */
#include "editors/zorla308_312/Z312CommFunit.h"

#include "device/text/AnsiCodec.h"
#include "device/link/ApiUSB.h"
#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/windows/PromptService.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxCodec.h"
#include "editors/common/TxRecordGrid.h"
#include "editors/zorla308_312/Zorla312Unit1.h"
#include "shell/controls/MyRadioGroup.h"

#include <QFileInfo>

TEeprom24lc04 Zorla312TxRom{};
TEeprom24lc04 Zorla312RxRom{};
TZorla312Frm* Zorla312Frm = nullptr;
bool Zorla312_IsTxFlag = true;

namespace {

constexpr int Model = Zorla312_ModelCode;
using TxCodec::SetBit;

} // namespace

bool Set_Zorla312_StatusText(const QStringList& texts)
{
    return Zorla312Frm && Zorla312Frm->SetStatusTexts(texts);
}

void Clear_Zorla312TxRom() { Zorla312TxRom.fill(0); }
void Clear_Zorla312RxRom() { Zorla312RxRom.fill(0); }

void Set_Zorla312TxRom_Default(TZorla312Frm*)
{
    TxCodec::SetTxDefault(Zorla312TxRom, Zorla312_Family, Zorla312_Family, Model);
}

void Set_Zorla312RxRom_Default(TZorla312Frm*)
{
    using namespace Rx312Map;
    // Zeroes the whole image first, so every cell not set below stays zero.
    Clear_Zorla312RxRom();
    // Both EEID bytes take the same value, the one Load_Zorla312Rom_File requires in both cells of
    // a receiver file.
    Zorla312RxRom[EEIDHigh] = EEIDByte;
    Zorla312RxRom[EEIDLow] = EEIDByte;
    Zorla312RxRom[18] = 0;
    Zorla312RxRom[Mode0Minutes] = DefaultMode0Minutes;
}

void Load_Zorla312TxRom_Default(TZorla312Frm* form)
{
    Set_Zorla312TxRom_Default(form);
    Zorla312TxRom_To_Frm(form);
}

void Load_Zorla312RxRom_Default(TZorla312Frm* form)
{
    Set_Zorla312RxRom_Default(form);
    Zorla312RxRom_To_Frm(form);
}

bool Zorla312_SelectionIncomplete(TZorla312Frm* form)
{
    // Unlike the 308, there is no selector-step check here.
    return form->ChannelUnselected();
}

// ---- Transmitter

void Zorla312Frm_To_TxRom(TZorla312Frm* form)
{
    using namespace TxMap;
    TEeprom24lc04 img = Zorla312TxRom; // packed into a copy: a failing pack changes nothing
    // kind picks one of three branches below. Kind 0 uses mode, kind 1 is always mode 1, and any
    // other kind is packed as FHSS.
    const auto [kind, mode] = TxCodec::CheckedKindAndMode(*form);
    TShutdownTimes time; // the safety-wake time of mode 0

    img[ModelCode] = 0;
    // OptionA and OptionB start from the image's stored bytes, so any bit not set or cleared below
    // keeps its stored value.
    quint8 a = img[OptionA];
    quint8 b = img[OptionB];
    const bool rech = form->Mode1_rechargeable_chk->isChecked();
    const bool wake = form->StartBtnWakup_Chk->isChecked();
    img[EEIDHigh] = Zorla312_Family;
    // The low EEID byte encodes the type kind within this family.
    img[EEIDLow] = ModelByteOfKind(Zorla312_Family, kind);
    SetBit(a, OptA::Start7th, form->Start_SEL2->isChecked());
    SetBit(a, OptA::Straight, form->Straight_cbx->isChecked());
    TxCodec::PackInterlock(*form, a, b);
    // MSSI is forced off for kind 2 whatever the form's rule says.
    SetBit(b, OptB::MSSI, kind != 2 && form->MssiPackRule());
    // Kind 0 is the only branch that honours mode. Mode 1 sets the Mode1 bit and allows EMS and
    // rechargeable; mode 0 packs the mode-0 time instead.
    if (kind == 0) {
        TxCodec::PackGidAndId(*form, img);
        SetBit(a, OptA::Mode1, mode == 1);
        SetBit(a, OptA::POS, form->POS_Check->isChecked());
        TxCodec::PackPssr(*form, mode, a);
        SetBit(a, OptA::EMS, form->EMS_Check->isChecked() && mode == 1);
        // Clears the wake, custom-time, unused and FHSS-table bits together for kind 0.
        b &= quint8(~(OptB::Wake | OptB::CustomMode1Time | OptB::Unused2 | OptB::FhssFixTable));
        SetBit(b, OptB::Rechargeable, rech && mode == 1);
        TxCodec::PackBand(*form, Model, img);
        if (mode == 1)
            TxCodec::PackMode1Time(*form, *form, kind, wake, img, b);
        else
            TxCodec::PackMode0Time(*form, time, img, b);
    } else {
        // Non-zero kinds always clear POS, PSSR and EMS, and store wake and rechargeable without
        // regard to mode.
        a &= quint8(~(OptA::POS | OptA::PSSR | OptA::EMS));
        SetBit(b, OptB::Wake, wake);
        b &= quint8(~(OptB::CustomMode1Time | OptB::FhssFixTable));
        SetBit(b, OptB::Rechargeable, rech);
        if (kind == 1) {
            TxCodec::PackGidAndId(*form, img);
            SetBit(a, OptA::Mode1, true);
            TxCodec::PackBand(*form, Model, img);
        } else {
            SetBit(b, OptB::Unused2, false);
            TxCodec::PackFhss(*form, img, a, b);
        }
        // Every non-zero kind packs a mode-1 time.
        TxCodec::PackMode1Time(*form, *form, kind, wake, img, b);
    }
    TxCodec::PackSelector(*form, img, b); // byte 143 belongs to the transmitter
    // a and b are written back only after every helper has run, since PackInterlock, PackPssr, the
    // time packers, PackFhss and PackSelector all edit them.
    img[OptionA] = a;
    img[OptionB] = b;
    TxCodec::PackRepairDates(*form, img);
    TxCodec::PackMemoAsItStands(*form, img);
    // The single assignment that commits the pack. Any throw above leaves Zorla312TxRom as it was.
    Zorla312TxRom = img;
}

namespace {

// The 312's values for the family's transmitter unpack (the pack above is the 312's own).
TxCodec::TFamilyTx Family()
{
    // Built fresh on each call. Unlike the 308, the selector is always shown, and the record
    // carries no mode-0 time member.
    return {.family = Zorla312_Family,
            .model = Model,
            .bandTitle = QStringLiteral("Zorla 312 readback data..."),
            .labels = &RecordLabels312,
            .memoTrimmed = false,
            .keepFhssBand = false,
            .selectorShown = true, // whatever the firmware
            .maxSelector = 3,
            .mode0Time = nullptr,
            .kind1ClearsFhssBit = true,
            .en13849Mode0Stops = true,
            .optionsBeforeMode1List = true,
            .pressingCount = 17,
            .lockCount = 12,
            .selectorRow = TxCodec::TxSelectorRow::NumberAndNames};
}

} // namespace

QString Zorla312TxRom_UnpackError(const TEeprom24lc04& image)
{
    // Takes the EN13849 flag from the family record, so this check and the unpack use the same
    // setting.
    return TxCodec::UnpackError(image, Zorla312_Family, Family().en13849Mode0Stops);
}

void Zorla312TxRom_To_Frm(TZorla312Frm* form) { TxCodec::UnpackFamilyTx(*form, Family(), Zorla312TxRom); }

// ---- Receiver

void Zorla312Frm_To_RxRom(TZorla312Frm* form)
{
    using namespace Rx312Map;
    // Packed into a copy and committed at the end, like the transmitter.
    TEeprom24lc04 img = Zorla312RxRom;
    // HexDigitsOnly keeps only the hex digits. The quint8 cast keeps the low byte, so a parsed
    // 0x1A5 stores 0xA5.
    img[GID] = quint8(HexTextToInt(HexDigitsOnly(form->GID_Combo1->text())));
    img[Zero] = 0;
    img[EEIDHigh] = EEIDByte;
    img[EEIDLow] = EEIDByte;
    const int i = form->Rx_M0_ShutDownTime_cbx->currentIndex();
    // An index outside the list, such as -1 when nothing is selected, stores the default minutes.
    img[Mode0Minutes] = i >= 0 && i < Mode0Count ? Mode0MinutesList[i] : DefaultMode0Minutes;
    for (int n = 0; n < TxMap::RepairDateCount; ++n) {
        try {
            // Each repair date takes four bytes, so date n starts at RepairDates + 4n. For
            // example, n = 2 starts 8 bytes in.
            SetYMD(form->SDate[size_t(n)]->text(), img, RepairDates + 4 * n);
        } catch (const ErrorMessage&) {
            // hidden field: left as the image holds it
        }
    }
    TxCodec::PackMemoAsItStands(*form, img, Memo);
    Zorla312RxRom = img;
}

void Zorla312RxRom_To_Frm(TZorla312Frm* form)
{
    using namespace Rx312Map;
    // A reference, so an unlisted mode-0 minutes value is replaced in the image itself and not
    // only in the form.
    TEeprom24lc04& img = Zorla312RxRom;
    TxCodec::UnpackIdentity(*form, img);
    form->GID_Combo1->setText(ByteToHex(img[GID]));
    form->SetEEID_MEdit(ReceiverEEID);
    for (int n = 0; n < TxMap::RepairDateCount; ++n)
        form->SDate[size_t(n)]->setText(YmdTextOfBytes(img, RepairDates + 4 * n));
    // Searches the list from the end. i ends at the matching index, or at -1 when no entry
    // matches.
    int i = Mode0Count;
    while (--i >= 0 && Mode0MinutesList[i] != img[Mode0Minutes]) {
    }
    // A minutes byte found nowhere in the list is rewritten to the default, and the combo shows
    // the default index.
    if (i < 0) {
        img[Mode0Minutes] = DefaultMode0Minutes;
        i = Mode0DefaultIndex;
    }
    form->Rx_M0_ShutDownTime_cbx->setCurrentIndex(i);
    // The same ANSI decoding as the transmitter's, so an untouched memo is written back unchanged.
    form->Customer_Memo->setText(BytesToAnsiText(img, Memo, TxMap::MemoLength));

    const auto& L = RecordLabels312;
    GridAssign(ReportGrid, form->advsg1);
    GridClear(ReportGrid);
    // GridAddRow's result minus one addresses the row just added, which is then made bold as the
    // heading.
    const int head = GridAddRow(ReportGrid, L[1], L[0]);
    GridSetBoldRow(ReportGrid, head - 1, L[1], L[0], clLime);
    GridAddRow(ReportGrid, L[2],
               MinutesToText(TxMap::PoweredMinutesOf(img)) + QStringLiteral("  ") + QString::number(img[PoweredSeconds]) + MsgText[83]);
    // Two-byte counters are passed high byte first, and the high byte sits at the following
    // address.
    GridAddRow(ReportGrid, L[3], WordToDecText(img[PowerInputTimes + 1], img[PowerInputTimes]));
    GridAddRow(ReportGrid, L[6], WordToDecText(img[PowerInsufficiencyTimes + 1], img[PowerInsufficiencyTimes]));
    // PrevGID shows as two hex digits and PrevID as binary digits.
    GridAddRow(ReportGrid, L[8], Format(QStringLiteral("%2.2x"), {img[PrevGID]}));
    GridAddRow(ReportGrid, L[9], ByteToBinText(img[PrevID]));
    GridAddEmptyRow(ReportGrid);
    GridFocusCell(ReportGrid, 1, 2);
    // Pairs with the GridAssign above.
    GridRelease(ReportGrid);
}

// ---- Write lists

bool z312ep_TX_to_z312Tx_ep24datas(TZorla312Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    // Uses the shared transmitter list builder, and the image parameter is a by-value copy.
    return TxCodec::TxWriteList(image, list);
}

bool z312ep_RX_to_z312Rx_ep24datas(TZorla312Frm*, TEeprom24lc04 image, TEp24DataList& list)
{
    using namespace Rx312Map;
    // Cleared first, so the list holds only this image's cells.
    list.Clear();
    list.Append(GID, image[GID]);
    list.Append(EEIDHigh, image[EEIDHigh]);
    // AppendPreviousGid gets both the stored previous GID and the new GID to decide the PrevGID
    // cell.
    TxCodec::AppendPreviousGid(list, PrevGID, image[PrevGID], image[GID]);
    // Every address from PrevID through Mode0Minutes inclusive is listed, then each memo byte.
    for (int a = PrevID; a <= Mode0Minutes; ++a)
        list.Append(quint16(a), image[size_t(a)]);
    for (int a = Memo; a < Memo + TxMap::MemoLength; ++a)
        list.Append(quint16(a), image[size_t(a)]);
    return list.GetCount() > 0;
}

// ---- Parameter files

bool Load_Zorla312Rom_File(TZorla312Frm* form, const QString& fileName)
{
    IniFile ini;
    bool tx = true;
    // OpenModelParamFile reports through tx which side the file holds.
    if (!OpenModelParamFile(fileName, Model, ini, tx))
        return false;
    const TParamFileModel& names = ParamFileModel(ParamFileModelRow(Model));
    const QString section = QString::fromLatin1(tx ? names.TxSection : names.RxSection);
    // The whole section is read into a scratch image; only a valid file changes the side and image.
    // The type keys decide first: a file of another type is refused even when a later cell is too
    // large, while a type key too large for its cell is an error.
    TEeprom24lc04 scratch{};
    QString error;
    // Every cell is read before any check, but a read failure is acted on only after the type keys
    // pass.
    const bool cellsFit = ReadParamCells(ini, section, scratch, &error);
    if (tx) {
        auto typeKey = [&](int address) {
            return ParamHexValue(ini.ReadString(section, ParamCellKey(address), QStringLiteral("00")));
        };
        // A missing key reads as "00".
        const std::uint64_t high = typeKey(TxMap::EEIDHigh), low = typeKey(TxMap::EEIDLow);
        // A type key too big for a byte is an error rather than a refusal, and it throws with the
        // read error text.
        if (high > 0xFF || low > 0xFF)
            throw ErrorMessage(error);
        // A foreign family byte, or a model byte with no kind in this family, is a quiet refusal,
        // even when other cells overflow.
        if (high != Zorla312_Family || TxMap::TypeKindOfModelByte(Zorla312_Family, quint8(low)) < 0)
            return false;
        if (!cellsFit)
            throw ErrorMessage(error);
        // The scratch image must also unpack, so a file cannot put into Zorla312TxRom an image
        // that the form cannot show.
        error = Zorla312TxRom_UnpackError(scratch);
        if (!error.isEmpty())
            throw ErrorMessage(error);
        // The side switches and the image is replaced only after every check has passed.
        form->TxRx_is_Change(true);
        Zorla312TxRom = scratch;
    } else {
        // The receiver test is textual. Each trimmed EEID cell must equal EEIDByte formatted as
        // two hex digits.
        const QString eeidByte = Format(QStringLiteral("%2.2x"), {int(Rx312Map::EEIDByte)});
        auto receiverByte = [&](int address) {
            return Trim(ini.ReadString(section, ParamCellKey(address), QStringLiteral("00"))) == eeidByte;
        };
        // The receiver side makes no unpack check.
        if (!receiverByte(Rx312Map::EEIDHigh) || !receiverByte(Rx312Map::EEIDLow))
            return false;
        if (!cellsFit)
            throw ErrorMessage(error);
        form->TxRx_is_Change(false);
        Zorla312RxRom = scratch;
    }
    return true;
}

bool Save_Zorla312Rom_File(TZorla312Frm*, const QString& fileName, QString* error)
{
    // Zorla312_IsTxFlag picks which of the two images is written.
    return SaveSideParamFile(fileName, Model, Zorla312_IsTxFlag, Zorla312TxRom, Zorla312RxRom, error);
}

void ResetZ312CommFunit()
{
    ResetCodecState(Zorla312Frm, Zorla312_IsTxFlag, Zorla312TxRom, Zorla312RxRom);
}
