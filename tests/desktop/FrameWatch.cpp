/*
 * Watches top-level windows from the X server on a connection and thread of their own, and lets a
 * Qt-side watch read the results. The recorder's thread turns root-window events into frame
 * records: a frame's geometry, which client was reparented into it, and, at the frame's first
 * mapping, a TLife for that client that each later geometry change is appended to. Note runs on
 * that thread while Life and FrameRequests run on the caller's thread, so all these maps and the
 * request count are touched only under mMutex. TFrameWatch polls on a 20 ms timer until its window
 * is shown and then until enough time has passed, and finishes once.
 */
#include "FrameWatch.h"

#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {
// XCB replies are heap blocks the caller must release with free, so they are held with std::free
// as the deleter.
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The atom is created if it does not exist yet; a failed reply gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks for at most 64 32-bit items. It gives nothing when the property is missing, of another type
// or not 32-bit. The value length is in bytes, so a 4-item _NET_WORKAREA of 16 bytes yields 4
// numbers.
std::vector<quint32> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 64), nullptr), &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// The outer size counts the border on both sides: width 800 with border 1 gives 802.
template <typename E>
QRect GeometryOf(const E* e)
{
    return QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width);
}
} // namespace

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x "
           + std::to_string(r.height());
}

// The program stops at once when there is no display. The work area falls back to the whole screen
// when _NET_WORKAREA has fewer than 4 numbers.
TXRecorder::TXRecorder() : mStart(std::chrono::steady_clock::now())
{
    mC = xcb_connect(nullptr, nullptr);
    if (!mC || xcb_connection_has_error(mC))
        qFatal("the watch has no X connection");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(mC)).data;
    mRoot = screen->root;
    mRequestAtom = Atom(mC, "_NET_REQUEST_FRAME_EXTENTS");
    mExtentsAtom = Atom(mC, "_NET_FRAME_EXTENTS");
    mPidAtom = Atom(mC, "_NET_WM_PID");
    const std::vector<quint32> area = Cardinals(mC, mRoot, Atom(mC, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    mWorkArea = area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]))
                                 : QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    // Selected before the constructor returns: nothing mapped after it is missed.
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The request is checked, so a refusal of the event mask stops the program instead of leaving
    // a watch that sees no events.
    if (xcb_generic_error_t* error =
            xcb_request_check(mC, xcb_change_window_attributes_checked(mC, mRoot, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        qFatal("the watch cannot watch the root window");
    }
    // The thread is started last, once every member it reads is set.
    mThread = std::thread([this] { Run(); });
}

// The thread notices mStop within one 10 ms poll. It must be joined before the disconnect because
// it still uses mC.
TXRecorder::~TXRecorder()
{
    mStop = true;
    mThread.join();
    xcb_disconnect(mC);
}

qint64 TXRecorder::Ms() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mStart).count();
}

// Drains every queued event, then sleeps until the socket is readable or 10 ms pass. It ends for
// good on a connection error.
void TXRecorder::Run()
{
    pollfd fd {xcb_get_file_descriptor(mC), POLLIN, 0};
    while (!mStop) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(mC)) {
            Note(e);
            std::free(e);
        }
        if (xcb_connection_has_error(mC))
            return;
        poll(&fd, 1, 10);
    }
}

// Climbs parents until the parent is the root, so the result is the root's child holding w. If a
// query fails because a window is gone, it gives XCB_WINDOW_NONE.
xcb_window_t TXRecorder::TopOf(xcb_window_t w) const
{
    for (;;) {
        const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(mC, xcb_query_tree(mC, w), nullptr), &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return tree ? w : xcb_window_t(XCB_WINDOW_NONE);
        w = tree->parent;
    }
}

