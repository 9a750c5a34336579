/*
 * Keeps the one open programmer interface in a process-wide slot, filled by FindHidDevice from the
 * current backend and emptied by CloseHidDevice, which also clears the identity globals.
 * FindHidDevice closes first, so a failed search leaves no link and an empty identity. WriteReport
 * and ReadReport move 9-byte buffers through that interface and report only success or failure.
 */
#include "device/link/myusbhid.h"

#include "device/text/Format.h"
#include "device/link/HidBackend.h"
#include "device/link/Pump.h"

#include <algorithm>
#include <memory>

std::uint16_t HidVersionNumber = 0;
QString HidVersionText;
QString HidManufacturer;
QString HidProduct;
QString HidSerialNumber;
QString HidDevicePath;

namespace {

// At most this many of the enumerated interfaces are tried.
constexpr int MaxInterfaces = 127;

std::unique_ptr<HidConnection>& handle()
{
    static std::unique_ptr<HidConnection> h;
    return h;
}

void clearIdentity()
{
    HidManufacturer.clear();
    HidProduct.clear();
    HidSerialNumber.clear();
    HidVersionText.clear();
    HidDevicePath.clear();
    HidVersionNumber = 0;
}

} // namespace

void CloseHidDevice()
{
    handle().reset();
    clearIdentity();
}

bool FindHidDevice(std::uint16_t vid, std::uint16_t pid)
{
    CloseHidDevice();
    HidBackend& backend = CurrentHidBackend();
    const std::vector<HidInterfaceInfo> found = backend.enumerate(vid, pid);
    const int n = std::min<int>(int(found.size()), MaxInterfaces);
    for (int i = 0; i < n; ++i) {
        const HidInterfaceInfo& info = found[std::size_t(i)];
        if (info.vendorId == vid && info.productId == pid) {
            std::unique_ptr<HidConnection> c = backend.open(info);
            // An interface that opens but fails attached() is not kept: its connection is
            // destroyed, and with it closed, when c leaves scope, and the search goes on.
            if (c && c->attached()) {
                handle() = std::move(c);
                HidVersionNumber = info.release;
                // E.g. release 0x0102 gives "1.2".
                HidVersionText = Format(QStringLiteral("%d.%d"), {info.release >> 8, info.release & 0xFF});
                HidManufacturer = info.manufacturer;
                HidProduct = info.product;
                HidSerialNumber = info.serial;
                HidDevicePath = info.path;
                return true;
            }
        }
        // Events, user input excluded, are pumped after each interface that is not taken.
        PumpNoInput();
    }
    return false;
}

bool IsDeviceAttached()
{
    return handle() && handle()->attached();
}

bool WriteReport(std::uint8_t* buffer, int length, int timeoutMs)
{
    // length must be 8, one less than the report size, yet the buffer itself is read as all 9
    // bytes, report ID included.
    if (!handle() || !buffer || length != int(HidReport().size()) - 1)
        return false;
    HidReport r;
    std::copy_n(buffer, r.size(), r.begin());
    return handle()->write(r, timeoutMs) == HidIoResult::Ok;
}

bool ReadReport(std::uint8_t* buffer, int length, int timeoutMs)
{
    if (!handle() || !buffer || length != int(HidReport().size()) - 1)
        return false;
    // On any failure buffer is left exactly as it was.
    HidReport r{};
    if (handle()->read(r, timeoutMs) != HidIoResult::Ok)
        return false;
    std::copy(r.begin(), r.end(), buffer);
    return true;
}

void HidPause(int ms)
{
    // Zero or negative waits return at once without asking the backend.
    if (ms > 0)
        CurrentHidBackend().pause(ms);
}

QString GetVersionText() { return HidVersionText; }
std::uint16_t GetHidVersion() { return HidVersionNumber; }
QString GetSerialText() { return HidSerialNumber; }
QString GetDevicePath() { return HidDevicePath; }
