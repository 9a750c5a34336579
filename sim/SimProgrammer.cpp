// The whole simulated programmer: the command set, the board and the fault scripts answer one
// exchange together, so they stay in one unit.

#include "sim/SimProgrammer.h"

#include "device/link/myusbhid.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sim {

namespace {

// High and low bytes of a 16-bit word: 0x0428 gives 0x04 and 0x28.
constexpr std::uint8_t hi(std::uint16_t w) { return std::uint8_t(w >> 8); }
constexpr std::uint8_t lo(std::uint16_t w) { return std::uint8_t(w & 0xFF); }

// One process-wide timer, started on the first call. Real-time simulators subtract their own start
// from it, so only differences matter.
qint64 monotonicNs()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.nsecsElapsed();
}

// Stores the serial high byte first in bytes 0 to 3: 0x00123456 gives 00 12 34 56.
void putSerial24(Board& b, std::uint32_t serialBcd)
{
    for (int i = 0; i < 4; ++i)
        b.bytes[std::size_t(i)] = std::uint8_t(serialBcd >> (24 - 8 * i));
    // Manufacturing date 2021-10-29: month, day, century, year.
    b.bytes[4] = 0x10;
    b.bytes[5] = 0x29;
    b.bytes[6] = 0x20;
    b.bytes[7] = 0x21;
}

} // namespace

// The device-type word is split across byte 9 (high) and byte 13 (low), which eeid() joins again.
// The firmware word is stored high byte first at 0xF0.
Board Board::tx24(std::uint16_t eeid, std::uint16_t firmware, std::uint8_t band, std::uint32_t serialBcd)
{
    Board b;
    b.chip = Chip::Eeprom24LC04;
    b.status = 0x01;
    putSerial24(b, serialBcd);
    b.bytes[9] = hi(eeid);
    b.bytes[13] = lo(eeid);
    b.bytes[136] = 0x12;  // group ID
    b.bytes[137] = 0x33;  // ID: four "1" bits, as the even group ID asks
    b.bytes[0x8A] = band;
    b.bytes[0x8C] = 1;    // channel
    b.bytes[0xF0] = hi(firmware);
    b.bytes[0xF1] = lo(firmware);
    return b;
}

Board Board::rx312(std::uint32_t serialBcd)
{
    Board b;
    b.chip = Chip::Eeprom24LC04;
    b.status = StatusRx24;
    putSerial24(b, serialBcd);
    b.bytes[9] = hi(ReceiverEEID);
    b.bytes[13] = lo(ReceiverEEID);
    b.bytes[19] = 5;  // mode-0 shutdown: 5 minutes
    return b;
}

// This chip holds 16-bit words. The serial fills words 0 and 1, high half first. The device-type
// word is split between the low byte of word 4, under the group byte, and word 6, the way eeid()
// reads it back.
Board Board::rx93(std::uint8_t gid, std::uint32_t serialBcd)
{
    Board b;
    b.chip = Chip::Eeprom93LC46;
    b.status = StatusRx93;
    b.words[0] = std::uint16_t(serialBcd >> 16);
    b.words[1] = std::uint16_t(serialBcd & 0xFFFF);
    b.words[2] = 0x1029;  // month, day
    b.words[3] = 0x2021;  // year
    b.words[4] = std::uint16_t(gid << 8 | hi(ReceiverEEID));
    b.words[6] = lo(ReceiverEEID);
    // Pushbutton functions "154423", each pair one the pair dialog shows: U, D interlocked (normal,
    // toggle); E, W ON and OFF; N, S toggle and toggle with E-stop.
    b.words[7] = 0x1544;
    b.words[8] = 0x2300;
    b.words[9] = 0x0028;  // 5 minutes, no relay options
    return b;
}

Board Board::blank24(std::uint8_t fill, std::uint8_t status)
{
    Board b;
    b.chip = Chip::Eeprom24LC04;
    b.status = status;
    b.bytes.fill(fill);
    return b;
}

Board Board::blank93(std::uint16_t fill, std::uint8_t status)
{
    Board b;
    b.chip = Chip::Eeprom93LC46;
    b.status = status;
    b.words.fill(fill);
    return b;
}