void TXRecorder::Note(const xcb_generic_event_t* e)
{
    // The time is taken before waiting for the lock, so a caller holding the lock does not delay
    // the stamp.
    const qint64 ms = Ms();
    std::lock_guard<std::mutex> lock(mMutex);
    // Masking off the high bit treats events sent by other clients like the server's own.
    switch (e->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_create_notify_event_t*>(e);
        if (ev->parent == mRoot)
            mFrames[ev->window] = TFrame {GeometryOf(ev), false};
        break;
    }
    // A change is recorded only for a frame that is mapped, that already has a client and whose
    // geometry really differs. The geometry is stored in every case, so the next comparison starts
    // from it.
    case XCB_CONFIGURE_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        const auto frame = mFrames.find(ev->window);
        if (ev->event != mRoot || frame == mFrames.end())
            break;
        const QRect now = GeometryOf(ev);
        if (frame->second.mapped && now != frame->second.now)
            if (const auto client = mFrameOf.find(ev->window); client != mFrameOf.end())
                mLives[client->second].changes.push_back({ms, now});
        frame->second.now = now;
        break;
    }
    // Keeps clients leaving the root for another window, usually a frame or a window inside one.
    case XCB_REPARENT_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
        if (ev->event == mRoot && ev->parent != mRoot)
            mReparented[ev->window] = ev->parent;
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        const auto frame = mFrames.find(ev->window);
        if (ev->event != mRoot || frame == mFrames.end())
            break;
        frame->second.mapped = true;
        // The client it frames: one reparented into it (or into a window of it) since the start.
        for (auto it = mReparented.begin(); it != mReparented.end(); ++it) {
            if (TopOf(it->second) != ev->window)
                continue;
            const xcb_window_t client = it->first;
            mReparented.erase(it);
            if (mLives.count(client))
                break; // mapped before: only the first mapping counts
            mFrameOf[ev->window] = client;
            TLife& life = mLives[client];
            life.mappedMs = ms;
            life.atMapping = frame->second.now;
            // MoveNow runs on the recorder thread with mMutex held.
            if (mMoveAtMapping)
                MoveNow(client, life);
            break;
        }
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
        if (const auto frame = mFrames.find(ev->window); ev->event == mRoot && frame != mFrames.end())
            frame->second.mapped = false;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
        // Lives are kept, so Life still answers for a window that was closed.
        mFrames.erase(ev->window);
        mFrameOf.erase(ev->window);
        break;
    }
    case XCB_CLIENT_MESSAGE:
        if (reinterpret_cast<const xcb_client_message_event_t*>(e)->type == mRequestAtom)
            ++mRequests;
        break;
    default:
        break;
    }
}

// Leaves a reason in notMoved whenever it asks for no move.
void TXRecorder::MoveNow(xcb_window_t client, TLife& life)
{
    const std::vector<quint32> pid = Cardinals(mC, client, mPidAtom, XCB_ATOM_CARDINAL);
    if (pid.size() != 1 || pid[0] != quint32(getpid())) {
        life.notMoved = "not this process's window";
        return;
    }
    const std::optional<TSeenWindow> seen = Seen(client);
    if (!seen) {
        life.notMoved = "gone";
        return;
    }
    const QRect frame = seen->Frame();
    // Each axis moves by up to 20 pixels toward the work area's corner. A frame left 15 past the
    // work area's left gives by.x = -15. A frame already 10 outside gives +10, which the qMin
    // below turns into no move on that axis.
    const QPoint by(-qMin(20, frame.left() - mWorkArea.left()), -qMin(20, frame.top() - mWorkArea.top()));
    if (by.x() >= 0 && by.y() >= 0) {
        life.notMoved = "no room to move it: frame " + Text(frame) + ", work area " + Text(mWorkArea);
        return;
    }
    life.movedTo = seen->client.topLeft() + QPoint(qMin(0, by.x()), qMin(0, by.y()));
    const quint32 values[] = {quint32(life.movedTo->x()), quint32(life.movedTo->y())};
    xcb_configure_window(mC, client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(mC);
}

std::optional<TXRecorder::TLife> TXRecorder::Life(xcb_window_t client) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const auto it = mLives.find(client);
    return it == mLives.end() ? std::nullopt : std::optional<TLife>(it->second);
}

