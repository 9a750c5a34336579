#pragma once
// Key presses as the keyboard delivers them: to the widget with the input focus (or the one
// given), press then release, through the application's event delivery.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QString>
#include <QWidget>

inline void KeyClick(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier,
                     QWidget* target = nullptr)
{
    QWidget* w = target ? target : QApplication::focusWidget();
    if (!w)
        return;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    // The press may have moved the focus (Tab); the release goes where the keyboard now points.
    QWidget* r = target ? target : QApplication::focusWidget();
    if (r) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(r, &release);
    }
    QApplication::processEvents();
}

// Types printable text character by character.
inline void TypeText(const QString& text)
{
    for (QChar c : text)
        KeyClick(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : int(c.unicode()), QString(c));
}

inline void PressTab() { KeyClick(Qt::Key_Tab); }
inline void PressEnter() { KeyClick(Qt::Key_Return, QStringLiteral("\r")); }

// Real time passes, events handled, until `ms` after `since`: for a key pressed at a given moment.
inline void WaitUntil(const QElapsedTimer& since, int ms)
{
    const qint64 left = ms - since.elapsed();
    if (left <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
    loop.exec();
}
