#pragma once
// The HID link to the programmer: one open interface for the whole run, 9-byte reports with a
// time-out, and the programmer's identity for the status bars.
#include <QString>

#include <cstdint>

// Identity of the programmer found by the last search (empty / 0 when none).
extern std::uint16_t HidVersionNumber;  // USB release number
extern QString HidVersionText;          // "%d.%d" of its high and low byte
extern QString HidManufacturer;
extern QString HidProduct;
extern QString HidSerialNumber;
extern QString HidDevicePath;

// Searches the interfaces with these IDs and opens the first that opens; true when one is open.
bool FindHidDevice(std::uint16_t vid, std::uint16_t pid);
// True while an interface is open and still plugged in.
bool IsDeviceAttached();
// One report out / in. buffer holds 9 bytes (report ID 0, then length payload bytes; length is 8).
// A time-out, an error, a closed link or a length other than 8 give false. A read zeroes nothing:
// on success buffer holds the report received.
bool WriteReport(std::uint8_t* buffer, int length, int timeoutMs);
bool ReadReport(std::uint8_t* buffer, int length, int timeoutMs);
// Closes the open interface and clears the identity (also used when the backend is replaced).
void CloseHidDevice();
// Waits ms milliseconds on the link's clock (virtual under the simulator in tests).
void HidPause(int ms);

QString GetVersionText();
std::uint16_t GetHidVersion();
QString GetSerialText();
QString GetDevicePath();