// It takes no lock and uses only the connection. It gives nothing when the client is gone.
std::optional<TSeenWindow> TXRecorder::Seen(xcb_window_t client) const
{
    const TReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(mC, xcb_translate_coordinates(mC, client, mRoot, 0, 0), nullptr), &std::free);
    const TReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(mC, xcb_get_geometry(mC, client), nullptr),
                                            &std::free);
    if (!at || !g)
        return std::nullopt;
    const std::vector<quint32> e = Cardinals(mC, client, mExtentsAtom, XCB_ATOM_CARDINAL);
    // _NET_FRAME_EXTENTS is left, right, top, bottom, while QMargins takes left, top, right,
    // bottom, hence the reordering.
    const QMargins extents = e.size() == 4 ? QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])) : QMargins();
    return TSeenWindow {QRect(at->dst_x, at->dst_y, g->width, g->height), extents};
}

int TXRecorder::FrameRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

// mOwnRecorder is declared before mRecorder, so it exists when mRecorder and mStartMs are
// initialised from it.
TFrameWatch::TFrameWatch(std::function<QWidget*()> find, std::function<void(QWidget&)> done, int forMs,
                         TXRecorder* recorder)
    : mOwnRecorder(recorder ? nullptr : std::make_unique<TXRecorder>()),
      mRecorder(recorder ? recorder : mOwnRecorder.get()), mStartMs(mRecorder->Ms()), mFind(std::move(find)),
      mDone(std::move(done)), mForMs(forMs)
{
    mPoll.setInterval(20);
    connect(&mPoll, &QTimer::timeout, this, &TFrameWatch::Poll);
    mPoll.start();
}

std::string TFrameWatch::FirstChange() const
{
    if (!mLife || mLife->changes.empty())
        return {};
    const TFrameAt& c = mLife->changes.front();
    return "frame " + Text(mLife->atMapping) + " at its mapping (" + std::to_string(mLife->mappedMs) + " ms), then "
           + Text(c.frame) + " at " + std::to_string(c.ms) + " ms";
}

std::string TFrameWatch::Changes() const
{
    if (!mLife)
        return "never mapped";
    std::string text =
        "frame " + Text(mLife->atMapping) + " at its mapping (" + std::to_string(mLife->mappedMs) + " ms)";
    for (const TFrameAt& c : mLife->changes)
        text += ", " + Text(c.frame) + " at " + std::to_string(c.ms) + " ms";
    return text;
}

// The window is taken only once it is visible, since winId then names its X window.
void TFrameWatch::Poll()
{
    if (!mWindow) {
        QWidget* w = mFind();
        if (w && w->isVisible()) {
            mWindow = w;
            mId = static_cast<xcb_window_t>(w->winId());
        }
    }
    const std::optional<TXRecorder::TLife> life = mId ? mRecorder->Life(mId) : std::nullopt;
    // With forMs 1500 and a mapping at 3200 ms, the watch finishes at the first poll at or after
    // 4700 ms. With no mapping it ends 10 s after the watch's start.
    if (life ? mRecorder->Ms() - life->mappedMs >= mForMs : mRecorder->Ms() - mStartMs >= 10000)
        Finish();
}

void TFrameWatch::Finish()
{
    // Stopping the timer first makes sure Finish runs only once.
    mPoll.stop();
    mRecorder->MoveEachAtMapping(false); // the windows opened next are another watch's
    if (mId) {
        mLife = mRecorder->Life(mId);
        mLast = mRecorder->Seen(mId);
    }
    mFinished = true;
    // mWindow is a QPointer, so a widget deleted meanwhile leads to the modal branch instead of a
    // dangling call.
    if (mWindow) {
        if (mDone)
            mDone(*mWindow);
    } else if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        modal->reject();
    }
}
