/*
 * Exchanges the straight-layout and "1~6" interlock bits for firmware 0x0424 only when exactly one
 * of them is set. The exchange undoes itself, so one call serves reading and writing: Straight
 * alone becomes Interlock1to6 alone.
 */
#include "editors/common/Transmitter_firmware_bug_Fix.h"

#include "device/link/ApiUSB.h"
#include "editors/common/TxMemoryMap.h"

quint8 FixFirmware0424OptionA(quint8 optionA, quint16 firmware)
{
    constexpr quint8 both = TxMap::OptA::Straight | TxMap::OptA::Interlock1to6;
    if (firmware != BuggyTxFirmware)
        return optionA;
    const quint8 bits = optionA & both;
    if (bits == 0 || bits == both)
        return optionA;
    return quint8((optionA & ~both) | (bits ^ both));
}

void Fix_Tx_Firmware0424_Flags(quint8* image)
{
    image[TxMap::OptionA] = FixFirmware0424OptionA(image[TxMap::OptionA], TxFirmwareVersion);
}
