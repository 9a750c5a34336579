#include "shell/controls/WindowFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#if QT_CONFIG(xcb)
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <xcb/xcb.h>
#endif

namespace {

// Normal window or dialog, resizable or not: the window manager frames each its own way (openbox
// gives a window that can be resized a thicker bottom edge).
struct TFrameKind {
    bool dialog = false;
    bool fixedSize = false;
    bool operator<(const TFrameKind& o) const { return std::tie(dialog, fixedSize) < std::tie(o.dialog, o.fixedSize); }
};

TFrameKind KindOf(const QWidget* window)
{
    return {window->windowType() == Qt::Dialog, window->minimumSize() == window->maximumSize()};
}

TFrameGuess& FrameGuess()
{
    static TFrameGuess guess = TFrameGuess::Ask;
    return guess;
}

std::map<TFrameKind, QMargins>& SeenFrames()
{
    static std::map<TFrameKind, QMargins> seen;
    return seen;
}

#if QT_CONFIG(xcb)
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* QtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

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

// The window a running window manager names as its own (_NET_SUPPORTING_WM_CHECK on the root, on a
// window that exists and names itself so); none where no such manager runs, or one that ended left
// the property behind.
xcb_window_t RunningWindowManager(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto named = Cardinals(c, root, check, XCB_ATOM_WINDOW, 1);
    if (!named || named->size() != 1 || (*named)[0] == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;
    const auto itself = Cardinals(c, (*named)[0], check, XCB_ATOM_WINDOW, 1);
    return itself && itself->size() == 1 && (*itself)[0] == (*named)[0] ? (*named)[0] : xcb_window_t(XCB_WINDOW_NONE);
}

// Motif hints that set only the functions leave the decorations field 0, which means nothing
// without its flag; a window manager that estimates a frame from that field alone (metacity) then
// answers a frame of nothing for a window it will decorate. The field is filled with "all", as the
// hints mean.
void DecorationsAsMeant(xcb_connection_t* c, xcb_window_t w)
{
    constexpr quint32 kDecorationsFlag = 1u << 1, kAllDecorations = 1;
    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    auto hints = Cardinals(c, w, motif, motif, 5);
    if (!hints || hints->size() < 3 || ((*hints)[0] & kDecorationsFlag) != 0 || (*hints)[2] != 0)
        return;
    (*hints)[2] = kAllDecorations;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, quint32(hints->size()), hints->data());
}

// The window manager that did not answer the frame request in time: not asked again while it runs.
xcb_window_t& SilentWindowManager()
{
    static xcb_window_t silent = XCB_WINDOW_NONE;
    return silent;
}

// Asks the window manager which frame it will draw around the window, before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS): it answers by setting _NET_FRAME_EXTENTS on the window. None where
// the platform is no X11, no running window manager lists the request, the one running left an
// earlier request unanswered, or no answer comes in time.
std::optional<QMargins> AskWindowManager(QWidget* window)
{
    xcb_connection_t* c = FrameGuess() == TFrameGuess::Ask ? QtConnection() : nullptr;
    if (!c)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    if (!tree)
        return std::nullopt;
    const xcb_window_t manager = RunningWindowManager(c, tree->root);
    if (manager == XCB_WINDOW_NONE || manager == SilentWindowManager())
        return std::nullopt;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const auto supported = Cardinals(c, tree->root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !supported
        || std::find(supported->begin(), supported->end(), request) == supported->end())
        return std::nullopt;
    DecorationsAsMeant(c, id);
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
    SilentWindowManager() = manager;
    return std::nullopt;
}

// Where the window manager put each top-level frame when it mapped it, kept from the events of an X
// connection of the program's own (Qt's own stays as Qt set it up) in the order the server sent
// them: however late the program gets to look, it can tell the frame as it was mapped from a frame
// moved since. Read on the GUI thread as its events come, and up to the moment whenever asked.
class TMapRecord {
public:
    static TMapRecord* Instance()
    {
        static TMapRecord* record = Make();
        return record;
    }

