#pragma once
// The simulated programmer: a HID backend that answers the programmer's command set (RS, RST,
// R24, W24, R93, W93, BZ) with its echoes and status bytes, holds one board, injects faults and
// logs everything on the wire.
//
// In a test:
//
//   #include "sim/SimProgrammer.h"
//   using namespace sim;
//
//   auto s = installSimulator(Board::tx24(0x0808));  // installed, link open, one RS sent, logs clear
//   uint8_t v;
//   EXPECT_TRUE(Read24(9, v));                        // ApiUSB commands now talk to the simulator
//   EXPECT_EQ(s->board().bytes[9], 0x08);             // the board's memory
//   EXPECT_EQ(s->requests().front(), (HidReport{0, 'R', '2', '4', 0, 9, 0, 0, 0}));
//   s->addFault(Fault::noReply("R24").at(13).times(2)); // the next two R24 of address 13 go unanswered
//   s->buzzerLog();                                   // BZ patterns received
//   s->now();                                         // the virtual clock (ms); time-outs cost no real time
//
// The handle restores the previous backend, closes the link and resets the shared device values
// when it goes out of scope. Presets: Board::tx24, Board::rx312, Board::rx93, Board::blank24,
// Board::blank93; no board: installSimulator(std::nullopt). Programmer unplugged:
// s->unplug() / s->plugIn(). With ZORLA_SIMULATOR=SCENARIO the program installs one in real time
// (InstallSimulatorFromEnvironment, see the scenario list at ScenarioBoard).
#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/link/HidBackend.h"

#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

// One board on the programmer: its chip image and the status byte the programmer reports for it.
struct Board {
    enum class Chip { Eeprom24LC04, Eeprom93LC46 };
    Chip chip = Chip::Eeprom24LC04;
    std::uint8_t status = 0x01;             // 1 transmitter, 3 Zorla312 receiver, 0x13 93LC46 receiver
    std::array<std::uint8_t, 512> bytes{};  // 24LC04 image (byte address = index)
    std::array<std::uint16_t, 64> words{};  // 93LC46 image (word address = index)

    // A transmitter 24LC04: serial (BCD, bytes 0-3), date 2021-10-29 (bytes 4-7), EEID (bytes 9
    // high, 13 low), band code byte 0x8A, channel 1 (0x8C), firmware BCD (bytes 0xF0-0xF1).
    static Board tx24(std::uint16_t eeid = ModelCatalog[RowZorla308].TxEEIDs[0], std::uint16_t firmware = 0x0424,
                      std::uint8_t band = 4, std::uint32_t serialBcd = 0x21100042);
    // The Zorla312 receiver: a 24LC04 with EEID 0xAAAA in bytes 9 and 13, status 3.
    static Board rx312(std::uint32_t serialBcd = 0x21100043);
    // A 93LC46 receiver: EEID 0xAA in the low bytes of words 4 and 6, status 0x13.
    static Board rx93(std::uint8_t gid = 0x12, std::uint32_t serialBcd = 0x21100044);
    // Blank chips (every cell = fill).
    static Board blank24(std::uint8_t fill = 0xFF, std::uint8_t status = 0x01);
    static Board blank93(std::uint16_t fill = 0xFFFF, std::uint8_t status = 0x13);

    // The device-type word as the chip stores it.
    std::uint16_t eeid() const;
};

enum class FaultKind {
    NoReply,          // the request is taken, no reply comes
    Late,             // the reply comes delayMs later (it stays queued for a later read)
    Stray,            // a well-formed reply of another request comes first
    Duplicate,        // the reply comes `copies` times (the copies stay queued)
    StatusBits,       // bits are ORed into the reply's status; the cell is not touched
    Busy,             // status carries 0x20; the cell is not touched
    SilentWriteFail,  // W24/W93 answer success but the cell keeps its value
    CorruptRead,      // R24/R93 answer with the data bits inverted
    Foreign,          // `report` comes first (a malformed or foreign report)
    Replace,          // `report` comes instead of the answer (the request is still carried out)
    WriteError,       // the host's write of the request fails
    BoardRemoved,     // the board is taken off before the request is carried out
    Unplugged,        // the programmer is unplugged when the request arrives (write fails)
    CannotOpen,       // opening the programmer's interface fails (command and address ignored)
};

