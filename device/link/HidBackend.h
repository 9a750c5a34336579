#pragma once
// The seam under the HID link: enumerate interfaces, open one, move 9-byte reports, pause.
// Production uses hidapi; tests and `--simulate` install the simulated programmer (sim/).
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One report on the wire: byte 0 is the report ID (always 0), bytes 1 to 8 the payload.
using HidReport = std::array<std::uint8_t, 9>;

// One enumerated HID interface and its identity.
struct HidInterfaceInfo {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t release = 0;
    QString manufacturer;
    QString product;
    QString serial;
    QString path;
};

enum class HidIoResult {
    Ok,       // one whole report moved
    Timeout,  // nothing within the time-out
    Error,    // the transfer failed
    Gone,     // the device has left the system
};

// An open interface. Closed when destroyed.
class HidConnection {
public:
    virtual ~HidConnection() = default;
    // Sends the 9-byte report (report ID first). The time-out may not be honoured by every backend.
    virtual HidIoResult write(const HidReport& report, int timeoutMs) = 0;
    // Receives one report into `report` (byte 0 = report ID 0); waits at most timeoutMs.
    virtual HidIoResult read(HidReport& report, int timeoutMs) = 0;
    // True while the interface is still plugged in and answers an attribute query.
    virtual bool attached() = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // Present interfaces with these IDs, in enumeration order.
    virtual std::vector<HidInterfaceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // Opens an interface exclusively; null when it cannot be opened.
    virtual std::unique_ptr<HidConnection> open(const HidInterfaceInfo& info) = 0;
    // Waits ms milliseconds on this backend's clock (the simulator's clock is virtual in tests).
    virtual void pause(int ms) = 0;
};

// The backend the link uses. Without an installed one: hidapi, or, when ZORLA_SIMULATOR is set
// and no simulator was installed, a backend that finds nothing (never the real device).
HidBackend& CurrentHidBackend();
// Installs a backend (null restores the default choice); returns the previous installed one.
std::unique_ptr<HidBackend> SetHidBackend(std::unique_ptr<HidBackend> backend);
// The scenario named by ZORLA_SIMULATOR, empty when the variable is not set.
QString SimulatorScenarioFromEnvironment();
