/*
 * Drives a USB HID programmer through request and reply reports: each request puts three ASCII
 * command letters after a leading zero, and a reply counts only when it echoes those letters and,
 * for EEPROM commands, a chip status and the address. The Exchange guard lets one exchange own the
 * link at a time; a nested one is refused, and buzzer patterns asked for meanwhile are queued and
 * sent when the owner ends. Byte access to a 24LC04 (Read24/Write24) and word access to a 93LC46
 * (Read93/Write93) are the base for verified writes, the EEID, serial numbers, the band byte and
 * the transmitter firmware word. The globals below hold the state shared with callers, and
 * ResetDeviceValues restores their start values.
 */
#include "device/link/ApiUSB.h"

#include "device/text/Format.h"
#include "device/link/HidBackend.h"
#include "device/board/ProgrammerStatus.h"
#include "device/link/Pump.h"
#include "device/link/myusbhid.h"

#include <deque>

// Byte 8 of the last accepted RS reply; QueryStatus sets 0xFF before asking, so 0xFF stays when no
// reply matched. Buzzer commands are sent only for values 5 to 32, so both 0 and 0xFF block them.
std::uint8_t ProgrammerVersion = 0;
std::uint8_t TransferCancel = 0;
bool StatusPollBusy = false;
std::uint16_t TxFirmwareVersion = 0;
// Set only by Write24 in this file, which clears it first.
QString LastUsbError;
std::uint8_t LastBoardStatus = 0xFF;
std::uint16_t ConnectedEEID = 0;

namespace {

// Number of bytes handed to WriteReport and ReadReport for every report.
constexpr int PayloadLength = 8;

// True while an owning Exchange lives; UsbExchangeRunning reports it.
bool exchangeRunning = false;
// A function-local static, so the first-in first-out queue exists from its first use.
std::deque<BuzzerPattern>& pendingBuzzer()
{
    static std::deque<BuzzerPattern> q;
    return q;
}

void flushBuzzer();

// One exchange at a time: the first guard owns the link; a guard made while it lives is refused.
// Buzzer patterns asked for meanwhile are sent when the owner ends.
class Exchange {
public:
    // Only the guard made while no exchange runs becomes owner; setting the flag on a refused
    // guard changes nothing, since it is already true.
    Exchange() : m_owner(!exchangeRunning) { exchangeRunning = true; }
    // The owner clears the flag before flushing so that each queued sendBuzzer can own the link
    // itself; exceptions are swallowed because they must not leave a destructor.
    ~Exchange()
    {
        if (!m_owner)
            return;
        exchangeRunning = false;
        try {
            flushBuzzer();
        } catch (...) {
        }
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    bool refused() const { return !m_owner; }

private:
    bool m_owner;
};

bool send(HidReport request, int timeoutMs)
{
    return WriteReport(request.data(), PayloadLength, timeoutMs);
}

// Zero-filling first means a failed or short read leaves no bytes from an earlier reply.
bool receive(HidReport& reply, int timeoutMs)
{
    reply.fill(0);
    return ReadReport(reply.data(), PayloadLength, timeoutMs);
}

std::uint8_t hi(std::uint16_t w) { return std::uint8_t(w >> 8); }
std::uint8_t lo(std::uint16_t w) { return std::uint8_t(w & 0xFF); }

bool echoes(const HidReport& r, char a, char b, char c)
{
    return r[0] == 0 && r[1] == std::uint8_t(a) && r[2] == std::uint8_t(b) && r[3] == std::uint8_t(c);
}


// Gives false without sending for versions outside 5 to 32, and queues the pattern with true while
// the link is owned. Mode goes in byte 3; only mode 1 also carries param1, param2 and count (high
// byte first) in bytes 4 to 7. Success needs a BZ echo with the StatusFinished bit in byte 3.
bool sendBuzzer(const BuzzerPattern& p)
{
    if (ProgrammerVersion < 5 || ProgrammerVersion > 32)
        return false;
    Exchange ex;
    if (ex.refused()) {
        pendingBuzzer().push_back(p);
        return true;
    }
    HidReport req{0, 'B', 'Z', p.mode, 0, 0, 0, 0, 0};
    if (p.mode == 1) {
        req[4] = p.param1;
        req[5] = p.param2;
        req[6] = hi(p.count);
        req[7] = lo(p.count);
    }
    if (!send(req, 150))
        return false;
    HidReport r;
    return receive(r, 200) && r[0] == 0 && r[1] == 'B' && r[2] == 'Z' && (r[3] & StatusFinished);
}

// Each pattern is popped before sending, and sendBuzzer's own guard flushes again on exit, so the
// queue is empty when the outer call returns; results are dropped.
void flushBuzzer()
{
    while (!pendingBuzzer().empty()) {
        BuzzerPattern p = pendingBuzzer().front();
        pendingBuzzer().pop_front();
        sendBuzzer(p);
    }
}

} // namespace

// Also drops queued buzzer patterns.
void ResetDeviceValues()
{
    ProgrammerVersion = 0;
    TransferCancel = 0;
    StatusPollBusy = false;
    TxFirmwareVersion = 0;
    LastUsbError.clear();
    LastBoardStatus = 0xFF;
    ConnectedEEID = 0;
    pendingBuzzer().clear();
}

bool UsbExchangeRunning() { return exchangeRunning; }

bool IsProgrammerAttached() { return IsDeviceAttached(); }

// An attached device is reused; otherwise a search by UsbVID and UsbPID is made, and any exception
// reads as false.
bool ConnectProgrammer()
{
    try {
        if (IsProgrammerAttached())
            return true;
        return FindHidDevice(UsbVID, UsbPID);
    } catch (...) {
        return false;
    }
}

// The mode argument is unused. Up to two sends, each followed by up to three reads; a reply with
// version 2 to 99 in byte 8 gives its status in byte 4, others in byte 3 (version 5 reads byte 4).
// Returns at the first status that is 0 or a board status, otherwise the last parsed one, or
// StatusNoReply when refused or silent.
std::uint8_t QueryStatus(QChar)
{
    Exchange ex;
    if (ex.refused())
        return StatusNoReply;
    ProgrammerVersion = 0xFF;
    std::uint8_t result = StatusNoReply;
    try {
        const HidReport req{0, 'R', 'S', 0, 0, 0, 0, 0, 0};
        for (int pass = 0; pass < 2; ++pass) {
            if (send(req, 100)) {
                for (int i = 0; i < 3; ++i) {
                    PumpNoInput();
                    HidReport r;
                    if (receive(r, 50) && r[0] == 0 && r[1] == 'R' && r[2] == 'S') {
                        const std::uint8_t version = r[8];
                        ProgrammerVersion = version;
                        result = (version >= 2 && version <= 99) ? r[4] : r[3];
                        if (result == 0 || IsBoardStatus(result)) {
                            PumpNoInput();
                            return result;
                        }
                    }
                    PumpNoInput();
                }
            }
            PumpNoInput();
        }
        PumpNoInput();
    } catch (...) {
    }
    return result;
}

// Up to four QueryStatus calls, stopping only when IsBoardStatus accepts the result; with an
// exchange already running it returns StatusNoReply without asking.
std::uint8_t QueryStatusRetry(QChar mode)
{
    if (UsbExchangeRunning())
        return StatusNoReply;
    std::uint8_t status = StatusNoReply;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            PumpNoInput();
        status = QueryStatus(mode);
        if (IsBoardStatus(status))
            break;
    }
    return status;
}

