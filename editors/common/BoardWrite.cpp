#include "editors/common/BoardWrite.h"

#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/Transmitter_firmware_bug_Fix.h"
#include "editors/common/TxMemoryMap.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int ErrorTicks = 999;
const QString CrLf = QStringLiteral("\r\n");

bool Contains(const std::vector<quint16>& list, quint16 v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Puts the group-ID bookkeeping back unless the write succeeded: a retry writes the same history.
class BookkeepingGuard {
public:
    ~BookkeepingGuard()
    {
        if (m_keep)
            return;
        LastGID = m_gid;
        LastID = m_id;
        IDChangeCount = m_count;
    }
    void Keep() { m_keep = true; }

private:
    quint8 m_gid = LastGID;
    quint8 m_id = LastID;
    quint16 m_count = IDChangeCount;
    bool m_keep = false;
};

// Builds the list, writes it, reads it back and reports under `title`. After a verified write the
// image holds what the board holds in the written cells: the list's history cells (previous group
// ID and ID, ID-change counter) too, so the next write carries them on instead of the older ones.
template <class List, class Image>
bool TransferList(const std::function<bool(List&)>& build, const QString& listName, const QString& title,
                  int successTicks, Image& image)
{
    BookkeepingGuard bookkeeping;
    List list;
    if (!build || !build(list) || list.GetCount() == 0) {
        ShowErrMsg(title, listName + " function error", ErrorTicks);
        return false;
    }
    if (!list.WriteToUSB()) {
        ShowErrMsg(title, list.ErrMsg, ErrorTicks);
        return false;
    }
    List readback;
    list.CopyNullDataTo(readback);
    if (!readback.ReadComparisonForUSB(list)) {
        ShowErrMsg(title, readback.ErrMsg, ErrorTicks);
        return false;
    }
    bookkeeping.Keep();
    for (const auto& cell : list.Datas)
        image[cell.ep_adr] = cell.ep_dat;
    ShowSuccessMsg(title, MsgText[16], successTicks);
    return true;
}

QString FirmwareGateText(const TFirmwareGate& gate, quint16 firmware)
{
    const QString minimum = Format("%0.2x.%2.2x", {gate.minimum >> 8, gate.minimum & 0xFF});
    return Translate(gate.feature) + ", " + CrLf + Translate("Transmitter firmware version")
         + Format(" %0.2x.%2.2x < ", {firmware >> 8, firmware & 0xFF}) + minimum;
}

bool IsNullSerial(const QString& serial, int digits)
{
    return serial == QString(digits, '0') || serial.toUpper() == QString(digits, 'F');
}

// A firmware version the write needs could not be read: nothing is written.
void ReportUnreadFirmware(const TBoardModel& model)
{
    ShowErrMsg(model.profile.titles.write.tx, MsgText[14] + CrLf + Format("Read for ox%4.4x error...", {TxMap::FirmwareVersion}),
               ErrorTicks);
}

// The transmitter checks before a write, in order: firmware gates (and the version the 04.24 fix
// needs), device type, band, serial number. False: the write is refused.
bool TxChecksPass(const TBoardModel& model)
{
    const int kind = model.typeKind();
    const int mode = model.mode();
    // A model without gates that keeps no version (the Zorla1700) reads none.
    if (!model.gates.empty() || (model.profile.quirks.gateFirmware == TGateFirmware::ToTxFirmwareVersion)) {
        const std::optional<quint16> read = ReadTxFirmwareVersion();
        const quint16 firmware = read.value_or(0);
        if (model.profile.quirks.gateFirmware == TGateFirmware::ToTxFirmwareVersion)
            TxFirmwareVersion = firmware;
        // The version matters to a model with the 04.24 fix and to every gate that applies.
        bool needed = model.profile.quirks.firmwareFix == TFirmwareFix::Fix0424;
        for (const TFirmwareGate& gate : model.gates)
            needed = needed || gate.applies(kind, mode);
        if (!read && needed) {
            ReportUnreadFirmware(model);
            return false;
        }
        for (const TFirmwareGate& gate : model.gates) {
            if (gate.applies(kind, mode) && firmware < gate.minimum) {
                ShowErrMsg(model.profile.titles.gate, FirmwareGateText(gate, firmware), ErrorTicks);
                return false;
            }
        }
    }

    if (Contains(model.profile.txEEIDs, ConnectedEEID)) {
        if (ConnectedEEID != model.formEEID()) {
            ShowErrMsg(model.profile.titles.eeidDiff, model.profile.EeidDiffText(), ErrorTicks);
            return false;
        }
        if (!ConfirmWarning(model.profile.TxWriteAskText()))
            return false;
    } else if (!IsEmptyEEID(ConnectedEEID)) {
        ShowErrMsg(model.profile.titles.txForeignWrite, model.profile.TxWriteForeignText(), ErrorTicks);
        return false;
    }

    if (std::find(model.profile.bandCheckKinds.begin(), model.profile.bandCheckKinds.end(), kind) != model.profile.bandCheckKinds.end()) {
        const int editorBand = TZorlaFreqRec::_Get_Band_Value(model.profile.modelCode, model.bandIndex());
        const int boardBand = ReadBandByte();
        if (editorBand != boardBand) {
            ShowErrMsg(model.profile.titles.band,
                       Format(Translate("BAND Diffence!! (Source: %s => Target:%s)"),
                              {TZorlaFreqRec::_Get_Band_Name(boardBand), TZorlaFreqRec::_Get_Band_Name(editorBand)}),
                       ErrorTicks);
            return false;
        }
    }

    const auto serialText = [&model](const char* text) {
        return (model.profile.quirks.serialTexts == TSerialTexts::Translated) ? Translate(text) : QString::fromLatin1(text);
    };
    const int digits = (model.profile.quirks.serialDigits == TSerialDigits::Six) ? 6 : 8;
    const QString editorSerial = Trim(model.serialText());
    QString boardSerial;
    if (!((model.profile.quirks.serialDigits == TSerialDigits::Six) ? ReadSN6Text(boardSerial) : ReadSN8Text(boardSerial))) {
        ShowErrMsg(model.profile.titles.serialFail, serialText("Get SerialNumber data fail~ "), ErrorTicks);
        return false;
    }
    if (editorSerial != boardSerial) {
        const QString question = Translate("SerialNumber Diffence!!") + CrLf
                               + Format("(%s <> Target:%s)", {editorSerial, boardSerial}) + CrLf
                               + Translate("Continue or cancel  ?");
        return ConfirmWarning(question);
    }
    if (IsNullSerial(boardSerial, digits) || editorSerial == QString(digits, '0')) {
        if (model.profile.quirks.equalNullSerial == TEqualNullSerial::Asks)
            return ShowMsgDlg("SerialNumber is null ~~ \r\nDo you want to write in ?", mtError, mbOKCancel) == mrOk;
        ShowErrMsg(model.profile.titles.serialNull, serialText("SerialNumber is null ~~ "), ErrorTicks);
        return false;
    }
    return true;
}

bool RxChecksPass(const TBoardModel& model)
{
    if (model.rxWritePrecheck && !model.rxWritePrecheck())
        return false;
    if (LastBoardStatus != model.profile.rxStatus) {
        ShowErrMsg(model.profile.titles.rxStatusWrite, model.profile.RxWriteStatusText(), ErrorTicks);
        return false;
    }
    if (ConnectedEEID == model.profile.rxEEID)
        return ConfirmWarning(model.profile.RxWriteAskText());
    if (IsEmptyEEID(ConnectedEEID))
        return true;
    return ConfirmWarning(model.profile.RxWriteForeignAskText());
}

} // namespace

