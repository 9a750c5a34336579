/*
 * Walks addresses 0 to count - 1, retrying a failed address until it succeeds or the consecutive
 * failures pass the limit, while updating the progress and pumping messages.
 */
#include "editors/common/BoardTransfer.h"

#include "device/link/ApiUSB.h"
#include "device/windows/GaugeUnit1.h"
#include "device/link/Pump.h"

#include <algorithm>

TCellLoopEnd RunCellLoop(const TCellLoop& loop, int& address)
{
    address = 0;
    int failures = 0;
    while (address < loop.count) {
        // Checked before each attempt, so a cancel takes effect at the next pass. With
        // failureLimit 5, the sixth failure in a row stops the loop.
        if (TransferCancel == 1 || failures > loop.failureLimit)
            return TCellLoopEnd::Stopped;
        // For count 256, address 255 gives 25500 / 255 = 100. SetGauge gets 100 but GaugePercent
        // is held at 99. A single-cell loop shows 100 at once.
        const int percent = loop.count > 1 ? address * 100 / (loop.count - 1) : 100;
        GaugePercent = std::min(percent, 99);
        SetGauge(percent);
        if (loop.beforeAddress)
            loop.beforeAddress();
        // A skipped address counts as Done without calling step, so it also resets the failure
        // count.
        const TCellStep step = loop.skip && loop.skip(address) ? TCellStep::Done : loop.step(address);
        if (step == TCellStep::Stop)
            return TCellLoopEnd::StoppedByStep;
        if (step == TCellStep::Done) {
            ++address;
            failures = 0;
        } else {
            ++failures;
        }
        Pump();
    }
    return TCellLoopEnd::Complete;
}
