#include "shell/controls/ScreenFit.h"

#include "shell/controls/DialogKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace {
// The parts a dialog too large for its room is split into: the body that scrolls and the button row.
struct TFitParts {
    QScrollArea* scroll = nullptr;
    QWidget* body = nullptr;
    QWidget* row = nullptr;
    QWidget* rowInner = nullptr;
};

TFitParts FitPartsOf(QDialog* dialog)
{
    TFitParts p;
    p.scroll = dialog->findChild<QScrollArea*>(QStringLiteral("FitScrollBox"), Qt::FindDirectChildrenOnly);
    p.row = dialog->findChild<QWidget*>(QStringLiteral("FitButtonRow"), Qt::FindDirectChildrenOnly);
    if (!p.scroll || !p.row)
        return {};
    p.body = p.scroll->widget();
    p.rowInner = p.row->findChild<QWidget*>(QStringLiteral("FitButtonRowInner"), Qt::FindDirectChildrenOnly);
    return p;
}

// Splits a dialog of `design` size into a body that scrolls and the row of `buttons` below it.
TFitParts SplitForScrolling(QDialog* dialog, const QList<QWidget*>& buttons, const QSize& design)
{
    // The button row: from a little above the highest button to the bottom.
    int rowTop = design.height();
    for (const QWidget* b : buttons)
        rowTop = qMin(rowTop, b->geometry().top() - 6);
    rowTop = qMax(0, rowTop);
    const int rowHeight = design.height() - rowTop;

    // The two parts are in the dialog before the controls move into them: a control that stays in
    // its window keeps its place in the Tab order, and the dialog its first stop.
    const QList<QWidget*> controls = dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    TFitParts p;
    p.scroll = new QScrollArea(dialog);
    p.scroll->setObjectName(QStringLiteral("FitScrollBox"));
    p.scroll->setFrameShape(QFrame::NoFrame);
    p.scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p.body = new QWidget;
    p.body->setObjectName(QStringLiteral("FitBody"));
    p.body->resize(design.width(), rowTop);
    p.scroll->setWidget(p.body);
    ScrollToFocus(p.scroll);
    p.row = new QWidget(dialog);
    p.row->setObjectName(QStringLiteral("FitButtonRow"));
    p.rowInner = new QWidget(p.row);
    p.rowInner->setObjectName(QStringLiteral("FitButtonRowInner"));
    p.rowInner->resize(design.width(), rowHeight);
    for (QWidget* w : controls) {
        if (w->isWindow())
            continue;
        const bool hidden = w->isHidden();
        const QPoint at = w->pos();
        if (at.y() >= rowTop) {
            w->setParent(p.rowInner);
            w->move(at.x(), at.y() - rowTop);
        } else {
            w->setParent(p.body);
            w->move(at);
        }
        w->setHidden(hidden);
    }
    for (QWidget* w : {p.body, p.rowInner})
        w->setAutoFillBackground(dialog->autoFillBackground());

    // Scrolled sideways, the button row follows the body; a button of the row that gets the focus
    // is scrolled into view the same way.
    QWidget* rowInner = p.rowInner;
    QScrollArea* scroll = p.scroll;
    QScrollBar* sideways = scroll->horizontalScrollBar();
    QObject::connect(sideways, &QScrollBar::valueChanged, rowInner, [rowInner](int x) { rowInner->move(-x, 0); });
    QObject::connect(qApp, &QApplication::focusChanged, rowInner, [rowInner, sideways, scroll](QWidget*, QWidget* now) {
        if (!now || !rowInner->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(rowInner, QPoint(0, 0)), now->size());
        const int room = scroll->viewport()->width();
        if (r.right() >= sideways->value() + room)
            sideways->setValue(r.right() + 1 - room);
        if (r.left() < sideways->value())
            sideways->setValue(r.left());
    });
    p.scroll->lower();
    if (dialog->isVisible()) { // split again once shown: the new parts show as the dialog does
        p.scroll->show();
        p.row->show();
    }
    return p;
}
} // namespace