    TSinceMapping Since(const QWidget* window, QRect* placed)
    {
        const auto client = static_cast<xcb_window_t>(window->winId());
        xcb_window_t frame = client;
        for (;;) { // the frame: the client's ancestor that is the root's child
            const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(mC, xcb_query_tree(mC, frame), nullptr),
                                                      &std::free);
            if (!tree)
                return TSinceMapping::Unknown;
            if (tree->parent == tree->root)
                break;
            frame = tree->parent;
        }
        if (frame == client)
            return TSinceMapping::Unknown; // not framed
        // Every event the server sent before this moment.
        std::free(xcb_get_input_focus_reply(mC, xcb_get_input_focus(mC), nullptr));
        Read();
        const auto it = mFrames.find(frame);
        if (it == mFrames.end() || !it->second.mapped)
            return TSinceMapping::Unknown;
        if (it->second.now != it->second.atMapping)
            return TSinceMapping::Moved;
        // Where the window stands in truth: Qt's idea of it may be one from the window's reparenting.
        const TReply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(mC, xcb_translate_coordinates(mC, client, mRoot, 0, 0), nullptr),
            &std::free);
        const TReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(mC, xcb_get_geometry(mC, client), nullptr),
                                                &std::free);
        if (!at || !g)
            return TSinceMapping::Unknown;
        if (placed)
            *placed = QRect(at->dst_x, at->dst_y, g->width, g->height);
        return TSinceMapping::Unmoved;
    }

private:
    struct TFrame {
        QRect now;
        QRect atMapping;
        bool mapped = false;
    };
    xcb_connection_t* mC;
    xcb_window_t mRoot;
    std::unordered_map<xcb_window_t, TFrame> mFrames; // the root's children
    QSocketNotifier* mNotifier = nullptr;

    TMapRecord(xcb_connection_t* c, xcb_window_t root) : mC(c), mRoot(root)
    {
        mNotifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, qApp);
        QObject::connect(mNotifier, &QSocketNotifier::activated, mNotifier, [this] { Read(); });
    }

    // On the display Qt uses ($DISPLAY), watching the root's children from now on; none where that
    // fails.
    static TMapRecord* Make()
    {
        xcb_connection_t* qt = QtConnection();
        if (!qt)
            return nullptr;
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = c && !xcb_connection_has_error(c) ? xcb_setup_roots_iterator(xcb_get_setup(c)).data
                                                                       : nullptr;
        const xcb_screen_t* qtScreen = xcb_setup_roots_iterator(xcb_get_setup(qt)).data;
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (!screen || !qtScreen || screen->root != qtScreen->root
            || xcb_request_check(c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask))) {
            if (c)
                xcb_disconnect(c);
            return nullptr;
        }
        return new TMapRecord(c, screen->root);
    }

    void Read()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(mC)) {
            Note(e);
            std::free(e);
        }
    }

    void Note(const xcb_generic_event_t* e)
    {
        const auto geometry = [](const auto* ev) {
            return QRect(ev->x, ev->y, ev->width + 2 * ev->border_width, ev->height + 2 * ev->border_width);
        };
        switch (e->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* ev = reinterpret_cast<const xcb_create_notify_event_t*>(e);
            if (ev->parent == mRoot)
                mFrames[ev->window] = TFrame {geometry(ev), {}, false};
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* ev = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            if (const auto it = mFrames.find(ev->window); ev->event == mRoot && it != mFrames.end())
                it->second.now = geometry(ev);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* ev = reinterpret_cast<const xcb_map_notify_event_t*>(e);
            if (const auto it = mFrames.find(ev->window); ev->event == mRoot && it != mFrames.end()) {
                it->second.mapped = true;
                it->second.atMapping = it->second.now;
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* ev = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
            if (const auto it = mFrames.find(ev->window); ev->event == mRoot && it != mFrames.end())
                it->second.mapped = false;
            break;
        }
        case XCB_REPARENT_NOTIFY: { // a window that leaves the root is no frame of it
            const auto* ev = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
            if (ev->event == mRoot && ev->parent != mRoot)
                mFrames.erase(ev->window);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            mFrames.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window);
            break;
        default:
            break;
        }
    }
};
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

TFrameGuess SetFrameGuessForTests(TFrameGuess guess) { return std::exchange(FrameGuess(), guess); }

void RecordMappings()
{
#if QT_CONFIG(xcb)
    TMapRecord::Instance();
#endif
}

void SendWindowRequests()
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = QtConnection())
        xcb_flush(c);
#endif
}

TSinceMapping SinceMapping(const QWidget* window, QRect* placed)
{
    if (!window)
        return TSinceMapping::Unknown;
#if QT_CONFIG(xcb)
    if (QtConnection()) {
        TMapRecord* record = TMapRecord::Instance();
        return record ? record->Since(window, placed) : TSinceMapping::Unknown;
    }
#endif
    if (placed)
        *placed = window->geometry();
    return TSinceMapping::Unmoved;
}

QMargins ExpectedFrame(QWidget* window)
{
    if (!window)
        return FallbackFrame;
    if (const QMargins own = WindowFrame(window); !own.isNull())
        return own;
    if (FrameGuess() == TFrameGuess::Fallback)
        return FallbackFrame;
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
