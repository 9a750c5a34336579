#pragma once
// The one place device code lets the application process pending events.
#include <QEventLoop>
#include <functional>

using PumpHook = std::function<void(QEventLoop::ProcessEventsFlags)>;

// Processes pending events through the installed hook (QCoreApplication::processEvents by default).
void Pump(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
// Inside a programmer command or the status tick: user input stays queued.
inline void PumpNoInput() { Pump(QEventLoop::ExcludeUserInputEvents); }

// Replaces the hook; an empty hook restores the default. Returns the previous hook.
PumpHook SetPumpHook(PumpHook hook);