void FitDialogToRoom(QDialog* dialog, const QList<QWidget*>& buttons, const QSize& room)
{
    if (!dialog)
        return;
    TFitParts p = FitPartsOf(dialog);
    if (!p.scroll) {
        const QSize design = dialog->size();
        if (design.width() <= room.width() && design.height() <= room.height())
            return;
        p = SplitForScrolling(dialog, buttons, design);
    }
    // Sized from the design, which the two parts keep: the same room gives the same size.
    const int rowHeight = p.rowInner->height();
    const QSize design(p.body->width(), p.body->height() + rowHeight);
    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, p.scroll);
    int w = design.width(), h = design.height();
    if (h > room.height())
        w += bar;
    if (w > room.width()) {
        w = room.width();
        h += bar;
    }
    h = qMin(h, room.height());
    p.scroll->setGeometry(0, 0, w, h - rowHeight);
    p.row->setGeometry(0, h - rowHeight, w, rowHeight);
    dialog->setFixedSize(w, h);
}

namespace {
void FitDialogAndKeepItsFrame(QDialog* dialog, const QList<QWidget*>& buttons, const QSize& room, TFramePlace place)
{
    FitDialogToRoom(dialog, buttons, room);
    // The keeper is the dialog's child: it calls back only while the dialog is there.
    const QList<QPointer<QWidget>> rowButtons(buttons.begin(), buttons.end());
    KeepFrameInArea(
        dialog,
        [dialog, rowButtons](const QSize& room) {
            QList<QWidget*> buttons;
            for (const QPointer<QWidget>& b : rowButtons)
                if (b)
                    buttons << b.data();
            FitDialogToRoom(dialog, buttons, room);
        },
        place);
}
} // namespace

void FitDialogToScreen(QDialog* dialog, const QList<QWidget*>& buttons, const QRect& avail)
{
    if (dialog)
        FitDialogAndKeepItsFrame(dialog, buttons, ClientRoom(avail, ExpectedFrame(dialog)), TFramePlace::Kept);
}