// The reply is read and ignored; the inner scope ends the exchange, flushing queued buzzer
// patterns, before the final pump.
void ResetProgrammer()
{
    {
        Exchange ex;
        if (ex.refused())
            return;
        if (send(HidReport{0, 'R', 'S', 'T', 0, 0, 0, 0, 0}, 100)) {
            HidReport r;
            receive(r, 200);
        }
    }
    PumpNoInput();
}

// A reply counts only when it echoes W24, the address and the value with byte 8 zero; byte 4 must
// then be a 24LC04 status, or StatusText of it goes into LastUsbError. Up to five reads; message
// (II) marks a refused or unsent request, (I) a read that timed out.
bool Write24(std::uint16_t address, std::uint8_t value)
{
    LastUsbError.clear();
    bool ok = false;
    {
        Exchange ex;
        if (ex.refused() || !send(HidReport{0, 'W', '2', '4', hi(address), lo(address), value, 0, 0}, 100)) {
            LastUsbError = QStringLiteral("USB programmer write data fail...(II)");
            return false;
        }
        PumpNoInput();
        for (int i = 0; i < 5 && !ok; ++i) {
            HidReport r;
            if (!receive(r, 100)) {
                LastUsbError = QStringLiteral("USB programmer write data fail...(I)\r\n"
                                              "Maybe Encoder/Decoder boards are not connected to USB programmer.");
            } else if (echoes(r, 'W', '2', '4') && r[5] == hi(address) && r[6] == lo(address) && r[7] == value
                       && r[8] == 0) {
                if (Is24Status(r[4]))
                    ok = true;
                else
                    LastUsbError = StatusText(r[4]);
            }
            PumpNoInput();
        }
    }
    PumpNoInput();
    return ok;
}

