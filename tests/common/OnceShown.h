#pragma once
// Reaching a window that a handler opens with exec(): `*open` is the window's global.
#include <QObject>
#include <QTimer>
#include <functional>
#include <type_traits>

// Runs `inside` once on `**open` as soon as it shows (events are processed while it is being
// prepared), polled by a timer that `owner` holds.
template <class Form>
void OnceShown(QObject* owner, Form* const* open, std::type_identity_t<std::function<void(Form&)>> inside)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, open, inside = std::move(inside)] {
        if (!*open || !(*open)->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        inside(**open);
    });
    poll->start();
}
