/*
 * Routes event processing through a replaceable hook, falling back to
 * QCoreApplication::processEvents only while an application object exists.
 */
#include "device/link/Pump.h"

#include <QCoreApplication>

namespace {
PumpHook& hook()
{
    static PumpHook h;
    return h;
}
} // namespace

void Pump(QEventLoop::ProcessEventsFlags flags)
{
    if (hook())
        hook()(flags);
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(flags);
}

PumpHook SetPumpHook(PumpHook h)
{
    PumpHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}
