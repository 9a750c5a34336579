#pragma once
// Waiting, as a user would, until a shown window has been judged by its frame keeper.
#include "shell/controls/ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

// Events until the keeper of the window's showing stops watching (at most 5 s).
inline void WaitForFrameKeeper(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    QApplication::processEvents();
    while (FrameKeeperWaiting(&window) && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QApplication::processEvents();
}
