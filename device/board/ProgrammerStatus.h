#pragma once
// The programmer's status byte: reply byte 4 of RS, W24, R24, W93 and R93.
#include <cstdint>

// Bits (reply byte 4; byte 3 of RS for versions outside 2 to 99).
inline constexpr std::uint8_t StatusBoardAttached = 0x01;
inline constexpr std::uint8_t StatusReceiver = 0x02;
inline constexpr std::uint8_t StatusReadFail = 0x04;  // the programmer failed to read the EEPROM
inline constexpr std::uint8_t StatusWriteFail = 0x08; // the programmer failed to write the EEPROM
inline constexpr std::uint8_t Status93LC46 = 0x10;    // the board carries a 93LC46
inline constexpr std::uint8_t StatusBusy = 0x20;      // the programmer is busy
inline constexpr std::uint8_t StatusFinished = 0x40;  // the command has finished
// The side bits and the chip bits of a board status.
inline constexpr std::uint8_t StatusSideMask = StatusBoardAttached | StatusReceiver;
inline constexpr std::uint8_t StatusChipMask = StatusSideMask | Status93LC46;

// Values the program acts on.
inline constexpr std::uint8_t StatusNoBoard = 0x00;
inline constexpr std::uint8_t StatusTx24 = 0x01; // transmitter board with a 24LC04
inline constexpr std::uint8_t StatusRx24 = 0x03; // receiver board with a 24LC04 (the Zorla312 receiver)
inline constexpr std::uint8_t StatusTx93 = 0x11; // a 93LC46 board without the receiver bit
inline constexpr std::uint8_t StatusRx93 = 0x13; // receiver board with a 93LC46
inline constexpr std::uint8_t StatusNoReply = 0xFF; // the program's own value: no valid reply

// A board answered: 1, 3, 0x11 or 0x13.
constexpr bool IsBoardStatus(std::uint8_t s)
{
    return s == StatusTx24 || s == StatusRx24 || s == StatusTx93 || s == StatusRx93;
}
// A board answered with a 24LC04 (1 or 3) or with a 93LC46 (0x11 or 0x13).
constexpr bool Is24Status(std::uint8_t s) { return s == StatusTx24 || s == StatusRx24; }
constexpr bool Is93Status(std::uint8_t s) { return s == StatusTx93 || s == StatusRx93; }