std::uint16_t Board::eeid() const
{
    if (chip == Chip::Eeprom93LC46)
        return std::uint16_t(lo(words[4]) << 8 | lo(words[6]));
    return std::uint16_t(bytes[9] << 8 | bytes[13]);
}

// Byte 0 must be 0, and the name is matched from byte 1 on: {0,'R','2','4',…} gives "R24". The
// three-letter names are tried before "RS", because "RS" also matches the start of "RST". Any
// other report gives an empty string.
QString CommandName(const HidReport& r)
{
    auto is = [&](const char* s) {
        for (int i = 0; s[i]; ++i)
            if (r[std::size_t(i + 1)] != std::uint8_t(s[i]))
                return false;
        return true;
    };
    if (r[0] != 0)
        return {};
    for (const char* c : {"RST", "R24", "W24", "R93", "W93"})
        if (is(c))
            return QString::fromLatin1(c);
    if (is("RS"))
        return QStringLiteral("RS");
    if (is("BZ"))
        return QStringLiteral("BZ");
    return {};
}

// Address from byte 4 (high) and byte 5 (low): 0x01 and 0x0A give 266. Commands without an address
// give -1.
int CommandAddress(const HidReport& r)
{
    const QString c = CommandName(r);
    if (c == "R24" || c == "W24" || c == "R93" || c == "W93")
        return r[4] << 8 | r[5];
    return -1;
}

// The host's handle on the simulated interface; stale after an unplug.
class SimConnection final : public HidConnection {
public:
    // Generation -1 marks a foreign interface. Any other value is checked against the simulator's
    // current generation on every call.
    SimConnection(SimProgrammer* sim, int generation) : m_sim(sim), m_generation(generation) {}
    HidIoResult write(const HidReport& report, int) override { return m_sim->hostWrite(m_generation, report); }
    HidIoResult read(HidReport& report, int timeoutMs) override
    {
        return m_sim->hostRead(m_generation, report, timeoutMs);
    }
    bool attached() override { return m_sim->connectionAlive(m_generation); }

private:
    SimProgrammer* m_sim;
    int m_generation;
};

// Under virtual time a reply is due 1 ms after its request; the real-time latency applies only to
// Clock::RealTime.
SimProgrammer::SimProgrammer(std::optional<Board> board, Clock clock)
    : m_board(std::move(board)), m_clock(clock), m_latencyMs(clock == Clock::Virtual ? 1 : RealTimeLatencyMs)
{
    m_realStartNs = monotonicNs();
    m_identity.vendorId = UsbVID;
    m_identity.productId = UsbPID;
    m_identity.release = 0x0102;
    m_identity.manufacturer = QStringLiteral("Zorla");
    m_identity.product = QStringLiteral("Zorla USB Programmer (simulated)");
    m_identity.serial = QStringLiteral("SIM0001");
    m_identity.path = QStringLiteral("sim:programmer");
}

SimProgrammer::~SimProgrammer() = default;

Board& SimProgrammer::board()
{
    Q_ASSERT(m_board);
    return *m_board;
}

// Pending replies are dropped with the link, so none of them reaches a handle opened after a later
// plugIn.
void SimProgrammer::unplug()
{
    m_plugged = false;
    m_queue.clear();
}

// While already plugged, nothing changes and live handles stay valid.
void SimProgrammer::plugIn()
{
    if (m_plugged)
        return;
    m_plugged = true;
    ++m_generation;  // handles from before the unplug stay dead
}

void SimProgrammer::setIdentity(std::uint16_t release, const QString& manufacturer, const QString& product,
                                const QString& serial)
{
    m_identity.release = release;
    m_identity.manufacturer = manufacturer;
    m_identity.product = product;
    m_identity.serial = serial;
}

void SimProgrammer::addForeignInterface(std::uint16_t vid, std::uint16_t pid)
{
    HidInterfaceInfo i;
    i.vendorId = vid;
    i.productId = pid;
    // The path is numbered by the count of extra interfaces so far, so each one is distinct and
    // open() can find it.
    i.path = QStringLiteral("sim:foreign%1").arg(m_extra.size());
    m_extra.push_back({i, true, false});
}

void SimProgrammer::addUnopenableProgrammerInterface()
{
    // Copies the programmer's identity, so this interface enumerates as a programmer, but open()
    // refuses it.
    HidInterfaceInfo i = m_identity;
    i.path = QStringLiteral("sim:held%1").arg(m_extra.size());
    m_extra.push_back({i, false, false});
}

