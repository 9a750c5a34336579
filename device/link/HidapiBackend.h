#pragma once
// The production HID backend on hidapi (hidraw on Linux).
// hidapi cannot bound a write by time: hid_write blocks until the report is handed over.
#include "device/link/HidBackend.h"

class HidapiBackend final : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;
    std::vector<HidInterfaceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidConnection> open(const HidInterfaceInfo& info) override;
    void pause(int ms) override;

private:
    bool m_ready = false;
};