// value is 0 whenever false is returned; up to three reads of 150 ms each after one send.
bool Read24(std::uint16_t address, std::uint8_t& value)
{
    value = 0;
    {
        Exchange ex;
        if (ex.refused())
            return false;
        if (send(HidReport{0, 'R', '2', '4', hi(address), lo(address), 0, 0, 0}, 150)) {
            PumpNoInput();
            for (int i = 0; i < 3; ++i) {
                HidReport r;
                if (receive(r, 150) && echoes(r, 'R', '2', '4') && Is24Status(r[4]) && r[5] == hi(address)
                    && r[6] == lo(address) && r[8] == 0) {
                    value = r[7];
                    return true;
                }
                PumpNoInput();
            }
        }
    }
    PumpNoInput();
    return false;
}

namespace {

// The two-pass 93LC46 exchange; accepted replies echo bytes 1-3, carry a 93LC46 status and echo
// the address (and, for a write, the data).
bool exchange93(const HidReport& req, int timeoutMs, bool echoData, HidReport& reply)
{
    Exchange ex;
    if (ex.refused())
        return false;
    // A failed send moves on to the next pass; each sent request gets up to three reads. Write93
    // sends data low byte then high, so the reply's bytes 7 and 8 must echo it in that order.
    for (int pass = 0; pass < 2; ++pass) {
        PumpNoInput();
        if (!send(req, timeoutMs))
            continue;
        for (int i = 0; i < 3; ++i) {
            reply.fill(0);
            PumpNoInput();
            if (receive(reply, timeoutMs) && echoes(reply, char(req[1]), char(req[2]), char(req[3]))
                && Is93Status(reply[4]) && reply[5] == req[4] && reply[6] == req[5]
                && (!echoData || (reply[7] == req[6] && reply[8] == req[7])))
                return true;
        }
    }
    return false;
}

} // namespace

bool Write93(std::uint16_t wordAddress, std::uint16_t data)
{
    HidReport r;
    return exchange93(HidReport{0, 'W', '9', '3', hi(wordAddress), lo(wordAddress), lo(data), hi(data), 0}, 150,
                      true, r);
}

bool Read93(std::uint16_t wordAddress, std::uint16_t& data)
{
    data = 0;
    HidReport r;
    if (!exchange93(HidReport{0, 'R', '9', '3', hi(wordAddress), lo(wordAddress), 0, 0, 0}, 100, false, r))
        return false;
    // Low byte first: byte 7 of 0x34 and byte 8 of 0x12 give 0x1234.
    data = std::uint16_t(r[7] + r[8] * 256);
    return true;
}

// A readback that differs gets one rewrite and reread; a failed write or read gets none.
bool WriteVerify24(std::uint16_t address, std::uint8_t value)
{
    bool ok = false;
    std::uint8_t back = 0;
    if (Write24(address, value) && Read24(address, back)) {
        ok = back == value;
        if (!ok) {
            PumpNoInput();
            ok = Write24(address, value) && Read24(address, back) && back == value;
        }
    }
    PumpNoInput();
    return ok;
}

// A single write and readback, no retry.
bool WriteVerify93(std::uint16_t wordAddress, std::uint16_t data)
{
    std::uint16_t back = 0;
    const bool ok = Write93(wordAddress, data) && Read93(wordAddress, back) && back == data;
    PumpNoInput();
    return ok;
}

// High byte at address 9, low at 13: 0x12 and 0x34 give 0x1234. 0xFFFE marks a failed read.
std::uint16_t ReadEEID24()
{
    std::uint8_t h = 0, l = 0;
    if (!Read24(9, h) || !Read24(13, l))
        return 0xFFFE;
    return std::uint16_t(h << 8 | l);
}

std::uint16_t ReadEEID93()
{
    std::uint16_t h = 0, l = 0;
    if (!Read93(4, h) || !Read93(6, l))
        return 0xFFFE;
    // Only the low byte of words 4 and 6 is used.
    return std::uint16_t(lo(h) << 8 | lo(l));
}

// The chip type comes from the status: 0xFFFF when it is neither 24LC04 nor 93LC46. A read of
// 0xFFFF is tried up to two more times; 0xFFFE, a failed read, is returned at once.
std::uint16_t ReadBoardEEID()
{
    const std::uint8_t status = QueryStatusRetry(QChar('$'));
    std::uint16_t (*read)() = nullptr;
    if (Is24Status(status))
        read = ReadEEID24;
    else if (Is93Status(status))
        read = ReadEEID93;
    else
        return 0xFFFF;
    std::uint16_t eeid = read();
    for (int tries = 1; tries < 3 && eeid == 0xFFFF; ++tries) {
        PumpNoInput();
        eeid = read();
    }
    return eeid;
}

namespace {

// Bytes 0 to 3 of the 24LC04 (the BCD serial number); pauseMs between reads.
bool readSerialBytes(std::uint8_t (&b)[4], int pauseMs)
{
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            HidPause(pauseMs);
        if (!Read24(std::uint16_t(i), b[i]))
            return false;
    }
    return true;
}

} // namespace