std::vector<QString> SimProgrammer::requestNames() const
{
    std::vector<QString> out;
    for (const HidReport& r : m_requests)
        out.push_back(CommandName(r));
    return out;
}

void SimProgrammer::clearLogs()
{
    m_requests.clear();
    m_replies.clear();
    m_buzzer.clear();
    m_pauses.clear();
}

void SimProgrammer::pause(int ms)
{
    // The pause is logged at the current request count, which places it between exchanges.
    m_pauses.push_back(Pause{m_requests.size(), ms});
    advance(ms);
}

qint64 SimProgrammer::now() const
{
    // In milliseconds. Virtual time moves only through advance().
    return m_clock == Clock::Virtual ? m_virtualNow : (monotonicNs() - m_realStartNs) / 1000000;
}

qint64 SimProgrammer::nowUs() const
{
    return m_clock == Clock::Virtual ? m_virtualNow * 1000 : (monotonicNs() - m_realStartNs) / 1000;
}

// Under virtual time the wait rounds up to whole milliseconds. Example: due at 2500 µs with now at
// 1000 µs advances (1500 + 999) / 1000 = 2 ms, to 3000 µs. A time already past advances nothing.
void SimProgrammer::waitUntilUs(qint64 dueUs)
{
    if (m_clock == Clock::Virtual) {
        advance(int((dueUs - nowUs() + 999) / 1000));
        return;
    }
    // Sleep to just short of the time, then spin: a sleep alone wakes up a varying 50 us or so
    // late, which would blur the timing the benchmarks compare.
    constexpr qint64 SpinUs = 150;
    const qint64 left = dueUs - nowUs();
    if (left > SpinUs)
        std::this_thread::sleep_for(std::chrono::microseconds(left - SpinUs));
    while (nowUs() < dueUs) {
    }
}

void SimProgrammer::advance(int ms)
{
    // A zero or negative wait does nothing.
    if (ms <= 0)
        return;
    if (m_clock == Clock::Virtual)
        m_virtualNow += ms;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Extra interfaces come first, then the programmer, which is listed only while plugged.
std::vector<HidInterfaceInfo> SimProgrammer::enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<HidInterfaceInfo> out;
    for (const Iface& i : m_extra)
        if (i.info.vendorId == vendorId && i.info.productId == productId)
            out.push_back(i.info);
    if (m_plugged && m_identity.vendorId == vendorId && m_identity.productId == productId)
        out.push_back(m_identity);
    return out;
}

std::unique_ptr<HidConnection> SimProgrammer::open(const HidInterfaceInfo& info)
{
    // Extra interfaces are matched by path before the programmer; an openable one gets generation
    // -1.
    for (const Iface& i : m_extra)
        if (i.info.path == info.path)
            return i.openable ? std::make_unique<SimConnection>(this, -1) : nullptr;
    if (!m_plugged || info.path != m_identity.path)
        return nullptr;
    // Any CannotOpen fault taken here refuses the open.
    if (!takeFaults(QStringLiteral("open"), -1).empty())
        return nullptr;
    return std::make_unique<SimConnection>(this, m_generation);
}

namespace {

const Fault* find(const std::vector<Fault>& faults, FaultKind kind)
{
    for (const Fault& f : faults)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

} // namespace

// Collects every scripted fault that fires for this command and address, in script order.
// CannotOpen faults match only "open". The others match any other command, and an empty command or
// a negative address matches every one. A matching fault first uses up its skip. After that it
// fires each time it matches; a positive count falls by one each time and the fault is removed at
// zero, while a count of zero or less keeps it forever. Example: skip 1 and count 2 let the first
// match pass, fire on the next two, then the fault is gone.
std::vector<Fault> SimProgrammer::takeFaults(const QString& command, int address)
{
    std::vector<Fault> out;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        const bool openFault = it->kind == FaultKind::CannotOpen;
        const bool matches = openFault ? command == QLatin1String("open")
                                       : command != QLatin1String("open")
                                             && (it->command.isEmpty() || it->command == command)
                                             && (it->address < 0 || it->address == address);
        if (!matches) {
            ++it;
            continue;
        }
        if (it->skip > 0) {
            --it->skip;
            ++it;
            continue;
        }
        out.push_back(*it);
        if (it->count > 0 && --it->count == 0)
            it = m_faults.erase(it);
        else
            ++it;
    }
    return out;
}

