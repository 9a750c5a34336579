#pragma once
// The cell loop of a board transfer: a board read, the Zorla1700's byte-by-byte write and its
// readback.
#include <functional>

enum class TCellStep { Done, Failed, Stop };
enum class TCellLoopEnd {
    Complete,
    Stopped,        // TransferCancel was 1, or more than failureLimit attempts in a row failed
    StoppedByStep,  // a step answered Stop (it has reported why)
};
struct TCellLoop {
    int count = 0;                           // addresses 0 .. count - 1
    int failureLimit = 5;
    std::function<bool(int address)> skip;   // passed without an attempt (may be empty)
    std::function<TCellStep(int address)> step;
    std::function<void()> beforeAddress;     // after the progress is set (may be empty)
};
// Before each address the progress address * 100 / (count - 1) goes to the progress window and to
// GaugePercent, which stays below 100 (the caller sets 100 when its work is complete); the address
// is passed or tried, a failed one again; the message queue is pumped after every attempt.
// `address` is where the loop stopped.
TCellLoopEnd RunCellLoop(const TCellLoop& loop, int& address);
