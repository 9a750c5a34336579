#pragma once
// Events handled in real time until a condition holds; and, as a user would, until a shown window
// has been judged by its frame keeper.
#include "shell/controls/ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <functional>

// Events until `done` holds or `ms` have passed; whether it holds.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Events until the keeper of the window's showing stops watching (at most 5 s).
inline void WaitForFrameKeeper(QWidget& window)
{
    QApplication::processEvents();
    ProcessEventsUntil([&window] { return !FrameKeeperWaiting(&window); }, 5000);
    QApplication::processEvents();
}
