#include "device/files/Clock.h"

#include <utility>

namespace {
// The clock tests install; empty means the system's.
ClockFn& installed()
{
    static ClockFn clock;
    return clock;
}
} // namespace

QDateTime Now() { return installed() ? installed()() : QDateTime::currentDateTime(); }

ClockFn SetClock(ClockFn clock)
{
    ClockFn old = std::move(installed());
    installed() = std::move(clock);
    return old;
}
