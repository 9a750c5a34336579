/*
 * Records the geometry and font size of a window's controls once, then rescales them by the
 * window's current size over its recorded size. TFormResizer::InitializeForm walks the owner's
 * widget tree depth-first, parents before children, and gives each control found a TSingleResizer.
 * Each resizer keeps its control's initial rectangle, font size and owner size. ResizeAll computes
 * the two ratios and calls each resizer's Resize, then the post-resize hook, then raises a combo
 * box's item height floor. Layout-placed controls keep the layout's geometry and only have their
 * fonts scaled.
 */
#include "shell/controls/EasyFormReSize.h"

#include "shell/controls/MyRadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <climits>
#include <cmath>

int RoundHalfEven(double v)
{
    const double r = std::nearbyint(v);  // default rounding mode: to nearest, halves to even
    // The result is clamped into int range before converting. For example, 112.5 becomes 112 and
    // 113.5 becomes 114.
    return int(qBound<double>(INT_MIN, r, INT_MAX));
}

namespace {
// Qt widgets whose children are their own internals.
bool IsAtomic(const QWidget* w)
{
    // Descent into a widget tree stops at these types, so their internal children (a spin box's
    // editor, a view's viewport) are never recorded.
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
    // Spacer items have neither a widget nor a layout, so they never match.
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
    // Windows, such as child dialogs, are skipped with their whole subtree. A child named "qt_" is
    // not recorded, but its children are still visited unless the child is atomic.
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
    // This matches Collect's rules: a control inside any atomic ancestor below the window counts
    // as internal.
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
    // The constructor throws before storing anything, so a constructed resizer always has a
    // control and an owner.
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
    // pointSize() is not positive for a font sized in pixels, so the size is recorded in whichever
    // unit the font uses.
    FontInPixels = f.pointSize() <= 0;
    InitFontSize = FontInPixels ? f.pixelSize() : f.pointSize();
    // This stores the owner's size as of this control's recording; Resize compares against it to
    // detect a return to the initial size.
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
    // The first call sets the font even when it is equal, which marks it as set on the widget.
    // Later calls with an equal font skip setFont and its change events.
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
    // At the recorded owner size the exact initial values come back, so rounding from many resizes
    // never drifts.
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
            // The font scales by the height ratio only; the width ratio never affects it.
            int size = RoundHalfEven(InitFontSize * heightRatio);
            if (size > hi)
                size = hi;
            if (size < lo)
                size = lo;
            SetFontSize(size);
        }
    }
    // Width and height are floored at 0 because a ratio of 0 or rounding can make them
    // negative-free but zero.
    if (!placedByLayout)
        c->setGeometry(left, top, qMax(0, width), qMax(0, height));
}

// The owner becomes the QObject parent, so the resizer is deleted with it.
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
    // The flag is set before collecting, so a second call leaves the recorded sizes and list
    // unchanged.
    if (FAlreadyInitialized)
        return;
    FAlreadyInitialized = true;
    InitHeightOwner = FOwnerWidget->height();
    InitWidthOwner = FOwnerWidget->width();
    std::vector<QWidget*> controls;
    // Collect's pre-order puts a parent ahead of its children, so ResizeAll places a container
    // before the controls inside it.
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
    // With EnforceMinSize on, the owner is first grown to its recorded size, so neither ratio
    // falls below 1.
    if (EnforceMinSize && (o->height() < InitHeightOwner || o->width() < InitWidthOwner))
        o->resize(qMax(o->width(), InitWidthOwner), qMax(o->height(), InitHeightOwner));
    const double ownerHeight = o->height(), ownerWidth = o->width();
    // A zero recorded size gives a ratio of 0, which shrinks flexible geometry to 0 and clamps
    // fonts to the minimum.
    const double heightRatio = InitHeightOwner > 0 ? ownerHeight / InitHeightOwner : 0;
    const double widthRatio = InitWidthOwner > 0 ? ownerWidth / InitWidthOwner : 0;
    static const QString kSample = QString::fromUtf8("aA讚(U+D ; E+W ; S+N)!");
    for (const auto& r : FResizerList) {
        r->Resize(ownerHeight, ownerWidth, heightRatio, widthRatio);
        QWidget* c = r->Component();
        // The QPointer turns null once the control is destroyed; its entry stays in the list and
        // is skipped.
        if (!c)
            continue;
        // The hook runs after this control's own Resize, so it sees the control's new geometry and
        // font.
        DoPostResize(c, heightRatio, widthRatio);
        if (auto* combo = qobject_cast<QComboBox*>(c)) {
            const int h = QFontMetrics(combo->font()).boundingRect(kSample).height();
            // The sample's bounding height plus 2 pixels sets a floor for the dynamic ItemHeight
            // property, which is only ever raised.
            if (combo->property("ItemHeight").toInt() < h + 2)
                combo->setProperty("ItemHeight", h + 2);
        }
    }
}
