#pragma once
// A user's left click as the window system delivers it: press, then release, at a point of the
// widget, through the application's event delivery.
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

inline void LeftClick(QWidget* w, QPointF local)
{
    const QPointF global(w->mapToGlobal(local));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}
