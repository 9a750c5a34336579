#pragma once
// The clock the program reads the date and time from (the date parameter files carry), replaceable
// by tests.
#include <QDateTime>
#include <functional>

using ClockFn = std::function<QDateTime()>;
// The current local date and time, from the installed clock.
QDateTime Now();
// Replaces the clock; an empty function restores the system clock. Returns the previous one.
ClockFn SetClock(ClockFn clock);
