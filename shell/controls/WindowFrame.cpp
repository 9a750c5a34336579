#include "shell/controls/WindowFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace {

// Normal window or dialog, resizable or not: the window manager frames each its own way (openbox
// gives a window that can be resized a thicker bottom edge).
using TFrameKind = std::pair<bool, bool>;

TFrameKind KindOf(const QWidget* window)
{
    return {window->windowType() == Qt::Dialog, window->minimumSize() == window->maximumSize()};
}

bool& AskWindowManagerAtAll()
{
    static bool ask = true;
    return ask;
}

std::map<TFrameKind, QMargins>& SeenFrames()
{
    static std::map<TFrameKind, QMargins> seen;
    return seen;
}

#if QT_CONFIG(xcb)
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, none where it is missing or of another form.
std::optional<std::vector<quint32>> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                              xcb_atom_t type, quint32 count)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, count), nullptr), &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return std::nullopt;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// Asks the window manager which frame it will draw around the window, before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS): it answers by setting _NET_FRAME_EXTENTS on the window. None where
// the platform is no X11, the window manager does not take the request, or no answer comes in time.
std::optional<QMargins> AskWindowManager(QWidget* window)
{
    if (!AskWindowManagerAtAll() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    if (!tree)
        return std::nullopt;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const auto supported = Cardinals(c, tree->root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !supported
        || std::find(supported->begin(), supported->end(), request) == supported->end())
        return std::nullopt;
    // A frame left from an earlier showing is no answer.
    xcb_delete_property(c, id, extents);
    xcb_client_message_event_t ask {};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = request;
    xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    do {
        // Left, right, top, bottom.
        const auto edges = Cardinals(c, id, extents, XCB_ATOM_CARDINAL, 4);
        if (edges && edges->size() == 4 && (*edges)[0] < 1000 && (*edges)[1] < 1000 && (*edges)[2] < 1000
            && (*edges)[3] < 1000)
            return QMargins(int((*edges)[0]), int((*edges)[2]), int((*edges)[1]), int((*edges)[3]));
        QThread::msleep(1);
    } while (waited.elapsed() < FrameAnswerMs);
    return std::nullopt;
}
#else
std::optional<QMargins> AskWindowManager(QWidget*) { return std::nullopt; }
#endif

} // namespace

QMargins WindowFrame(const QWidget* window)
{
    // The window's own margins: a widget's copy of them may still be those it had before the
    // window manager framed it.
    const QWindow* handle = window && window->isWindow() && window->isVisible() ? window->windowHandle() : nullptr;
    if (!handle)
        return {};
    const QMargins m = handle->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {};
    return m;
}

QRect FrameGeometry(const QWidget* window)
{
    return window ? window->geometry().marginsAdded(WindowFrame(window)) : QRect();
}

void RememberFrame(const QWidget* window)
{
    const QMargins m = WindowFrame(window);
    if (m.isNull())
        return;
    SeenFrames()[KindOf(window)] = m;
}

void AskWindowManagerForTests(bool ask) { AskWindowManagerAtAll() = ask; }

QMargins ExpectedFrame(QWidget* window)
{
    if (!window)
        return FallbackFrame;
    if (const QMargins own = WindowFrame(window); !own.isNull())
        return own;
    if (const std::optional<QMargins> answer = AskWindowManager(window))
        return *answer;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            RememberFrame(w);
    const std::map<TFrameKind, QMargins>& seen = SeenFrames();
    if (const auto same = seen.find(KindOf(window)); same != seen.end())
        return same->second;
    if (seen.empty())
        return FallbackFrame;
    // Of another kind: the largest edges seen, which leave the window room whichever it gets.
    QMargins largest;
    for (const auto& [kind, m] : seen)
        largest = QMargins(qMax(largest.left(), m.left()), qMax(largest.top(), m.top()),
                           qMax(largest.right(), m.right()), qMax(largest.bottom(), m.bottom()));
    return largest;
}
