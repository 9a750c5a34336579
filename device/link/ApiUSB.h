#pragma once
// The programmer's command set over the HID link: status, reset, 24LC04 byte and 93LC46 word
// reads and writes, buzzer, and the composite reads of the board identity.
//
// Every command is one request report and up to N reply reports; a reply that does not echo the
// request (a late or stray reply of another request, a foreign report) is skipped, never taken
// for the answer. No command throws or shows anything: failures come back as false, a status of
// 0xFF, an EEID of 0xFFFE / 0xFFFF, a band byte of 0xFF, no firmware version or an empty text.
// Commands pump events (user input excluded) between their steps. Only one exchange runs at a
// time: a command reached through that pumping while another waits for its replies is refused
// (its failure value), except the buzzer, whose pattern is sent after the outer command.
#include "device/board/ProgrammerStatus.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

constexpr std::uint16_t UsbVID = 0x04D8;
constexpr std::uint16_t UsbPID = 0x0066;

// Shared device values (process-wide).
extern std::uint8_t ProgrammerVersion;   // reply byte 8 of the last valid RS reply; 0xFF while asking
extern std::uint8_t TransferCancel;      // 1 stops a running list transfer or read loop
extern bool StatusPollBusy;              // the status monitor skips its tick while set
extern std::uint16_t TxFirmwareVersion;  // BCD, 0x0424 for 04.24; 0 when unknown
extern QString LastUsbError;             // reason of Write24's last failure
extern std::uint8_t LastBoardStatus;     // last status byte seen by the board checks, 0xFF at start
extern std::uint16_t ConnectedEEID;      // device-type word of the attached board
// Puts every shared value above back to its start value (tests).
void ResetDeviceValues();

// Link level: true while the programmer is open and plugged in.
bool IsProgrammerAttached();
// IsProgrammerAttached, else a new search for UsbVID/UsbPID; never throws.
bool ConnectProgrammer();

// RS: the status byte (0xFF when no valid reply came). mode is always '$'.
std::uint8_t QueryStatus(QChar mode = QChar('$'));
// Up to 4 QueryStatus calls, stopping at 1, 3, 0x11 or 0x13; the last status.
std::uint8_t QueryStatusRetry(QChar mode = QChar('$'));
// RST; the reply, if any, is read and ignored.
void ResetProgrammer();

bool Write24(std::uint16_t address, std::uint8_t value);
bool Read24(std::uint16_t address, std::uint8_t& value);  // value 0 on failure
bool Write93(std::uint16_t wordAddress, std::uint16_t data);
bool Read93(std::uint16_t wordAddress, std::uint16_t& data);  // data 0 on failure
bool WriteVerify24(std::uint16_t address, std::uint8_t value);  // one second try on a mismatch
bool WriteVerify93(std::uint16_t wordAddress, std::uint16_t data);

// Composite reads.
std::uint16_t ReadEEID24();     // bytes 9 (high) and 13 (low); 0xFFFE when a read fails
std::uint16_t ReadEEID93();     // low bytes of words 4 (high) and 6 (low); 0xFFFE on failure
std::uint16_t ReadBoardEEID();  // by status; up to 3 tries while 0xFFFF; 0xFFFF without a board
bool ReadSN8Text(QString& text);  // "%2.2X" of bytes 0-3; empty on failure
bool ReadSN6Text(QString& text);  // "%2.2X" of bytes 1-3 (bytes 0-3 read, 1 ms apart)
std::uint8_t ReadBandByte();      // byte 0x8A, one retry; 0xFF when unreadable
// The word of bytes 0xF0 (high) and 0xF1, confirmed: read twice and taken only when both agree (a
// try that fails is made once more). Nothing when no two words could be read or they differ.
std::optional<std::uint16_t> ReadTxFirmwareWord();
// That word as a BCD version (TxFirmwareVersionOf).
std::optional<std::uint16_t> ReadTxFirmwareVersion();
// The version a word of bytes 0xF0-0xF1 stands for: the word when its hex digits are all decimal,
// else 0.
std::uint16_t TxFirmwareVersionOf(std::uint16_t word);

// The text explaining a status byte ("Satus: %2.2x  \r\n" and a line per error bit).
QString StatusText(std::uint8_t status);

// Buzzer: sent only when ProgrammerVersion is 5 to 32; mode 0 silences, mode 1 plays a pattern.
bool Buzzer(std::uint8_t mode, std::uint8_t param1, std::uint8_t param2, std::uint16_t count);

struct BuzzerPattern {
    std::uint8_t mode = 0;
    std::uint8_t param1 = 0;
    std::uint8_t param2 = 0;
    std::uint16_t count = 0;
    friend bool operator==(const BuzzerPattern&, const BuzzerPattern&) = default;
};
namespace BuzzerPatterns {
constexpr BuzzerPattern Off{0, 0, 0, 0};
constexpr BuzzerPattern Connect{1, 10, 0, 2};
constexpr BuzzerPattern BoardAttached{1, 5, 5, 2};
constexpr BuzzerPattern Error{1, 10, 5, 100};
constexpr BuzzerPattern Success{1, 20, 0, 2};
constexpr BuzzerPattern Message{1, 10, 0, 1};
} // namespace BuzzerPatterns

bool BuzzerOff();          // the timed dialog, when it closes
bool BeepConnect();        // the status monitor, programmer found
bool BeepBoardAttached();  // the status monitor, board attached
bool BeepError();          // ShowErrMsg
bool BeepSuccess();        // ShowSuccessMsg
bool BeepMessage();        // ShowMsg, ShowMsgDlg

// True while a command waits for its replies (a nested command would be refused).
bool UsbExchangeRunning();