void SimProgrammer::enqueue(const HidReport& r, qint64 dueUs)
{
    // Replies come in the order they are due; equal times keep their order.
    auto pos = std::upper_bound(m_queue.begin(), m_queue.end(), dueUs,
                                [](qint64 d, const Queued& q) { return d < q.dueUs; });
    // upper_bound places the new entry after every entry due at the same time.
    m_queue.insert(pos, Queued{dueUs, r});
}

// The order of steps decides what each fault does. An unplug or a write error stops the request
// before it is logged. A removed board takes effect after logging but before the reply is built.
// An unknown command is logged but gets no reply.
HidIoResult SimProgrammer::hostWrite(int generation, const HidReport& request)
{
    if (generation < 0)
        return HidIoResult::Ok;  // a foreign device: swallows everything
    if (!connectionAlive(generation))
        return HidIoResult::Gone;
    const QString command = CommandName(request);
    const int address = CommandAddress(request);
    const std::vector<Fault> faults = takeFaults(command, address);
    if (find(faults, FaultKind::Unplugged)) {
        unplug();
        return HidIoResult::Gone;
    }
    if (find(faults, FaultKind::WriteError))
        return HidIoResult::Error;
    m_requests.push_back(request);
    if (find(faults, FaultKind::BoardRemoved))
        removeBoard();
    if (command == QLatin1String("BZ"))
        m_buzzer.push_back(BuzzerPattern{request[3], request[4], request[5], std::uint16_t(request[6] << 8 | request[7])});
    if (command.isEmpty())
        return HidIoResult::Ok;  // the firmware ignores what it does not know

    // Built before the NoReply check, so a write whose reply is swallowed still changes the board.
    HidReport reply = answer(request, faults);
    if (find(faults, FaultKind::NoReply))
        return HidIoResult::Ok;
    const qint64 due = nowUs() + 1000LL * m_latencyMs;
    // Foreign and stray reports are queued before the real reply; at an equal due time the host
    // reads them first.
    if (const Fault* f = find(faults, FaultKind::Foreign))
        enqueue(f->report, due);
    if (find(faults, FaultKind::Stray)) {
        // A well-formed reply of another request: same command at the neighbouring address, or an
        // R24 reply where the command has no address.
        HidReport other = reply;
        // Flipping bit 0 of the echoed low address byte names the neighbouring cell: a reply for
        // 0x0089 becomes one for 0x0088.
        if (address >= 0)
            other[6] = std::uint8_t(other[6] ^ 0x01);
        else
            other = HidReport{0, 'R', '2', '4', std::uint8_t(m_board ? m_board->status : 0), 0x01, 0xFF, 0x5A, 0};
        enqueue(other, due);
    }
    if (const Fault* f = find(faults, FaultKind::Replace))
        reply = f->report;
    const Fault* late = find(faults, FaultKind::Late);
    // Only the real reply is delayed, by delayMs from now in place of the normal latency; foreign
    // and stray reports keep the normal time.
    const qint64 replyDue = late ? nowUs() + 1000LL * late->delayMs : due;
    const Fault* dup = find(faults, FaultKind::Duplicate);
    // Always at least one copy, even when copies is zero.
    for (int i = 0, n = dup ? std::max(1, dup->copies) : 1; i < n; ++i)
        enqueue(reply, replyDue);
    return HidIoResult::Ok;
}

