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
#include <QWindow>
#include <utility>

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

// Exported by QtGui for the Qt test library: a key event handed to a window as the window system
// hands it, so that the application's shortcuts see a press before the focus does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

// A key press and release from the keyboard of the active window: shortcuts first, then the
// widget with the input focus. Modifiers are let go afterwards.
inline void KeyboardClick(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* active = QApplication::activeWindow();
    QWindow* window = active ? active->windowHandle() : nullptr;
    if (!window)
        return;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, false, 1);
    const std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift},
        {Qt::ControlModifier, Qt::Key_Control},
        {Qt::AltModifier, Qt::Key_Alt},
        {Qt::MetaModifier, Qt::Key_Meta},
    };
    for (const auto& [modifier, modifierKey] : modifierKeys)
        if (mods & modifier) {
            mods &= ~modifier;
            qt_handleKeyEvent(window, QEvent::KeyRelease, modifierKey, mods, QString(), false, 1);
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
