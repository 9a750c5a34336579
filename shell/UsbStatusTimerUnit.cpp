/*
 * A 250 ms timer drives PollProgrammer. Each tick connects the programmer when it is not attached,
 * asks its status and identifies a board on its first two answering ticks. It then writes
 * programmer and board texts to the registered main window and the open model editor. The globals
 * here carry state from tick to tick: attach and error counters, one-shot beep and settle flags,
 * and the firmware cells read from a transmitter. StartStatusMonitor and EnableStatusMonitor do
 * nothing until CreateStatusMonitor has made the timer.
 */
#include "shell/UsbStatusTimerUnit.h"

#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/text/Format.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/board/ProgrammerStatus.h"
#include "device/link/Pump.h"
#include "device/link/myusbhid.h"
#include "shell/EditorFactory.h"
#include "shell/StatusBarUnit.h"

#include <climits>
#include <optional>

TMyTimer* UsbStatusTimer = nullptr;
int BoardAttachCount = 0;
int PollErrorCount = 0;
bool ConnectBeepDone = false;
bool AttachBeepDone = false;
bool HidSettleDone = false;
bool AutoSelectDone = false;

namespace {

// The attached transmitter's version cells (0xF0 high, 0xF1 low) as the monitor read them; none
// while unread or unreadable. The board text shows them as they are, whatever version
// TxFirmwareVersion makes of them.
std::optional<std::uint16_t> FirmwareCells;

// A function-local static, so the pointer exists on first use whatever the order of static
// initialisation; SetStatusMonitorWindow writes through the returned reference.
IStatusMonitorWindow*& MonitorWindow()
{
    static IStatusMonitorWindow* window = nullptr;
    return window;
}

// Holds StatusPollBusy for one tick, also when the tick ends by an exception.
class TPollBusyGuard {
public:
    // While the flag is set, a nested call to PollProgrammer returns at once, so one tick never
    // runs inside another.
    TPollBusyGuard() { StatusPollBusy = true; }
    ~TPollBusyGuard() { StatusPollBusy = false; }
    TPollBusyGuard(const TPollBusyGuard&) = delete;
    TPollBusyGuard& operator=(const TPollBusyGuard&) = delete;
};

// Saturates at INT_MAX so a status that repeats forever cannot overflow; e.g. BoardAttachCount
// stuck at INT_MAX never returns to 1 or 2, so identification does not rerun.
void CountUp(int& counter)
{
    if (counter < INT_MAX)
        ++counter;
}

// A slot past the end of MsgText yields an empty string instead of an out-of-range read.
QString Msg(int slot) { return slot < int(MsgText.size()) ? MsgText[slot] : QString(); }

// An older programmer (USB release 3 or more with firmware 3 or more) needs a moment to recover.
void SettlePause()
{
    if (GetHidVersion() >= 3 && ProgrammerVersion >= 3)
        HidPause(10);
}

// Used by Start and Enable; unlike ResetStatusMonitorState it also clears ConnectedEEID and
// ProgrammerVersion, and it leaves the beep and settle flags and the firmware cells as they are.
void ClearMonitorCounters()
{
    ConnectedEEID = 0;
    BoardAttachCount = 0;
    ProgrammerVersion = 0;
    PollErrorCount = 0;
}

// The EEID is read only while the stored one is invalid, by the 24 or 93 reader according to the
// status family. For a transmitter the firmware cells are read again on each call, but only once
// the EEID is valid, and an unreadable word leaves TxFirmwareVersion at 0. The attach beep then
// sounds once until NoBoardText, a lost connection or a reset clears AttachBeepDone.
void IdentifyBoard(std::uint8_t status)
{
    if (Is24Status(status)) {
        if (!IsValidEEID(ConnectedEEID))
            ConnectedEEID = ReadEEID24();
        if (status == StatusTx24) {
            FirmwareCells.reset();
            if (IsValidEEID(ConnectedEEID)) {
                FirmwareCells = ReadTxFirmwareWord();
                TxFirmwareVersion = FirmwareCells ? TxFirmwareVersionOf(*FirmwareCells) : 0;
            }
        }
    } else if (status == StatusRx93) {
        if (!IsValidEEID(ConnectedEEID))
            ConnectedEEID = ReadEEID93();
    }
    if (!AttachBeepDone) {
        BeepBoardAttached();
        AttachBeepDone = true;
    }
}

// Without the attached bit, the no-board message is used and the attach beep is re-armed.
// Otherwise the table is checked in order, e.g. a status with both the busy and finished bits
// gives the busy text. Each named case counts an error; a status with none of these bits does not.
QString NoBoardText(std::uint8_t status)
{
    if (!(status & StatusBoardAttached)) {
        CountUp(PollErrorCount);
        AttachBeepDone = false;
        return Msg(122);
    }
    // The first of these bits that is set names the status.
    static const struct {
        std::uint8_t bit;
        const char* text;
    } named[] = {{StatusReadFail, "Read EEPROM Fail in USB programmer..."},
                 {StatusWriteFail, "Write EEPROM Fail in USB programmer..."},
                 {StatusBusy, "USB programmer is busy~!"},
                 {StatusFinished, "USB Command finally~!"}};
    for (const auto& n : named)
        if (status & n.bit) {
            CountUp(PollErrorCount);
            return QString::fromLatin1(n.text);
        }
    return QStringLiteral("unknown status code error~!");
}

void WriteMainWindowBars(IStatusMonitorWindow& frm, const QString& programmerText, const QString& boardText,
                         std::uint8_t status)
{
    // The reset is stored back into ProgrammerVersion, so it holds for later ticks, not only for
    // this text.
    if (ProgrammerVersion == 0xFF)
        ProgrammerVersion = 0;
    TPanelStatusBar* codes = frm.CodeStatusBar();
    codes->SetPanelText(0, programmerText + Format(QStringLiteral(" (Ver%d)"), {ProgrammerVersion}));
    // Only the side bits choose TX or RX; any other side value leaves panel 1 empty.
    const int side = status & StatusSideMask;
    codes->SetPanelText(1, side == StatusTx24 ? QStringLiteral("TX") : side == StatusRx24 ? QStringLiteral("RX") : QString());
    codes->SetPanelText(2, Format(QStringLiteral("%2.2x"), {status}));
    codes->SetPanelText(3, Format(QStringLiteral("%4.4x"), {ConnectedEEID}));
    codes->SetPanelText(4, GetVersionText());
    codes->SetPanelText(5, GetSerialText());
    frm.BoardStatusBar()->SetPanelText(0, boardText);
    frm.DeviceStatusBar()->SetPanelText(0, GetDevicePath());
}

} // namespace

