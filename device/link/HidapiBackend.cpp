#include "device/link/HidapiBackend.h"

#include <hidapi/hidapi.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

QString wide(const wchar_t* s)
{
    return s ? QString::fromWCharArray(s) : QString();
}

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
    HidapiConnection(hid_device* dev, const HidInterfaceInfo& info)
        : dev_(dev), vid_(info.vendorId), pid_(info.productId), path_(info.path.toLocal8Bit())
    {
    }
    ~HidapiConnection() override { hid_close(dev_); }

    HidIoResult write(const HidReport& report, int) override
    {
        if (gone_)
            return HidIoResult::Gone;
        int n = hid_write(dev_, report.data(), report.size());
        if (n < 0)
            return failed();
        return HidIoResult::Ok;
    }

    HidIoResult read(HidReport& report, int timeoutMs) override
    {
        if (gone_)
            return HidIoResult::Gone;
        // Unnumbered reports arrive without their report ID: the payload goes after byte 0.
        unsigned char buf[64];
        int n = hid_read_timeout(dev_, buf, sizeof buf, timeoutMs);
        if (n < 0)
            return failed();
        if (n == 0)
            return HidIoResult::Timeout;
        report.fill(0);
        std::memcpy(report.data() + 1, buf, std::min<std::size_t>(std::size_t(n), report.size() - 1));
        return HidIoResult::Ok;
    }

    bool attached() override
    {
        if (!gone_ && !pathPresent(vid_, pid_, path_))
            gone_ = true;
        return !gone_;
    }

private:
    // An error: the device has gone when its path has left the enumeration.
    HidIoResult failed()
    {
        if (!pathPresent(vid_, pid_, path_))
            gone_ = true;
        return gone_ ? HidIoResult::Gone : HidIoResult::Error;
    }

    hid_device* dev_;
    std::uint16_t vid_, pid_;
    QByteArray path_;
    bool gone_ = false;
};

} // namespace

namespace {
// hidapi's state is process-wide: initialised once, left for the process exit to release.
bool hidapiReady()
{
    static const bool ok = hid_init() == 0;
    return ok;
}
} // namespace

HidapiBackend::HidapiBackend() : ready_(hidapiReady()) {}

HidapiBackend::~HidapiBackend() = default;

std::vector<HidInterfaceInfo> HidapiBackend::enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<HidInterfaceInfo> out;
    if (!ready_)
        return out;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = list; d; d = d->next) {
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
    if (!ready_)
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