// A fault for the next `count` requests matching command and address. Every fault that matches a
// request applies to it (e.g. StatusBits with Duplicate gives several replies carrying the bits).
struct Fault {
    FaultKind kind = FaultKind::NoReply;
    QString command;       // "RS", "RST", "R24", "W24", "R93", "W93", "BZ"; empty: any
    int address = -1;      // cell address (byte or word); -1: any
    int count = 1;         // matching requests affected; -1: all
    int skip = 0;          // matching requests let through before the fault starts
    std::uint8_t bits = 0;  // StatusBits
    int delayMs = 0;        // Late
    HidReport report{};     // Foreign, Replace
    int copies = 2;         // Duplicate

    Fault& at(int addr) { address = addr; return *this; }
    Fault& times(int n) { count = n; return *this; }
    Fault& always() { count = -1; return *this; }
    Fault& after(int n) { skip = n; return *this; }

    static Fault make(FaultKind kind, const QString& command = {}) { Fault f; f.kind = kind; f.command = command; return f; }
    static Fault noReply(const QString& command = {}) { return make(FaultKind::NoReply, command); }
    static Fault late(const QString& command, int delayMs) { Fault f = make(FaultKind::Late, command); f.delayMs = delayMs; return f; }
    static Fault stray(const QString& command = {}) { return make(FaultKind::Stray, command); }
    static Fault duplicate(const QString& command = {}, int copies = 2) { Fault f = make(FaultKind::Duplicate, command); f.copies = copies; return f; }
    static Fault statusBits(const QString& command, std::uint8_t bits) { Fault f = make(FaultKind::StatusBits, command); f.bits = bits; return f; }
    static Fault busy(const QString& command = {}) { return make(FaultKind::Busy, command); }
    static Fault silentWriteFail(const QString& command = {}) { return make(FaultKind::SilentWriteFail, command); }
    static Fault corruptRead(const QString& command = {}) { return make(FaultKind::CorruptRead, command); }
    static Fault foreign(const QString& command, const HidReport& r) { Fault f = make(FaultKind::Foreign, command); f.report = r; return f; }
    static Fault replace(const QString& command, const HidReport& r) { Fault f = make(FaultKind::Replace, command); f.report = r; return f; }
    static Fault writeError(const QString& command = {}) { return make(FaultKind::WriteError, command); }
    static Fault boardRemoved(const QString& command = {}) { return make(FaultKind::BoardRemoved, command); }
    static Fault unplugged(const QString& command = {}) { return make(FaultKind::Unplugged, command); }
    static Fault cannotOpen(int n = 1) { Fault f = make(FaultKind::CannotOpen); f.count = n; return f; }
};

// The command name of a request ("RS", "RST", "R24", ...; empty when unknown) and its address.
QString CommandName(const HidReport& request);
int CommandAddress(const HidReport& request);

class SimProgrammer : public HidBackend {
public:
    enum class Clock { Virtual, RealTime };
    // The reply delay in real time unless set: the pace of a responsive programmer (a write list
    // and a full readback, some 600 exchanges, take a few seconds on a real one).
    static constexpr int RealTimeLatencyMs = 3;
    explicit SimProgrammer(std::optional<Board> board = Board::tx24(), Clock clock = Clock::Virtual);
    ~SimProgrammer() override;

    // The board.
    bool hasBoard() const { return m_board.has_value(); }
    Board& board();  // precondition: hasBoard()
    void insertBoard(const Board& board) { m_board = board; }
    void removeBoard() { m_board.reset(); }

    // The programmer.
    void setVersion(std::uint8_t v) { m_version = v; }  // RS reply byte 8 (default 10)
    std::uint8_t version() const { return m_version; }
    void unplug();
    void plugIn();
    bool pluggedIn() const { return m_plugged; }
    void setIdentity(std::uint16_t release, const QString& manufacturer, const QString& product,
                     const QString& serial);
    // Extra interfaces enumerated before the programmer: another device with other IDs, or one
    // with the programmer's IDs that cannot be opened (held by another program).
    void addForeignInterface(std::uint16_t vid, std::uint16_t pid);
    void addUnopenableProgrammerInterface();
    void setLatencyMs(int ms) { m_latencyMs = ms; }  // reply delay (virtual default 1)

    // Faults.
    void addFault(const Fault& fault) { m_faults.push_back(fault); }
    void clearFaults() { m_faults.clear(); }

    // Logs: requests the host wrote, replies the host read, buzzer patterns received.
    const std::vector<HidReport>& requests() const { return m_requests; }
    const std::vector<HidReport>& replies() const { return m_replies; }
    const std::vector<BuzzerPattern>& buzzerLog() const { return m_buzzer; }
    // The host's pauses on the link (HidPause): before which request (its index in requests())
    // and how long.
    struct Pause {
        std::size_t beforeRequest;
        int ms;
    };
    const std::vector<Pause>& pauses() const { return m_pauses; }
    std::vector<QString> requestNames() const;  // CommandName of every request
    void clearLogs();
    int pendingReplies() const { return int(m_queue.size()); }

