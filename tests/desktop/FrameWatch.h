#pragma once
// Top-level windows as the user sees them, watched from outside the program's GUI thread: an X
// connection of the watch's own, read in a thread of its own, records from the watch's start every
// frame the window manager maps and each change of its position or size after, in the order the X
// server sent them; and every frame request sent to the window manager.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

std::string Text(const QRect& r);

// A frame's position and size at a moment, in ms since the watch started.
struct TFrameAt {
    qint64 ms = 0;
    QRect frame; // the window manager's frame window on the root, borders included
};

// A window as the user sees it at a moment: its client area and the frame the window manager
// reports around it (_NET_FRAME_EXTENTS, without a frame window's invisible borders).
struct TSeenWindow {
    QRect client;
    QMargins extents;
    QRect Frame() const { return client.marginsAdded(extents); }
};

class TXRecorder {
public:
    // Connects to the display ($DISPLAY) and watches the root's children from before it returns.
    TXRecorder();
    ~TXRecorder();
    TXRecorder(const TXRecorder&) = delete;
    TXRecorder& operator=(const TXRecorder&) = delete;

    // Every window of this process framed and mapped from now on is moved through the window
    // manager the moment its frame is seen mapped (as a pager or the user's drag does): towards the
    // top left corner of the work area, as far as its frame stays inside (up to 20 pixels each way).
    void MoveEachAtMapping(bool move = true) { mMoveAtMapping = move; }

    // The first mapping of a frame around `client` since the start: when, where, and each change
    // of the frame's position or size after; none where no frame around it was mapped.
    struct TLife {
        qint64 mappedMs = 0;
        QRect atMapping;
        std::vector<TFrameAt> changes;
        std::optional<QPoint> movedTo; // the client area's place that MoveEachAtMapping asked for
        std::string notMoved;          // why no move was asked
    };
    std::optional<TLife> Life(xcb_window_t client) const;
    // The window as the user sees it now.
    std::optional<TSeenWindow> Seen(xcb_window_t client) const;
    // The work area (_NET_WORKAREA's first), else the screen.
    QRect WorkArea() const { return mWorkArea; }
    // Frame requests (_NET_REQUEST_FRAME_EXTENTS) sent since the start.
    int FrameRequests() const;
    qint64 Ms() const;

private:
    struct TFrame {
        QRect now;
        bool mapped = false;
    };
    xcb_connection_t* mC = nullptr;
    xcb_window_t mRoot = 0;
    xcb_atom_t mRequestAtom = 0, mExtentsAtom = 0, mPidAtom = 0;
    QRect mWorkArea;
    std::chrono::steady_clock::time_point mStart;
    std::atomic<bool> mStop {false};
    std::atomic<bool> mMoveAtMapping {false};
    mutable std::mutex mMutex;
    std::map<xcb_window_t, TFrame> mFrames;          // the root's children
    std::map<xcb_window_t, xcb_window_t> mReparented; // client -> the window it went into
    std::map<xcb_window_t, TLife> mLives;             // client -> its first frame's life
    std::map<xcb_window_t, xcb_window_t> mFrameOf;    // frame -> client, for frames mapped
    int mRequests = 0;
    std::thread mThread;

    void Run();
    void Note(const xcb_generic_event_t* e);
    xcb_window_t TopOf(xcb_window_t w) const;
    void MoveNow(xcb_window_t client, TLife& life);
};

// Watches the window `find` gives (polled until it is shown) from the X server, from the start of
// `recorder` (one of the watch's own, started with it, where none is given) until `forMs` after its
// frame was mapped; then calls `done` with it. Where no frame of it is mapped within 10 s of the
// watch's start, it ends all the same: `done` gets the window if there is one, else the modal
// window shown is rejected. A recorder's moves at mapping end with the watch.
class TFrameWatch : public QObject {
public:
    TFrameWatch(std::function<QWidget*()> find, std::function<void(QWidget&)> done, int forMs = 1500,
                TXRecorder* recorder = nullptr);

    TXRecorder& Recorder() { return *mRecorder; }
    const TXRecorder& Recorder() const { return *mRecorder; }
    bool Finished() const { return mFinished; }
    // The window found shown, and its first frame's life: none where it never was.
    bool Found() const { return mId != 0; }
    const std::optional<TXRecorder::TLife>& Life() const { return mLife; }
    // The window as seen when the watch ended.
    const std::optional<TSeenWindow>& Last() const { return mLast; }
    // Empty, or the first change of the frame after its mapping.
    std::string FirstChange() const;
    // The frame at its mapping and each change after.
    std::string Changes() const;

private:
    std::unique_ptr<TXRecorder> mOwnRecorder;
    TXRecorder* mRecorder;
    qint64 mStartMs;
    std::function<QWidget*()> mFind;
    std::function<void(QWidget&)> mDone;
    int mForMs;
    QTimer mPoll;
    QPointer<QWidget> mWindow;
    xcb_window_t mId = 0;
    std::optional<TXRecorder::TLife> mLife;
    std::optional<TSeenWindow> mLast;
    bool mFinished = false;

    void Poll();
    void Finish();
};
