#pragma once
// Reaching a window that a handler opens with exec().
#include <QObject>
#include <QTimer>
#include <functional>
#include <type_traits>

// Runs `inside` once on the window `open()` gives as soon as it shows (events are processed while
// it is being prepared), polled by a timer that `owner` holds.
template <class Form>
void OnceShown(QObject* owner, std::function<Form*()> open, std::type_identity_t<std::function<void(Form&)>> inside)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, open = std::move(open), inside = std::move(inside)] {
        Form* form = open();
        if (!form || !form->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        inside(*form);
    });
    poll->start();
}
// The same for the window that the global `*open` points at.
template <class Form>
void OnceShown(QObject* owner, Form* const* open, std::type_identity_t<std::function<void(Form&)>> inside)
{
    OnceShown<Form>(owner, std::function<Form*()>([open] { return *open; }), std::move(inside));
}