    // Clock (ms since the simulator was made).
    qint64 now() const;
    void advance(int ms);

    // HidBackend
    std::vector<HidInterfaceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidConnection> open(const HidInterfaceInfo& info) override;
    void pause(int ms) override;

private:
    friend class SimConnection;
    struct Queued {
        qint64 dueUs;  // on the clock of nowUs()
        HidReport report;
    };
    struct Iface {
        HidInterfaceInfo info;
        bool openable;
        bool programmer;
    };
    HidIoResult hostWrite(int generation, const HidReport& report);
    HidIoResult hostRead(int generation, HidReport& report, int timeoutMs);
    bool connectionAlive(int generation) const { return m_plugged && generation == m_generation; }
    std::vector<Fault> takeFaults(const QString& command, int address);
    HidReport answer(const HidReport& request, const std::vector<Fault>& faults);
    void enqueue(const HidReport& r, qint64 dueUs);
    // The clock in microseconds: a reply is due exactly its latency after its request, so the
    // host's own work between a request and its read overlaps the programmer's, as on a real
    // link. The virtual clock still moves in whole milliseconds.
    qint64 nowUs() const;
    void waitUntilUs(qint64 dueUs);

    std::optional<Board> m_board;
    Clock m_clock;
    qint64 m_virtualNow = 0;
    qint64 m_realStartNs = 0;
    int m_latencyMs;
    std::uint8_t m_version = 10;
    bool m_plugged = true;
    int m_generation = 1;
    HidInterfaceInfo m_identity;
    std::vector<Iface> m_extra;
    std::vector<Fault> m_faults;
    std::deque<Queued> m_queue;
    std::vector<HidReport> m_requests;
    std::vector<HidReport> m_replies;
    std::vector<BuzzerPattern> m_buzzer;
    std::vector<Pause> m_pauses;
};

// RAII: the simulator installed as the HID backend. Makes the link open and resets the device
// values; restores the previous backend when it goes out of scope.
class SimInstall {
public:
    SimInstall(SimProgrammer* sim, std::unique_ptr<HidBackend> previous)
        : m_sim(sim), m_previous(std::move(previous)) {}
    SimInstall(SimInstall&& other) noexcept : m_sim(other.m_sim), m_previous(std::move(other.m_previous))
    {
        other.m_sim = nullptr;
    }
    SimInstall(const SimInstall&) = delete;
    SimInstall& operator=(const SimInstall&) = delete;
    SimInstall& operator=(SimInstall&&) = delete;
    ~SimInstall();
    SimProgrammer* operator->() const { return m_sim; }
    SimProgrammer& operator*() const { return *m_sim; }
    SimProgrammer& sim() const { return *m_sim; }

private:
    SimProgrammer* m_sim;
    std::unique_ptr<HidBackend> m_previous;
};

struct SimSetup {
    bool connect = true;      // ConnectProgrammer() at once
    bool queryStatus = true;  // one QueryStatus() (sets ProgrammerVersion as a status poll does)
    std::uint8_t version = 10;
};

// Installs a virtual-clock simulator holding `board` (nullopt: no board); logs are cleared after
// the setup steps.
SimInstall installSimulator(std::optional<Board> board = Board::tx24(), const SimSetup& setup = {});

// A --simulate scenario: the board on the programmer and, for a model's board, its model and side.
// A model's board is a normal one of the model: its editor reads it without an error and writes it
// back unchanged.
struct Scenario {
    QString name;               // lower case
    std::optional<Board> board; // nullopt: no board
    TModelRow model = RowNone;  // RowNone: blank chips, no board, no programmer
    bool tx = true;
    bool plugged = true;
};
// 308tx, 308rx, 312tx, 312rx, 304tx, 304rx, 307tx, 307rx, vantotx, vantorx, kovratx, 1700tx,
// blanktx, blankrx, none (no board), unplugged (no programmer).
const std::vector<Scenario>& Scenarios();
// The board of a scenario, its name in any case. `known` is false for any other name (which then
// acts as none).
std::optional<Board> ScenarioBoard(const QString& scenario, bool* known = nullptr, bool* plugged = nullptr);
// When ZORLA_SIMULATOR is set: installs a real-time simulator for its scenario for the rest of the
// run and returns true.
bool InstallSimulatorFromEnvironment();

} // namespace sim
