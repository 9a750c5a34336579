#include "device/link/HidBackend.h"

#include "device/link/HidapiBackend.h"
#include "device/link/myusbhid.h"

#include <QtGlobal>

#include <thread>

namespace {

// Used when ZORLA_SIMULATOR asks for the simulator but none was installed: finds nothing, so the
// program never talks to a real programmer by mistake.
class NoDeviceBackend final : public HidBackend {
public:
    std::vector<HidInterfaceInfo> enumerate(std::uint16_t, std::uint16_t) override { return {}; }
    std::unique_ptr<HidConnection> open(const HidInterfaceInfo&) override { return nullptr; }
    void pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

std::unique_ptr<HidBackend>& installed()
{
    static std::unique_ptr<HidBackend> b;
    return b;
}

} // namespace

QString SimulatorScenarioFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("ZORLA_SIMULATOR"))
        return {};
    QString s = qEnvironmentVariable("ZORLA_SIMULATOR").trimmed();
    return s.isEmpty() ? QStringLiteral("none") : s;
}

HidBackend& CurrentHidBackend()
{
    if (installed())
        return *installed();
    if (!SimulatorScenarioFromEnvironment().isEmpty()) {
        static NoDeviceBackend none;
        return none;
    }
    static HidapiBackend hidapi;
    return hidapi;
}

std::unique_ptr<HidBackend> SetHidBackend(std::unique_ptr<HidBackend> backend)
{
    // The open interface belongs to the backend being replaced.
    CloseHidDevice();
    std::unique_ptr<HidBackend> old = std::move(installed());
    installed() = std::move(backend);
    return old;
}
