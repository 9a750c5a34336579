#include "editors/common/BoardRead.h"

#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/windows/GaugeUnit1.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/Transmitter_firmware_bug_Fix.h"
#include "editors/common/TxMemoryMap.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr TColor ReadColor = 0x0099FF;  // orange
constexpr int ErrorTicks = 999;

// Frees the progress window on every way out of a cell loop.
struct GaugeFreer {
    ~GaugeFreer() { FreeGauge(); }
};

void ReportReadError(const TBoardModel& model, TReadError kind, const QString& title, const QString& text)
{
    if (model.readError)
        model.readError(kind, title, text);
    else
        ShowErrMsg(title, text, ErrorTicks);
}

// Reads cells 0 .. buffer size - 1 into the zeroed buffer. The percent of the last cell is kept
// below 100 until the loop has read it.
template <class Buffer, class ReadCell>
bool ReadCells(const TBoardModel& model, Buffer& buffer, ReadCell readCell, const QString& errorTitle)
{
    GaugePercent = 0;
    TransferCancel = 0;
    buffer.fill(0);
    GaugeFreer freer;
    ShowGauge(MsgText[50], ReadColor);
    TCellLoop loop;
    loop.count = int(buffer.size());
    loop.failureLimit = model.profile.readFailureLimit;
    loop.skip = model.profile.skipReadAddress;
    loop.step = [&](int address) {
        return readCell(quint16(address), buffer[size_t(address)]) ? TCellStep::Done : TCellStep::Failed;
    };
    int address = 0;
    if (RunCellLoop(loop, address) == TCellLoopEnd::Complete)
        return true;
    FreeGauge();
    ReportReadError(model, TReadError::Incomplete, errorTitle,
                    MsgText[139] + "\r\n" + Format("Read for ox%4.4x error...", {address}));
    return false;
}

// Puts the image in place and unpacks it. An unpack that throws puts the previous image back; an
// image the editor refuses puts it back into the image and the form: false then.
template <class Image, class Fill>
bool Commit(const TBoardModel& model, bool tx, Image& image, Fill fill)
{
    const Image previous = image;
    try {
        if (model.setDefaults)
            model.setDefaults(tx);
        fill(image);
        model.unpack(tx);
    } catch (...) {
        image = previous;
        throw;
    }
    if (!model.imageAccepted || model.imageAccepted(tx))
        return true;
    image = previous;
    model.unpack(tx);
    return false;
}

// The read of a cell before the loop (device type, firmware version) failed: the read ends
// unfinished, with the loop's text.
void ReportUnreadCell(const TBoardModel& model, bool tx, const QString& line)
{
    ReportReadError(model, TReadError::Incomplete, tx ? model.profile.titles.read.tx : model.profile.titles.read.rx,
                    MsgText[139] + "\r\n" + line);
}

void ReportSuccess(const TBoardModel& model, bool tx)
{
    GaugePercent = 100;
    if (model.readSuccess) {
        model.readSuccess(tx);
        return;
    }
    const bool showing = model.isShowing && model.isShowing();
    const int ticks = tx ? (showing ? model.profile.txReadTicks.showing : model.profile.txReadTicks.hidden)
                         : (showing ? model.profile.rxReadTicks.showing : model.profile.rxReadTicks.hidden);
    const QString& own = tx ? model.profile.titles.readSuccess.tx : model.profile.titles.readSuccess.rx;
    ShowSuccessMsg(!own.isEmpty() ? own : tx ? model.profile.titles.read.tx : model.profile.titles.read.rx, MsgText[15], ticks);
}

bool Contains(const std::vector<quint16>& list, quint16 v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

} // namespace

bool BoardReadDataBtnClick(const TBoardModel& model)
{
    GaugePercent = 0;
    const std::shared_ptr<void> operation = model.beginOperation(TBoardOperation::Read);
    if (!operation)
        return false;
    const bool tx = model.isTx();
    if (!CheckTxRxBoardSimple(tx ? TxSide : RxSide))
        return false;
    ConnectedEEID = ReadBoardEEID();
    if (ConnectedEEID >= EEIDReadFailed)
        ConnectedEEID = ReadBoardEEID();
    if (ConnectedEEID >= EEIDReadFailed) {
        // No device type (board or programmer gone, cells unreadable): said, never a silent end.
        ReportUnreadCell(model, tx, IsProgrammerAttached() ? MsgText[128] : MsgText[124]);
        return false;
    }
    if (tx) {
        if (!Contains(model.profile.txEEIDs, ConnectedEEID)) {
            ReportReadError(model, TReadError::Refused, model.profile.titles.readRefusal.tx, model.profile.TxReadForeignText());
            return false;
        }
        if (model.profile.quirks.readFirmware == TReadFirmware::BeforeLoop) {
            const std::optional<quint16> firmware = ReadTxFirmwareVersion();
            TxFirmwareVersion = firmware.value_or(0);
            if (!firmware) {
                ReportUnreadCell(model, tx, Format("Read for ox%4.4x error...", {TxMap::FirmwareVersion}));
                return false;
            }
        }
        return BoardReadTxRom(model);
    }
    if (LastBoardStatus != model.profile.rxStatus) {
        ReportReadError(model, TReadError::Refused, model.profile.titles.readRefusal.rx, model.profile.RxReadStatusText());
        return false;
    }
    if (ConnectedEEID != model.profile.rxEEID) {
        ReportReadError(model, TReadError::Refused, model.profile.titles.readRefusal.rx, model.profile.RxReadForeignText());
        return false;
    }
    return BoardReadRxRom(model);
}

bool BoardReadTxRom(const TBoardModel& model)
{
    TEeprom24lc04 buffer{};
    if (!ReadCells(model, buffer, Read24, model.profile.titles.read.tx))
        return false;
    const bool accepted = Commit(model, true, *model.txImage, [&](TEeprom24lc04& image) {
        image = buffer;
        if (model.profile.quirks.firmwareFix == TFirmwareFix::Fix0424 && TxFirmwareVersion == BuggyTxFirmware)
            Fix_Tx_Firmware0424_Flags(image);
    });
    if (!accepted)
        return false;
    const TEeprom24lc04& image = *model.txImage;
    LastGID = image[TxMap::GID];
    LastID = image[TxMap::ID];
    IDChangeCount = quint16(image[TxMap::IDChangeTimes] << 8 | image[TxMap::IDChangeTimes + 1]);
    ReportSuccess(model, true);
    return true;
}

bool BoardReadRxRom(const TBoardModel& model)
{
    if (model.rx24Image) {
        // A receiver on a 24LC04 (the Zorla312): group ID in byte 8, ID in byte 11.
        TEeprom24lc04 buffer{};
        if (!ReadCells(model, buffer, Read24, model.profile.titles.read.rx))
            return false;
        if (!Commit(model, false, *model.rx24Image, [&](TEeprom24lc04& image) { image = buffer; }))
            return false;
        LastGID = (*model.rx24Image)[8];
        LastID = (*model.rx24Image)[11];
    } else {
        TEeprom93lc46 buffer{};
        if (!ReadCells(model, buffer, Read93, model.profile.titles.read.rx))
            return false;
        if (!Commit(model, false, *model.rx93Image, [&](TEeprom93lc46& image) { image = buffer; }))
            return false;
        LastGID = RxMap::High(*model.rx93Image, RxMap::GidWord);
        LastID = RxMap::Low(*model.rx93Image, RxMap::PrevGidIdWord);
    }
    IDChangeCount = 0;
    ReportSuccess(model, false);
    return true;
}
