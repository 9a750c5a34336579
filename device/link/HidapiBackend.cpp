/*
 * Puts the HidBackend seam on hidapi. enumerate lists matching interfaces with their identity
 * strings, open wraps a hid_device in a connection that owns and closes it, and pause sleeps in
 * real time. A connection tells an unplugged device from a failed transfer by enumerating again
 * and looking for its own path; once it has found the device gone, it answers Gone to every later
 * call.
 */
#include "device/link/HidapiBackend.h"

#include <hidapi/hidapi.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

QString wide(const wchar_t* s)
{
    // A missing identity string becomes an empty QString, so callers never convert a null pointer.
    return s ? QString::fromWCharArray(s) : QString();
}

// Enumerates afresh and compares the saved path byte for byte; the enumeration is freed before
// returning.
bool pathPresent(std::uint16_t vid, std::uint16_t pid, const QByteArray& path)
{
    bool found = false;
    hid_device_info* list = hid_enumerate(vid, pid);
    for (hid_device_info* d = list; d; d = d->next) {
        if (d->path && path == d->path) {
            found = true;
            break;
        }
    }
    hid_free_enumeration(list);
    return found;
}

class HidapiConnection final : public HidConnection {
public:
    // The IDs and path are kept so that failed() and attached() can later look for this device in
    // a new enumeration.
    HidapiConnection(hid_device* dev, const HidInterfaceInfo& info)
        : m_dev(dev), m_vid(info.vendorId), m_pid(info.productId), m_path(info.path.toLocal8Bit())
    {
    }
    ~HidapiConnection() override { hid_close(m_dev); }

    HidIoResult write(const HidReport& report, int) override
    {
        if (m_gone)
            return HidIoResult::Gone;
        // All 9 bytes, report ID 0 first, go to hid_write; the time-out argument is not used, and
        // any non-negative count counts as Ok.
        int n = hid_write(m_dev, report.data(), report.size());
        if (n < 0)
            return failed();
        return HidIoResult::Ok;
    }

    HidIoResult read(HidReport& report, int timeoutMs) override
    {
        if (m_gone)
            return HidIoResult::Gone;
        // Unnumbered reports arrive without their report ID: the payload goes after byte 0.
        unsigned char buf[64];
        int n = hid_read_timeout(m_dev, buf, sizeof buf, timeoutMs);
        if (n < 0)
            return failed();
        if (n == 0)
            return HidIoResult::Timeout;
        // Clearing first means a reply shorter than 8 bytes leaves zeros after it and bytes past
        // the eighth are dropped; e.g. n = 8 fills bytes 1 to 8, n = 3 only bytes 1 to 3.
        report.fill(0);
        std::memcpy(report.data() + 1, buf, std::min<std::size_t>(std::size_t(n), report.size() - 1));
        return HidIoResult::Ok;
    }

    bool attached() override
    {
        // m_gone is sticky: once the path has left the enumeration, no later call re-enumerates or
        // touches the handle.
        if (!m_gone && !pathPresent(m_vid, m_pid, m_path))
            m_gone = true;
        return !m_gone;
    }

private:
    // An error: the device has gone when its path has left the enumeration.
    HidIoResult failed()
    {
        if (!pathPresent(m_vid, m_pid, m_path))
            m_gone = true;
        return m_gone ? HidIoResult::Gone : HidIoResult::Error;
    }

    hid_device* m_dev;
    std::uint16_t m_vid, m_pid;
    QByteArray m_path;
    bool m_gone = false;
};

} // namespace

namespace {
// hidapi's state is process-wide: initialised once, left for the process exit to release.
bool hidapiReady()
{
    // A failed hid_init is remembered as well, so every HidapiBackend then enumerates nothing and
    // opens nothing.
    static const bool ok = hid_init() == 0;
    return ok;
}
} // namespace

HidapiBackend::HidapiBackend() : m_ready(hidapiReady()) {}

HidapiBackend::~HidapiBackend() = default;

std::vector<HidInterfaceInfo> HidapiBackend::enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<HidInterfaceInfo> out;
    if (!m_ready)
        return out;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = list; d; d = d->next) {
        // Entries whose IDs differ or that have no path are skipped, so each returned entry
        // carries a path for open().
        if (d->vendor_id != vendorId || d->product_id != productId || !d->path)
            continue;
        HidInterfaceInfo info;
        info.vendorId = d->vendor_id;
        info.productId = d->product_id;
        info.release = d->release_number;
        info.manufacturer = wide(d->manufacturer_string);
        info.product = wide(d->product_string);
        info.serial = wide(d->serial_number);
        info.path = QString::fromLocal8Bit(d->path);
        out.push_back(std::move(info));
    }
    hid_free_enumeration(list);
    return out;
}

std::unique_ptr<HidConnection> HidapiBackend::open(const HidInterfaceInfo& info)
{
    if (!m_ready)
        return nullptr;
    hid_device* dev = hid_open_path(info.path.toLocal8Bit().constData());
    if (!dev)
        return nullptr;
    return std::make_unique<HidapiConnection>(dev, info);
}

void HidapiBackend::pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