void FitAndCentreOnScreen(QDialog* dialog, const QList<QWidget*>& buttons, const QScreen* screen)
{
    if (!dialog || !screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QMargins frame = ExpectedFrame(dialog);
    FitDialogAndKeepItsFrame(dialog, buttons, ClientRoom(avail, frame), TFramePlace::Centred);
    CentreInArea(dialog, avail, frame);
}

void FitAndCentreWindow(QWidget* window, const QSize& want, const QRect& avail, const QMargins& frame)
{
    if (!window || avail.isEmpty())
        return;
    window->resize(want.boundedTo(ClientRoom(avail, frame)));
    CentreInArea(window, avail, frame);
    KeepFrameInArea(
        window, [window](const QSize& room) { window->resize(window->size().boundedTo(room)); }, TFramePlace::Centred);
}

namespace {
QRect& ScreenAreaForTests()
{
    static QRect area;
    return area;
}
} // namespace

void SetScreenAreaForTests(const QRect& area) { ScreenAreaForTests() = area; }

QRect AvailableScreenArea(const QWidget* window)
{
    if (!ScreenAreaForTests().isEmpty())
        return ScreenAreaForTests();
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize ClientRoom(const QRect& avail, const QMargins& frame)
{
    return QSize(avail.width() - frame.left() - frame.right(), avail.height() - frame.top() - frame.bottom());
}

void CentreInArea(QWidget* window, const QRect& avail, const QMargins& frame)
{
    if (!window || avail.isEmpty())
        return;
    const QSize outer = window->size().grownBy(frame);
    const QPoint at(avail.x() + qMax(0, (avail.width() - outer.width()) / 2),
                    avail.y() + qMax(0, (avail.height() - outer.height()) / 2));
    // Placed by its client area, which the window manager puts where it is asked to, framed or not.
    window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
}

namespace {
// Whether a frame is centred in `avail` to the pixel, where it has the room.
bool IsCentred(const QRect& outer, const QRect& avail)
{
    const auto off = [](int before, int after, int fits) { return fits && std::abs(before - after) > 1; };
    return !off(outer.left() - avail.left(), avail.right() - outer.right(), outer.width() < avail.width())
           && !off(outer.top() - avail.top(), avail.bottom() - outer.bottom(), outer.height() < avail.height());
}

// Watches a window from each showing it is armed for: judges its frame as soon as the window
// manager has mapped and framed it (the first expose with a frame), then while the frame may still
// change.
class TFrameKeeper : public QObject {
public:
    explicit TFrameKeeper(QWidget* window) : QObject(window), mWindow(window)
    {
        setObjectName(QStringLiteral("FrameKeeper"));
        mPoll.setInterval(PollMs);
        connect(&mPoll, &QTimer::timeout, this, &TFrameKeeper::Check);
        window->installEventFilter(this);
    }
    // Armed for the window's next showing, or its showing now.
    void Set(std::function<void(const QSize&)> shrink, TFramePlace place)
    {
        mShrink = std::move(shrink);
        mPlace = place;
        mArmed = true;
        if (mWindow->isVisible())
            Start();
    }
    bool Waiting() const { return mPoll.isActive(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == mWindow && e->type() == QEvent::Show && mArmed)
            Start();
        else if (o == mWindow && e->type() == QEvent::Hide)
            mPoll.stop();
        else if (o == mWindow->windowHandle() && e->type() == QEvent::Expose && mPoll.isActive())
            // The window manager has mapped the window where it places it: judged before anything
            // else can move it.
            Check();
        return false;
    }

private:
    static constexpr int PollMs = 25;
    static constexpr int SettledPolls = 4; // the frame unchanged this many times running
    static constexpr int GiveUpMs = 5000;  // no window manager frames it
    QWidget* mWindow;
    QPointer<QWindow> mHandle;
    std::function<void(const QSize&)> mShrink;
    TFramePlace mPlace = TFramePlace::Kept;
    bool mArmed = false;
    QTimer mPoll;
    bool mFramed = false; // judged once this showing
    QMargins mFrame;      // the frame last judged
    QRect mPlaced;        // where the window was left then
    int mSame = 0, mPolls = 0;

    void Start()
    {
        mArmed = false;
        mFramed = false;
        mSame = mPolls = 0;
        if (QWindow* handle = mWindow->windowHandle(); handle && handle != mHandle) {
            mHandle = handle;
            handle->installEventFilter(this);
        }
        mPoll.start();
    }

    void Check()
    {
        if (++mPolls * PollMs > GiveUpMs || !mWindow->isVisible()) {
            mPoll.stop();
            return;
        }
        const QMargins frame = WindowFrame(mWindow);
        if (frame.isNull() || !mWindow->windowHandle()->isExposed())
            return;
        RememberFrame(mWindow);
        if (!mFramed) { // as the window manager placed it at mapping: corrected where it is off
            mFramed = true;
            // A window moved since is the user's; one that cannot be told stays as it is too.
            QRect placed;
            const bool unmoved = SinceMapping(mWindow, &placed) == TSinceMapping::Unmoved;
            Judge(frame, unmoved, unmoved ? placed : mWindow->geometry());
            return;
        }
        if (frame != mFrame) { // a real frame that came late or changed; the user's place stays
            Judge(frame, mWindow->geometry() == mPlaced, mWindow->geometry());
            return;
        }
        if (++mSame >= SettledPolls)
            mPoll.stop();
    }

    // Fits the window standing at `client` by `frame`: shrunk where its frame is larger than the
    // area; where `move`, also moved inside the area, and centred where it was placed centred.
    void Judge(const QMargins& frame, bool move, const QRect& client)
    {
        mFrame = frame;
        mSame = 0;
        const QRect avail = AvailableScreenArea(mWindow);
        if (!avail.isEmpty()) {
            const QRect outer = client.marginsAdded(frame);
            const bool inside = avail.contains(outer);
            const QSize room = ClientRoom(avail, frame);
            const bool tooLarge = mWindow->width() > room.width() || mWindow->height() > room.height();
            if (mShrink && tooLarge && (!inside || !move))
                mShrink(room);
            if (move && !(inside && (mPlace == TFramePlace::Kept || IsCentred(outer, avail))))
                CentreInArea(mWindow, avail, frame);
            // At once, not after the next painting: the less time between the look and the request,
            // the less room for a move of the user's in between.
            SendWindowRequests();
        }
        if (move)
            mPlaced = mWindow->geometry();
    }
};

TFrameKeeper* FrameKeeperOf(const QWidget* window)
{
    return window ? dynamic_cast<TFrameKeeper*>(
                        window->findChild<QObject*>(QStringLiteral("FrameKeeper"), Qt::FindDirectChildrenOnly))
                  : nullptr;
}
} // namespace

bool FrameKeeperWaiting(const QWidget* window)
{
    const TFrameKeeper* keeper = FrameKeeperOf(window);
    return keeper && keeper->Waiting();
}

void KeepFrameInArea(QWidget* window, std::function<void(const QSize& room)> shrink, TFramePlace place)
{
    if (!window)
        return;
    RecordMappings();
    TFrameKeeper* keeper = FrameKeeperOf(window);
    if (!keeper)
        keeper = new TFrameKeeper(window);
    keeper->Set(std::move(shrink), place);
}
