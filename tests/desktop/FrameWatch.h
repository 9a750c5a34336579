#pragma once
// A window as the X server shows it, sampled every 20 ms from its mapping: whether the window
// manager has framed it, where its frame and its client area are.
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QElapsedTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

inline std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x "
           + std::to_string(r.height());
}

inline xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct TXSample {
    qint64 ms = 0;         // since the window was mapped
    bool framed = false;   // mapped and reparented into a frame of the window manager
    QRect frame, client;   // on the root window
};

// The window `id` as the X server has it now; `mapped` false while it is not viewable.
inline TXSample SampleX(WId id, bool* mapped)
{
    TXSample s;
    xcb_connection_t* c = XConnection();
    const auto window = static_cast<xcb_window_t>(id);
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    *mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (!*mapped)
        return s;
    xcb_window_t top = window, root = XCB_WINDOW_NONE;
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!tree)
            return s;
        root = tree->root;
        if (tree->parent == tree->root)
            break;
        top = tree->parent;
    }
    const auto geometry = [c](xcb_window_t w) {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
        return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    };
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr), &std::free);
    s.framed = top != window;
    s.frame = geometry(top);
    s.client = QRect(at ? QPoint(at->dst_x, at->dst_y) : QPoint(), geometry(window).size());
    return s;
}

// Moves a framed window's client area to `to` the way a pager or the user's drag does: a request
// the window manager carries out, which the program hears of only afterwards.
inline void MoveThroughWindowManager(WId id, QPoint to)
{
    xcb_connection_t* c = XConnection();
    const quint32 values[] = {quint32(to.x()), quint32(to.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(id), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

// Watches the window `find` gives (polled until it is shown), sampling it every 20 ms from its
// mapping for `forMs`; then calls `done` with it. `framed` runs once, at the first framed sample.
class TFrameWatch : public QObject {
public:
    TFrameWatch(std::function<QWidget*()> find, std::function<void(QWidget&)> done, int forMs = 1500)
        : mFind(std::move(find)), mDone(std::move(done)), mForMs(forMs)
    {
        mPoll.setInterval(20);
        connect(&mPoll, &QTimer::timeout, this, &TFrameWatch::Poll);
        mPoll.start();
    }
    std::function<void(QWidget&, const TXSample&)> framed;

    bool Finished() const { return mFinished; }
    // Whether the window was found shown, and the available area of its screen then.
    bool Shown() const { return !mAvail.isNull(); }
    const QRect& Available() const { return mAvail; }
    // The samples once the window was framed.
    const std::vector<TXSample>& Samples() const { return mSamples; }
    // Empty, or the first framed sample that differs from the one before, with both.
    std::string FirstChange() const
    {
        for (size_t i = 1; i < mSamples.size(); ++i) {
            const TXSample& a = mSamples[i - 1];
            const TXSample& b = mSamples[i];
            if (a.frame != b.frame || a.client != b.client)
                return "frame " + Text(a.frame) + " (client " + Text(a.client) + ") at " + std::to_string(a.ms)
                       + " ms, then " + Text(b.frame) + " (client " + Text(b.client) + ") at " + std::to_string(b.ms)
                       + " ms";
        }
        return {};
    }

private:
    std::function<QWidget*()> mFind;
    std::function<void(QWidget&)> mDone;
    int mForMs;
    QTimer mPoll;
    QPointer<QWidget> mWindow;
    QRect mAvail;
    QElapsedTimer mMapped;
    std::vector<TXSample> mSamples;
    bool mFinished = false;

    void Poll()
    {
        if (!mWindow) {
            QWidget* w = mFind();
            if (!w || !w->isVisible())
                return;
            mWindow = w;
            mAvail = w->screen()->availableGeometry();
        }
        bool mapped = false;
        TXSample s = SampleX(mWindow->winId(), &mapped);
        if (!mapped) {
            if (mMapped.isValid() || !mWindow->isVisible())
                Finish();
            return;
        }
        if (!mMapped.isValid())
            mMapped.start();
        s.ms = mMapped.elapsed();
        if (s.framed) {
            mSamples.push_back(s);
            if (mSamples.size() == 1 && framed)
                framed(*mWindow, s);
        }
        if (mMapped.elapsed() >= mForMs)
            Finish();
    }

    void Finish()
    {
        mPoll.stop();
        mFinished = true;
        if (mWindow && mDone)
            mDone(*mWindow);
    }
};