IStatusMonitorWindow* StatusMonitorWindow() { return MonitorWindow(); }
void SetStatusMonitorWindow(IStatusMonitorWindow* window) { MonitorWindow() = window; }

// Creates the timer at most once, so a second call only restarts it.
void CreateStatusMonitor()
{
    if (!UsbStatusTimer)
        UsbStatusTimer = new TMyTimer();
    StartStatusMonitor();
}

void DestroyStatusMonitor()
{
    if (!UsbStatusTimer)
        return;
    UsbStatusTimer->stop();
    UsbStatusTimer->disconnect();
    delete UsbStatusTimer;
    UsbStatusTimer = nullptr;
}

bool StartStatusMonitor()
{
    if (!UsbStatusTimer)
        return false;
    // Stopping and disconnecting before the new connect leaves exactly one PollProgrammer
    // connection, so repeated starts never run a tick twice per timeout.
    UsbStatusTimer->stop();
    ClearMonitorCounters();
    UsbStatusTimer->setInterval(StatusPollIntervalMs);
    UsbStatusTimer->disconnect();
    QObject::connect(UsbStatusTimer, &QTimer::timeout, UsbStatusTimer, &PollProgrammer);
    UsbStatusTimer->start();
    return true;
}

void EnableStatusMonitor(std::uint8_t mode)
{
    if (!UsbStatusTimer)
        return;
    if (mode == 0) {
        UsbStatusTimer->stop();
    } else if (mode == 1) {
        ClearMonitorCounters();
        UsbStatusTimer->start();
    }
}

void ForgetAttachedBoard()
{
    ConnectedEEID = 0;
    BoardAttachCount = 0;
}

