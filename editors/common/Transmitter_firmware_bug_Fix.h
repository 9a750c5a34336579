#pragma once
// Transmitter firmware 04.24 keeps the straight-layout option and the "PBs 1~6 only" interlock in
// each other's bit of option byte A; the same exchange serves reading and writing (which models,
// and when: BoardFirmware.h).
#include <QtGlobal>

constexpr quint16 BuggyTxFirmware = 0x0424;

// Exchanges bits 6 and 7 of an option byte when exactly one of them is set and the firmware is 04.24.
quint8 FixFirmware0424OptionA(quint8 optionA, quint16 firmware);

// Applies the exchange to byte 132 of a 512-byte transmitter image, by the firmware version last
// read from the attached transmitter (TxFirmwareVersion), not by the image's own version bytes.
void Fix_Tx_Firmware0424_Flags(quint8* image);
template <class Image> void Fix_Tx_Firmware0424_Flags(Image& image) { Fix_Tx_Firmware0424_Flags(&image[0]); }