bool BoardSendDataBtnClick(const TBoardModel& model)
{
    const std::shared_ptr<void> operation = model.beginOperation(TBoardOperation::Write);
    if (!operation)
        return false;
    const bool tx = model.isTx();
    if (tx && model.txWritePrecheck && !model.txWritePrecheck())
        return false;
    quint8 status = 0;
    if (!CheckTxRxBoard(tx ? TxSide : RxSide, status))
        return false;
    ConnectedEEID = ReadBoardEEID();
    if (ConnectedEEID > 0xFFFD)
        ConnectedEEID = ReadBoardEEID();
    if (tx) {
        if (!TxChecksPass(model))
            return false;
        if (model.profile.quirks.firmwareReread == TFirmwareReread::BeforeWrite) {
            // The 04.24 fix follows this version: unread, nothing is written.
            const std::optional<quint16> firmware = ReadTxFirmwareVersion();
            TxFirmwareVersion = firmware.value_or(0);
            if (!firmware && model.profile.quirks.firmwareFix == TFirmwareFix::Fix0424) {
                ReportUnreadFirmware(model);
                return false;
            }
        }
        return model.txWriteTransfer ? model.txWriteTransfer() : BoardWriteTxRom(model);
    }
    if (!RxChecksPass(model))
        return false;
    return BoardWriteRxRom(model);
}

bool BoardWriteTxRom(const TBoardModel& model)
{
    model.pack(true);
    if (model.profile.quirks.firmwareFix == TFirmwareFix::Fix0424 && TxFirmwareVersion == BuggyTxFirmware)
        Fix_Tx_Firmware0424_Flags(*model.txImage);
    return TransferList(model.txWriteList, model.profile.txWriteListName, model.profile.titles.write.tx, model.profile.writeSuccessTicks,
                        *model.txImage);
}

bool BoardWriteRxRom(const TBoardModel& model)
{
    TransferCancel = 0;
    model.pack(false);
    if (model.rx24Image)
        return TransferList(model.rx24WriteList, model.profile.rxWriteListName, model.profile.titles.write.rx, model.profile.writeSuccessTicks,
                            *model.rx24Image);
    return TransferList(model.rx93WriteList, model.profile.rxWriteListName, model.profile.titles.write.rx, model.profile.writeSuccessTicks,
                        *model.rx93Image);
}