HidReport SimProgrammer::answer(const HidReport& req, const std::vector<Fault>& faults)
{
    const QString c = CommandName(req);
    // Without a board the status is 0 and no write takes effect.
    std::uint8_t status = m_board ? m_board->status : 0x00;
    bool act = m_board.has_value();
    // A status fault both marks the reply and stops a write from taking effect.
    if (const Fault* f = find(faults, FaultKind::StatusBits)) {
        status = std::uint8_t(status | f->bits);
        act = false;
    }
    if (find(faults, FaultKind::Busy)) {
        status = std::uint8_t(status | StatusBusy);
        act = false;
    }
    const bool silent = find(faults, FaultKind::SilentWriteFail);
    const bool corrupt = find(faults, FaultKind::CorruptRead);
    const std::uint16_t address = std::uint16_t(req[4] << 8 | req[5]);

    // Cell commands echo the command and the address after the status byte.
    HidReport r{0, req[1], req[2], req[3], status, req[4], req[5], req[6], req[7]};
    if (c == QLatin1String("RS")) {
        r = HidReport{0, 'R', 'S', 0, 0, 0, 0, 0, m_version};
        // Versions 2 to 99 carry the status in byte 4; any other version carries it in byte 3.
        if (m_version >= 2 && m_version <= 99)
            r[4] = status;
        else
            r[3] = status;
    } else if (c == QLatin1String("RST")) {
        r = HidReport{0, 'R', 'S', 'T', status, 0, 0, 0, 0};
    } else if (c == QLatin1String("BZ")) {
        r = HidReport{0, 'B', 'Z', StatusFinished, 0, 0, 0, 0, 0};
    } else if (c == QLatin1String("R24") || c == QLatin1String("W24")) {
        // A cell the chip does not have: the programmer reports a read failure.
        const bool is24 = m_board && m_board->chip == Board::Chip::Eeprom24LC04 && address < 512;
        // Without a board the status is unchanged and the data reads 0.
        r[4] = is24 ? status : std::uint8_t(status | (m_board ? StatusReadFail : 0));
        if (c == QLatin1String("R24")) {
            r[7] = is24 ? m_board->bytes[address] : 0;
            if (corrupt)
                r[7] = std::uint8_t(~r[7]);
        } else if (is24 && act && !silent) {
            // The cell changes only for a cell the chip has, with no status fault and no silent
            // failure. The reply looks the same either way.
            m_board->bytes[address] = req[6];
        }
        r[8] = 0;
    } else if (c == QLatin1String("R93") || c == QLatin1String("W93")) {
        // This chip has 64 words.
        const bool is93 = m_board && m_board->chip == Board::Chip::Eeprom93LC46 && address < 64;
        r[4] = is93 ? status : std::uint8_t(status | (m_board ? StatusReadFail : 0));
        if (c == QLatin1String("R93")) {
            std::uint16_t w = is93 ? m_board->words[address] : 0;
            if (corrupt)
                w = std::uint16_t(~w);
            // A word goes back low byte first in bytes 7 and 8. A write takes its low byte from
            // request byte 6 and its high byte from byte 7.
            r[7] = lo(w);
            r[8] = hi(w);
        } else if (is93 && act && !silent) {
            m_board->words[address] = std::uint16_t(req[6] | req[7] << 8);
        }
    }
    return r;
}

// Only the head of the queue counts, and only if it falls due within the timeout. Example from now
// 0 with a 5 ms timeout: a reply due at 1000 µs is waited for and returned. One due at 7000 µs
// lets the whole 5 ms pass as a timeout, and the next read returns it. A foreign interface always
// times out after the full timeout.
HidIoResult SimProgrammer::hostRead(int generation, HidReport& report, int timeoutMs)
{
    if (generation < 0) {
        advance(timeoutMs);
        return HidIoResult::Timeout;
    }
    if (!connectionAlive(generation))
        return HidIoResult::Gone;
    const qint64 start = nowUs();
    if (!m_queue.empty() && m_queue.front().dueUs <= start + 1000LL * timeoutMs) {
        waitUntilUs(m_queue.front().dueUs);
        report = m_queue.front().report;
        m_queue.pop_front();
        // Logged in the order the host reads replies.
        m_replies.push_back(report);
        return HidIoResult::Ok;
    }
    advance(timeoutMs);
    return HidIoResult::Timeout;
}

SimInstall::~SimInstall()
{
    // A handle without a simulator restores nothing.
    if (!m_sim)
        return;
    SetHidBackend(std::move(m_previous));  // closes the link and frees the simulator
    ResetDeviceValues();
}

// Always virtual time, so tests don't sleep.
SimInstall installSimulator(std::optional<Board> board, const SimSetup& setup)
{
    auto owned = std::make_unique<SimProgrammer>(std::move(board), SimProgrammer::Clock::Virtual);
    SimProgrammer* sim = owned.get();
    sim->setVersion(setup.version);
    SimInstall handle(sim, SetHidBackend(std::move(owned)));
    ResetDeviceValues();
    if (setup.connect) {
        ConnectProgrammer();
        if (setup.queryStatus)
            QueryStatus();
    }
    // Cleared after the setup exchange, so the logs hold only what the caller does next.
    sim->clearLogs();
    return handle;
}

