#include "editors/common/BoardRead.h"

#include "editors/common/BoardFirmware.h"
#include "editors/common/BoardTransfer.h"

#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/windows/GaugeUnit1.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"

#include <algorithm>
#include <array>

namespace {

constexpr TColor ReadColor = 0x0099FF;  // orange

// Frees the progress window on every way out of a cell loop.
struct GaugeFreer {
    ~GaugeFreer() { FreeGauge(); }
};

// Reads cells 0 .. buffer size - 1 into the zeroed buffer. The percent of the last cell is kept
// below 100 until the loop has read it.
template <class Buffer, class ReadCell>
bool ReadCells(IBoardSession& session, Buffer& buffer, ReadCell readCell, const QString& errorTitle)
{
    const TBoardProfile& profile = session.BoardProfile();
    GaugePercent = 0;
    TransferCancel = 0;
    buffer.fill(0);
    GaugeFreer freer;
    ShowGauge(MsgText[50], ReadColor);
    TCellLoop loop;
    loop.count = int(buffer.size());
    loop.failureLimit = profile.readFailureLimit;
    loop.skip = profile.skipReadAddress;
    loop.step = [&](int address) {
        return readCell(quint16(address), buffer[size_t(address)]) ? TCellStep::Done : TCellStep::Failed;
    };
    int address = 0;
    if (RunCellLoop(loop, address) == TCellLoopEnd::Complete)
        return true;
    FreeGauge();
    session.ReportReadError(TReadError::Incomplete, errorTitle,
                            MsgText[139] + "\r\n" + Format("Read for ox%4.4x error...", {address}));
    return false;
}

// Puts the image in place and unpacks it. An unpack that throws puts the previous image back; an
// image the editor refuses puts it back into the image and the form: false then.
template <class Image, class Fill>
bool Commit(IBoardSession& session, bool tx, Image& image, Fill fill)
{
    const Image previous = image;
    try {
        session.SetSideDefaults(tx);
        fill(image);
        session.UnpackSide(tx);
    } catch (...) {
        image = previous;
        throw;
    }
    if (session.ImageAccepted(tx))
        return true;
    image = previous;
    session.UnpackSide(tx);
    return false;
}

// The read of a cell before the loop (device type, firmware version) failed: the read ends
// unfinished, with the loop's text.
void ReportUnreadCell(IBoardSession& session, bool tx, const QString& line)
{
    const TBoardTitles& titles = session.BoardProfile().titles;
    session.ReportReadError(TReadError::Incomplete, tx ? titles.read.tx : titles.read.rx, MsgText[139] + "\r\n" + line);
}

void ReportSuccess(IBoardSession& session, bool tx)
{
    GaugePercent = 100;
    session.ReportReadSuccess(tx);
}

} // namespace

bool BoardReadDataBtnClick(IBoardSession& session)
{
    GaugePercent = 0;
    const std::shared_ptr<void> operation = session.BeginOperation(TBoardOperation::Read);
    if (!operation)
        return false;
    const TBoardProfile& profile = session.BoardProfile();
    const bool tx = session.FormIsTx();
    if (!CheckTxRxBoardSimple(tx ? TxSide : RxSide))
        return false;
    ConnectedEEID = ReadBoardEEID();
    if (ConnectedEEID >= EEIDReadFailed)
        ConnectedEEID = ReadBoardEEID();
    if (ConnectedEEID >= EEIDReadFailed) {
        // No device type (board or programmer gone, cells unreadable): said, never a silent end.
        ReportUnreadCell(session, tx, IsProgrammerAttached() ? MsgText[128] : MsgText[124]);
        return false;
    }
    if (tx) {
        if (!profile.OwnsTxEEID(ConnectedEEID)) {
            session.ReportReadError(TReadError::Refused, profile.titles.readRefusal.tx, profile.TxReadForeignText());
            return false;
        }
        return BoardReadTxRom(session);
    }
    if (LastBoardStatus != profile.RxStatus()) {
        session.ReportReadError(TReadError::Refused, profile.titles.readRefusal.rx, profile.RxReadStatusText());
        return false;
    }
    if (ConnectedEEID != ReceiverEEID) {
        session.ReportReadError(TReadError::Refused, profile.titles.readRefusal.rx, profile.RxReadForeignText());
        return false;
    }
    return BoardReadRxRom(session);
}

bool BoardReadTxRom(IBoardSession& session)
{
    const TBoardProfile& profile = session.BoardProfile();
    const auto versionUnsure = [&] {
        ReportUnreadCell(session, true, UnreadFirmwareLine());
        return false;
    };
    // The version cells are the one place a read is confirmed (BoardFirmware.h).
    TTxFirmwareRead firmware(session);
    if (!firmware.Confirmed())
        return versionUnsure();
    TEeprom24lc04 buffer{};
    if (!ReadCells(session, buffer, Read24, profile.titles.read.tx))
        return false;
    if (!firmware.CellsAgree(buffer))
        return versionUnsure();
    const bool accepted = Commit(session, true, *session.TxImage(), [&](TEeprom24lc04& image) {
        image = buffer;
        ApplyFirmwareFix(profile, image);
    });
    if (!accepted)
        return false;
    firmware.ImageTaken();
    const TEeprom24lc04& image = *session.TxImage();
    LastGID = image[TxMap::GID];
    LastID = image[TxMap::ID];
    IDChangeCount = quint16(image[TxMap::IDChangeTimes] << 8 | image[TxMap::IDChangeTimes + 1]);
    ReportSuccess(session, true);
    return true;
}

bool BoardReadRxRom(IBoardSession& session)
{
    const TBoardProfile& profile = session.BoardProfile();
    if (session.Rx24Image()) {
        // A receiver on a 24LC04 (the Zorla312).
        TEeprom24lc04 buffer{};
        if (!ReadCells(session, buffer, Read24, profile.titles.read.rx))
            return false;
        if (!Commit(session, false, *session.Rx24Image(), [&](TEeprom24lc04& image) { image = buffer; }))
            return false;
        LastGID = (*session.Rx24Image())[Rx312Map::GID];
        LastID = (*session.Rx24Image())[Rx312Map::PrevID];
    } else {
        TEeprom93lc46 buffer{};
        if (!ReadCells(session, buffer, Read93, profile.titles.read.rx))
            return false;
        if (!Commit(session, false, *session.Rx93Image(), [&](TEeprom93lc46& image) { image = buffer; }))
            return false;
        LastGID = RxMap::High(*session.Rx93Image(), RxMap::GidWord);
        LastID = RxMap::Low(*session.Rx93Image(), RxMap::PrevGidIdWord);
    }
    IDChangeCount = 0;
    ReportSuccess(session, false);
    return true;
}
