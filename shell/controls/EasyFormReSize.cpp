#include "shell/controls/EasyFormReSize.h"

#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/MyRadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdlib>

int RoundHalfEven(double v)
{
    const double r = std::nearbyint(v);  // default rounding mode: to nearest, halves to even
    return int(qBound<double>(INT_MIN, r, INT_MAX));
}

namespace {
// Qt widgets whose children are their own internals.
bool IsAtomic(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QSlider*>(w) ||
           qobject_cast<const TCustomRadioGroup*>(w);
}

bool IsInternalName(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

// Whether `l` or a layout nested in it holds `w`.
bool LayoutHolds(const QLayout* l, const QWidget* w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w || (item->layout() && LayoutHolds(item->layout(), w)))
            return true;
    }
    return false;
}

// Placed by its parent's layout, nested layouts included (the counterpart of a control aligned to
// fill its parent).
bool IsLayoutManaged(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && p->layout() && LayoutHolds(p->layout(), w);
}

void Collect(QWidget* node, std::vector<QWidget*>& out)
{
    for (QObject* o : node->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (!IsInternalName(w))
            out.push_back(w);
        if (!IsAtomic(w))
            Collect(w, out);
    }
}
} // namespace

bool TFormResizer::IsOwnControl(const QWidget* w)
{
    if (!w || w->isWindow() || IsInternalName(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (IsAtomic(p))
            return false;
    return true;
}

TSingleResizer::TSingleResizer(QWidget* linkedControl, QWidget* parentForm, bool incFont, int minFS, int maxFS)
    : SglResizeFonts(incFont), SglMinFontSize(minFS), SglMaxFontSize(maxFS)
{
    if (!linkedControl)
        throw EResizerException("TSingleResizer created without a component link");
    if (!parentForm)
        throw EResizerException("TSingleResizer created without a parent form link");
    FComponent = linkedControl;
    Owner = parentForm;
    const QRect g = linkedControl->geometry();
    InitHeight = g.height();
    InitLeft = g.left();
    InitTop = g.top();
    InitWidth = g.width();
    const QFont f = linkedControl->font();
    FontInPixels = f.pointSize() <= 0;
    InitFontSize = FontInPixels ? f.pixelSize() : f.pointSize();
    InitHeightOwner = parentForm->height();
    InitWidthOwner = parentForm->width();
}

void TSingleResizer::SetFontSize(int size)
{
    QFont f = FComponent->font();
    if (FontInPixels)
        f.setPixelSize(qMax(1, size));
    else
        f.setPointSize(qMax(1, size));
    if (f != FComponent->font() || !FComponent->testAttribute(Qt::WA_SetFont))
        FComponent->setFont(f);
}

void TSingleResizer::Resize(double ownerHeight, double ownerWidth, double heightRatio, double widthRatio)
{
    QWidget* c = FComponent;
    if (!c)
        return;
    // A control placed by a layout takes its geometry from the layout; only its font scales.
    const bool placedByLayout = IsLayoutManaged(c);
    QRect g = c->geometry();
    int left = g.left(), top = g.top(), width = g.width(), height = g.height();
    const bool fonts = SglResizeFonts && InitFontSize > 0;
    if (RoundHalfEven(ownerHeight) == InitHeightOwner && RoundHalfEven(ownerWidth) == InitWidthOwner) {
        if (FlexHeight)
            height = InitHeight;
        if (FlexHorizPos)
            left = InitLeft;
        if (FlexVertPos)
            top = InitTop;
        if (FlexWidth)
            width = InitWidth;
        if (fonts)
            SetFontSize(InitFontSize);
    } else {
        if (FlexHeight)
            height = RoundHalfEven(InitHeight * heightRatio);
        if (FlexWidth)
            width = RoundHalfEven(InitWidth * widthRatio);
        if (FlexHorizPos)
            left = RoundHalfEven(InitLeft * widthRatio);
        if (FlexVertPos)
            top = RoundHalfEven(InitTop * heightRatio);
        if (fonts) {
            // Limits are in points; a pixel-sized font takes them at 96 pixels per inch.
            const int lo = FontInPixels ? RoundHalfEven(SglMinFontSize * 4.0 / 3.0) : SglMinFontSize;
            const int hi = FontInPixels ? RoundHalfEven(SglMaxFontSize * 4.0 / 3.0) : SglMaxFontSize;
            int size = RoundHalfEven(InitFontSize * heightRatio);
            if (size > hi)
                size = hi;
            if (size < lo)
                size = lo;
            SetFontSize(size);
        }
    }
    if (!placedByLayout)
        c->setGeometry(left, top, qMax(0, width), qMax(0, height));
}

TFormResizer::TFormResizer(QObject* owner) : QObject(owner)
{
    if (!owner)
        throw EResizerException("TFormResizer created without an owner");
    FOwnerWidget = qobject_cast<QWidget*>(owner);
    if (!FOwnerWidget)
        throw EResizerException("TFormResizer owner must be a panel or form");
}

TFormResizer::~TFormResizer() = default;

void TFormResizer::InitializeForm()
{
    if (FAlreadyInitialized)
        return;
    FAlreadyInitialized = true;
    InitHeightOwner = FOwnerWidget->height();
    InitWidthOwner = FOwnerWidget->width();
    std::vector<QWidget*> controls;
    Collect(FOwnerWidget, controls);
    for (QWidget* w : controls)
        FResizerList.push_back(
            std::make_unique<TSingleResizer>(w, FOwnerWidget, ResizeFonts, MinFontSize, MaxFontSize));
}

TSingleResizer* TFormResizer::Find(const QWidget* w) const
{
    for (const auto& r : FResizerList)
        if (r->Component() == w)
            return r.get();
    return nullptr;
}

void TFormResizer::DoPostResize(QWidget* comp, double heightRatio, double widthRatio)
{
    if (OnPostResize)
        OnPostResize(this, comp, heightRatio, widthRatio);
}

void TFormResizer::ResizeAll()
{
    QWidget* o = FOwnerWidget;
    if (EnforceMinSize && (o->height() < InitHeightOwner || o->width() < InitWidthOwner))
        o->resize(qMax(o->width(), InitWidthOwner), qMax(o->height(), InitHeightOwner));
    const double ownerHeight = o->height(), ownerWidth = o->width();
    const double heightRatio = InitHeightOwner > 0 ? ownerHeight / InitHeightOwner : 0;
    const double widthRatio = InitWidthOwner > 0 ? ownerWidth / InitWidthOwner : 0;
    static const QString kSample = QString::fromUtf8("aA讚(U+D ; E+W ; S+N)!");
    for (const auto& r : FResizerList) {
        r->Resize(ownerHeight, ownerWidth, heightRatio, widthRatio);
        QWidget* c = r->Component();
        if (!c)
            continue;
        DoPostResize(c, heightRatio, widthRatio);
        if (auto* combo = qobject_cast<QComboBox*>(c)) {
            const int h = QFontMetrics(combo->font()).boundingRect(kSample).height();
            if (combo->property("ItemHeight").toInt() < h + 2)
                combo->setProperty("ItemHeight", h + 2);
        }
    }
}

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

QMargins ExpectedFrame(const QWidget* window)
{
    QMargins largest;
    bool framed = false;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        const QMargins m = WindowFrame(w);
        if (m.isNull())
            continue;
        framed = true;
        largest = QMargins(qMax(largest.left(), m.left()), qMax(largest.top(), m.top()),
                           qMax(largest.right(), m.right()), qMax(largest.bottom(), m.bottom()));
    }
    return framed ? largest : FallbackFrame;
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

// Watches a window from each showing until its frame has settled, then keeps that frame in the
// available area (and centred there, for a window that was centred).
class TFrameKeeper : public QObject {
public:
    explicit TFrameKeeper(QWidget* window) : QObject(window), mWindow(window)
    {
        setObjectName(QStringLiteral("FrameKeeper"));
        mPoll.setInterval(PollMs);
        connect(&mPoll, &QTimer::timeout, this, &TFrameKeeper::Poll);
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
        return false;
    }

private:
    static constexpr int PollMs = 25;
    static constexpr int SettledPolls = 2; // the same frame this many times running
    static constexpr int GiveUpMs = 5000;  // no window manager frames it
    QWidget* mWindow;
    std::function<void(const QSize&)> mShrink;
    TFramePlace mPlace = TFramePlace::Kept;
    bool mArmed = false;
    QTimer mPoll;
    QRect mLast;
    int mSame = 0, mPolls = 0;

    void Start()
    {
        mArmed = false;
        mLast = QRect();
        mSame = mPolls = 0;
        mPoll.start();
    }

    void Poll()
    {
        if (++mPolls * PollMs > GiveUpMs || !mWindow->isVisible()) {
            mPoll.stop();
            return;
        }
        const QMargins frame = WindowFrame(mWindow);
        const QRect outer = mWindow->geometry().marginsAdded(frame);
        if (frame.isNull() || outer != mLast) {
            mLast = outer;
            mSame = 0;
            return;
        }
        if (++mSame < SettledPolls)
            return;
        mPoll.stop();
        const QRect avail = AvailableScreenArea(mWindow);
        if (avail.isEmpty())
            return;
        const bool inside = avail.contains(outer);
        if (inside && (mPlace == TFramePlace::Kept || IsCentred(outer, avail)))
            return;
        const QSize room = ClientRoom(avail, frame);
        if (!inside && mShrink && (mWindow->width() > room.width() || mWindow->height() > room.height()))
            mShrink(room);
        CentreInArea(mWindow, avail, frame);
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
    TFrameKeeper* keeper = FrameKeeperOf(window);
    if (!keeper)
        keeper = new TFrameKeeper(window);
    keeper->Set(std::move(shrink), place);
}