const std::vector<Scenario>& Scenarios()
{
    // Built on first use and kept for the rest of the process.
    static const std::vector<Scenario> table = [] {
        // A model's transmitter carries its first device-type word; its receiver is the board of
        // its receiver's chip.
        const auto tx = [](const char* name, TModelRow row, std::uint16_t firmware, std::uint8_t band) {
            return Scenario{QString::fromLatin1(name), Board::tx24(ModelCatalog[row].TxEEIDs[0], firmware, band), row,
                            true, true};
        };
        const auto rx = [](const char* name, TModelRow row) {
            return Scenario{QString::fromLatin1(name), ModelCatalog[row].RxRom == 24 ? Board::rx312() : Board::rx93(),
                            row, false, true};
        };
        std::vector<Scenario> t;
        t.push_back(tx("308tx", RowZorla308, 0x0428, 4));
        t.push_back(tx("312tx", RowZorla312, 0x0428, 4));
        t.push_back(tx("304tx", RowZorla304, 0x0424, 4));
        t.push_back(tx("307tx", RowZorla307, 0x0424, 4));
        t.push_back(tx("vantotx", RowZorlaVanto, 0x0424, 4));
        // The Kovra 304 runs in mode 1 only; its default shutdown time, 40 seconds.
        Scenario kovra = tx("kovratx", RowZKovra304, 0x0424, 4);
        kovra.board->bytes[0x84] = 0x01;
        kovra.board->bytes[0x8E] = 1;
        t.push_back(kovra);
        // On the band a new 1700 editor starts with, 301 MHz.
        t.push_back(tx("1700tx", RowZorla1700, 0x0100, 2));
        t.push_back(rx("312rx", RowZorla312));
        t.push_back(rx("308rx", RowZorla308));
        // The 304 receiver has no pushbuttons N and S: their digits (word 8) are 0.
        Scenario rx304 = rx("304rx", RowZorla304);
        rx304.board->words[8] = 0;
        t.push_back(rx304);
        t.push_back(rx("307rx", RowZorla307));
        t.push_back(rx("vantorx", RowZorlaVanto));
        t.push_back(Scenario{QStringLiteral("blanktx"), Board::blank24(0xFF)});
        t.push_back(Scenario{QStringLiteral("blankrx"), Board::blank93(0xFFFF)});
        t.push_back(Scenario{QStringLiteral("none"), std::nullopt});
        // A known scenario with no board that starts unplugged; "none" starts plugged in, also
        // without a board.
        t.push_back(Scenario{QStringLiteral("unplugged"), std::nullopt, RowNone, true, false});
        return t;
    }();
    return table;
}

std::optional<Board> ScenarioBoard(const QString& scenario, bool* known, bool* plugged)
{
    // Names are trimmed and lower-cased before comparing: " 312TX " finds "312tx".
    const QString name = scenario.trimmed().toLower();
    const auto& table = Scenarios();
    const auto it = std::find_if(table.begin(), table.end(), [&](const Scenario& s) { return s.name == name; });
    if (known)
        *known = it != table.end();
    // An unknown name counts as plugged and gives no board.
    if (plugged)
        *plugged = it == table.end() || it->plugged;
    return it != table.end() ? it->board : std::nullopt;
}

bool InstallSimulatorFromEnvironment()
{
    const QString scenario = SimulatorScenarioFromEnvironment();
    // With no scenario, nothing is installed.
    if (scenario.isEmpty())
        return false;
    bool known = true, plugged = true;
    std::optional<Board> board = ScenarioBoard(scenario, &known, &plugged);
    if (!known)
        qWarning("ZORLA_SIMULATOR=%s: unknown scenario, simulating a programmer without a board",
                 qPrintable(scenario));
    // Real time, unlike installSimulator, so replies take the real-time latency.
    auto sim = std::make_unique<SimProgrammer>(std::move(board), SimProgrammer::Clock::RealTime);
    if (!plugged)
        sim->unplug();
    SetHidBackend(std::move(sim));
    return true;
}

} // namespace sim