// Bytes 0 to 3 in order, each through the %2.2x pattern, with no pause between reads.
bool ReadSN8Text(QString& text)
{
    text.clear();
    std::uint8_t b[4];
    if (!readSerialBytes(b, 0))
        return false;
    text = Format(QStringLiteral("%2.2x%2.2x%2.2x%2.2x"), {b[0], b[1], b[2], b[3]});
    return true;
}

// Byte 0 is read but left out; 1 is passed as the pause between reads, and the result is trimmed.
bool ReadSN6Text(QString& text)
{
    text.clear();
    std::uint8_t b[4];
    if (!readSerialBytes(b, 1))
        return false;
    text = Trim(Format(QStringLiteral("%2.2x%2.2x%2.2x"), {b[1], b[2], b[3]}));
    return true;
}

// Address 0x8A with one retry; 0xFF on failure, the same value as a stored 0xFF.
std::uint8_t ReadBandByte()
{
    std::uint8_t b = 0;
    if (Read24(0x8A, b) || Read24(0x8A, b))
        return b;
    return 0xFF;
}

// 0x0123 prints as digits only and is kept; 0x012A contains the letter a and gives 0.
std::uint16_t TxFirmwareVersionOf(std::uint16_t word)
{
    // A BCD version prints as decimal digits only.
    for (QChar c : Format(QStringLiteral("%0.4x"), {word}))
        if (!IsAsciiDigit(c))
            return 0;
    return word;
}

// High byte from 0xF0, low from 0xF1. Traces: fail, word, same word gives the word; word, fail,
// same word gives it on the third try; word, fail, fail gives none.
std::optional<std::uint16_t> ReadTxFirmwareWord()
{
    auto readWord = []() -> std::optional<std::uint16_t> {
        std::uint8_t h = 0, l = 0;
        if (!Read24(0xF0, h) || !Read24(0xF1, l))
            return std::nullopt;
        return std::uint16_t(h << 8 | l);
    };
    // Two words read must agree: one reply with wrong data bits must not decide the version. A
    // failed try is made once more; a second failure or two words that differ give no version.
    std::optional<std::uint16_t> first;
    bool failed = false;
    for (int tries = 0; tries < 3; ++tries) {
        const std::optional<std::uint16_t> w = readWord();
        if (!w) {
            if (failed)
                return std::nullopt;
            failed = true;
        } else if (!first) {
            first = w;
        } else if (*w != *first) {
            return std::nullopt;
        } else {
            return w;
        }
    }
    return std::nullopt;
}

// A word that is not BCD gives 0 rather than no value; the TxFirmwareVersion global is not set
// here.
std::optional<std::uint16_t> ReadTxFirmwareVersion()
{
    const std::optional<std::uint16_t> word = ReadTxFirmwareWord();
    if (!word)
        return std::nullopt;
    return TxFirmwareVersionOf(*word);
}

// A header line with the status in hex, then one line for each flag: a missing StatusBoardAttached
// bit and each set fail or busy bit.
QString StatusText(std::uint8_t status)
{
    QString t = Format(QStringLiteral("Satus: %2.2x  "), {status}) + QStringLiteral("\r\n");
    if (!(status & StatusBoardAttached))
        t += QStringLiteral("Not connected to any Transmitter//Receiver device!\r\n");
    if (status & StatusReadFail)
        t += QStringLiteral("Read EEPROM Fail in USB programmer ~!\r\n");
    if (status & StatusWriteFail)
        t += QStringLiteral("Write EEPROM Fail in USB programmer ~!\r\n");
    if (status & StatusBusy)
        t += QStringLiteral("USB programmer is busy~!");
    return t;
}

// Queued while an exchange runs, without the version check; sendBuzzer checks the version when the
// queue is flushed.
bool Buzzer(std::uint8_t mode, std::uint8_t param1, std::uint8_t param2, std::uint16_t count)
{
    const BuzzerPattern p{mode, param1, param2, count};
    if (UsbExchangeRunning()) {
        pendingBuzzer().push_back(p);
        return true;
    }
    return sendBuzzer(p);
}

namespace {
bool play(const BuzzerPattern& p) { return Buzzer(p.mode, p.param1, p.param2, p.count); }
} // namespace

// Each named pattern goes through Buzzer, so it is queued while an exchange runs.
bool BuzzerOff() { return play(BuzzerPatterns::Off); }
bool BeepConnect() { return play(BuzzerPatterns::Connect); }
bool BeepBoardAttached() { return play(BuzzerPatterns::BoardAttached); }
bool BeepError() { return play(BuzzerPatterns::Error); }
bool BeepSuccess() { return play(BuzzerPatterns::Success); }
bool BeepMessage() { return play(BuzzerPatterns::Message); }
