#pragma once
// The transmitter's firmware version in the board read and write: their rules in one place.
//
// The version is the word of cells 0xF0 (major) and 0xF1 (minor) in BCD, 0x0424 for 04.24; a word
// with a hex digit A to F is version 0 (TxFirmwareVersionOf). ReadTxFirmwareWord (ApiUSB) reads it
// confirmed: two reads that agree. TxFirmwareVersion (ApiUSB) is the version last taken from the
// attached transmitter, 0 when unknown; the 04.24 fix and the forms' safety wake follow it.
//
// Outside the read and the write, the status monitor (shell/UsbStatusTimerUnit) sets it too: for
// every transmitter attached, whatever its model, when it identifies the board, and back to 0 when
// the board or the programmer goes. The editors stop the monitor around a read or a write.
//
// Each model's profile gives its TTxFirmware (no default: every profile states its use):
//                   TxFirmwareVersion set by     re-read before   04.24   gates (minimum)
//                   the read   the write         the transfer     fix
//   307, 308, 312   yes        gates, re-read    yes              yes     start wake, kind 1 or 2 in mode 1
//                                                                         (04.23); safety wake, kind 0 in mode 0
//                                                                         (04.28); custom time in mode 1 (04.24)
//   304             no         re-read           yes              no      custom time in mode 1 (04.24)
//   Vanto           no         no                no               no      custom time in mode 1 (04.24)
//   Kovra 304       no         no                no               no      custom time in either mode (04.24)
//   1700            no         no                no               no      none; its cells hold two plain numbers
//                                                                         ("v%d.%d"), never taken as a version
//
// Read: before the cell loop the word is read confirmed (and where the read sets TxFirmwareVersion,
// set then, whatever the loop does). Unread, or a loop that reads another word in the cells: the
// read ends incomplete at 0x00F0 (TxFirmwareVersion 0 where set), nothing else changes. The image
// taken gets the fix before its unpack and is marked as read from the board
// (MarkTxImageFromBoard): its version cells are the word confirmed.
//
// Write, first of the transmitter checks: the gates read the version (a model with neither gates
// nor the fix reads none); unread, it counts as 0, and the write is refused ("Read for ox00F0
// error...") when the fix or a gate that applies needs it. A gate that applies to a version below
// its minimum refuses with its feature text. Last before the transfer, the re-read sets the
// version, or 0 when unread or other than the gates'. With the fix, that 0 refuses the write, and
// so does, on the board the form was read from (the serial equal, the image marked), a word other
// than the image's version cells, with a text that asks for a new read: the form's byte 132
// follows the version its read saw. The packed image gets the fix before the write list is built.
//
// The fix (Transmitter_firmware_bug_Fix) exchanges bits 6 and 7 of byte 132 while
// TxFirmwareVersion is 04.24, the same on a read and a write; parameter files never get it.
#include "device/board/EEPROMLibs.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

class IBoardSession;
struct TBoardProfile;

// ---- A model's data (TBoardProfile::firmware).

// Which versions go to TxFirmwareVersion, the re-read and the fix (the table above).
enum class TFirmwareUse {
    Fix0424,    // 307, 308, 312: every version read; re-read; the 04.24 fix
    RereadOnly, // 304: only the re-read before the transfer; no fix
    GatesOnly,  // Vanto, Kovra 304, 1700: the version meets the gates and nothing else
};

// When a gate applies. The form facts come from the open editor (IBoardSession); the type-kind and
// mode rules are the write's.
enum class TGateCondition {
    StartWakeInMode1,   // kind 1 or 2 in mode 1, the start pushbutton's wake checked
    SafetyWakeInMode0,  // kind 0 in mode 0, the safety button's wake checked
    CustomTimeInMode1,  // mode 1, the custom mode-1 shutdown time chosen
    CustomTime,         // the custom mode-1 shutdown time chosen, in either mode
};

// A transmitter feature that needs a minimum firmware before it may be written.
struct TFirmwareGate {
    QString feature;   // translated when shown: "[Assign 7th pushbutton wake] Function"
    quint16 minimum;   // BCD: 0x0423 for 04.23
    TGateCondition condition;
};

// No default constructor: a profile that does not state its use does not compile.
struct TTxFirmware {
    TTxFirmware(TFirmwareUse firmwareUse, std::vector<TFirmwareGate> firmwareGates)
        : use(firmwareUse), gates(std::move(firmwareGates))
    {
    }
    TFirmwareUse use;
    std::vector<TFirmwareGate> gates;  // in the order they are checked
};

// The gates of the 308 family (pb: the start pushbutton in texts, "7th"): the pushbutton wake
// (04.23), the safety wake (04.28), the custom mode-1 time (04.24).
std::vector<TFirmwareGate> TxFamilyGates(const QString& pb);
// The custom mode-1 shutdown time's gate (04.24).
TFirmwareGate CustomTimeGate(TGateCondition condition = TGateCondition::CustomTimeInMode1);

// ---- The rules.

bool HasFirmware0424Fix(const TBoardProfile& profile);
// Whether a transmitter write reads the version at all (the gates or the re-read).
bool WriteReadsFirmwareVersion(const TBoardProfile& profile);

// The 308 family's forms offer the safety button's wake while TxFirmwareVersion is 0 (unknown: an
// unpack keeps it) or at least its gate's minimum, 04.28.
bool SafetyWakeOffered();

// The line of a version that could not be read or confirmed: "Read for ox00F0 error...".
QString UnreadFirmwareLine();

// The 04.24 fix on an image read before its unpack, or packed before its write list is built.
void ApplyFirmwareFix(const TBoardProfile& profile, TEeprom24lc04& image);

// A transmitter read (BoardReadTxRom). False from either check ends the read incomplete with
// UnreadFirmwareLine (the read reports it).
class TTxFirmwareRead {
public:
    explicit TTxFirmwareRead(IBoardSession& session) : m_session(session) {}
    // Before the cell loop.
    bool Confirmed();
    // After the loop, on the cells it read.
    bool CellsAgree(const TEeprom24lc04& cells);
    // The image accepted by the editor.
    void ImageTaken();

private:
    IBoardSession& m_session;
    quint16 m_word = 0;
};

// A transmitter write (BoardSendDataBtnClick). False: refused, reported, nothing written.
class TTxFirmwareWrite {
public:
    explicit TTxFirmwareWrite(IBoardSession& session) : m_session(session) {}
    // First of the transmitter checks.
    bool GatesPass();
    // After the other checks, just before the transfer. sameSerial: the board's serial is the
    // editor's, not a board the technician chose to write in its place.
    bool ConfirmedBeforeTransfer(bool sameSerial);

private:
    IBoardSession& m_session;
    std::optional<quint16> m_gatesVersion;  // the version the gates read, when they read one
};