void ResetStatusMonitorState()
{
    FirmwareCells.reset();
    BoardAttachCount = 0;
    PollErrorCount = 0;
    ConnectBeepDone = false;
    AttachBeepDone = false;
    HidSettleDone = false;
    AutoSelectDone = false;
}

void PollProgrammer()
{
    // Only the guard below sets and clears the flag, once per tick.
    if (StatusPollBusy)
        return;
    TPollBusyGuard busy;

    std::uint8_t status = 0xFF;
    QString programmerText;
    QString boardText;

    // Any tick that finds the programmer not attached re-arms both beeps, so a reconnect beeps
    // again.
    bool reachable = IsProgrammerAttached();
    if (!reachable) {
        reachable = ConnectProgrammer();
        ConnectBeepDone = false;
        AttachBeepDone = false;
    }

    // Unreachable: every per-programmer and per-board value is cleared, and status 0 stands for no
    // status, which later holds back the auto-select call.
    if (!reachable) {
        programmerText = Msg(124);
        boardText = Msg(122);
        ConnectedEEID = 0;
        TxFirmwareVersion = 0;
        FirmwareCells.reset();
        BoardAttachCount = 0;
        ProgrammerVersion = 0;
        PollErrorCount = 0;
        HidSettleDone = false;
        ConnectBeepDone = false;
        status = 0;
    } else {
        // Until ProgrammerVersion reaches 5 the flag stays clear, so the beep is tried again on
        // every tick.
        if (!ConnectBeepDone && ProgrammerVersion >= 5) {
            BeepConnect();
            ConnectBeepDone = true;
        }
        programmerText = Msg(125);
        // Pauses once per connection; the flag is re-armed only on a tick that finds the
        // programmer unreachable.
        if (!HidSettleDone) {
            HidSettleDone = true;
            SettlePause();
        }
        status = QueryStatusRetry(QChar('$'));

        if (IsBoardStatus(status)) {
            PollErrorCount = 0;
            CountUp(BoardAttachCount);
            LastBoardStatus = status;
            // Counts 1 and 2 identify; from 3 onward the stored EEID is only shown.
            if (BoardAttachCount == 1 || BoardAttachCount == 2)
                IdentifyBoard(status);
            boardText = DeviceTypeName(ConnectedEEID, status);
            // An invalid EEID other than 0xFFFF restarts the count so identification retries next
            // tick; with 0xFFFF the count runs on and identification stops after the second tick.
            if (!IsValidEEID(ConnectedEEID) && ConnectedEEID != 0xFFFF)
                BoardAttachCount = 0; // identify again on the next tick
            PumpNoInput();
        } else {
            // The board is forgotten, so the next one is identified anew and the main window may
            // follow it again.
            ConnectedEEID = 0;
            TxFirmwareVersion = 0;
            FirmwareCells.reset();
            AutoSelectDone = false;
            BoardAttachCount = 0;
            boardText = NoBoardText(status);
            // Three error ticks in a row with a nonzero status give a settle pause and restart the
            // count; e.g. errors on ticks 1, 2 and 3 pause on tick 3.
            if (PollErrorCount >= 3 && status != 0) {
                PollErrorCount = 0;
                SettlePause();
            }
        }
        // The board text was already built from the raw value; only the status passed on changes.
        if (status == StatusNoReply)
            status = StatusNoBoard;
    }

    // A transmitter's version cells as they are (a version that is not BCD too); none when they
    // could not be read.
    if ((status & StatusChipMask) == StatusTx24 && FirmwareCells)
        boardText += Format(QStringLiteral(" (version: %2.2x.%2.2x)"), {*FirmwareCells >> 8, *FirmwareCells & 0xFF});

    IStatusMonitorWindow* frm = StatusMonitorWindow();
    if (frm)
        WriteMainWindowBars(*frm, programmerText, boardText, status);

    if (IModelEditor* editor = OpenModelEditor())
        editor->SetStatusText({programmerText, boardText});

    // Only a status and a showing window pass the EEID and status on; whether to act is the
    // window's decision.
    if (status != 0 && frm && frm->IsShowing())
        frm->AutoSelectZorlaItem(ConnectedEEID, status);

    PumpNoInput();
}
