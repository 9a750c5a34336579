/*
 * Checks that a hook set with SetPumpHook receives each pump call's event-loop flags, and that
 * putting back the returned old hook stops those calls.
 */
#include "device/link/Pump.h"

#include <gtest/gtest.h>

TEST(Pump, HookReceivesFlagsAndCanBeRestored)
{
    QEventLoop::ProcessEventsFlags seen;
    int calls = 0;
    PumpHook old = SetPumpHook([&](QEventLoop::ProcessEventsFlags f) { seen = f; ++calls; });
    PumpNoInput();
    EXPECT_EQ(calls, 1);
    // PumpNoInput passes ExcludeUserInputEvents, while Pump leaves it out.
    EXPECT_TRUE(seen.testFlag(QEventLoop::ExcludeUserInputEvents));
    Pump();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seen.testFlag(QEventLoop::ExcludeUserInputEvents));
    SetPumpHook(old);
    Pump();
    EXPECT_EQ(calls, 2);
}
