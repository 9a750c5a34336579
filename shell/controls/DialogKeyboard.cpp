/*
 * Installs the application-wide Enter-key filter and focus-mark style, and gives windows helpers
 * for Tab order, choice groups and scroll boxes that follow the focus. ReadingOrder walks layouts
 * into a list that SetTabChain links. PlaceChoiceTabStop keeps one Tab stop per choice group, and
 * ChoiceCheckBoxes keeps it on the checked box through toggled signals. ShowWithFocus stores, in a
 * TFocusArea child of a control, the widgets that ScrollToFocus's focus handler tries to bring
 * into view along with it.
 */
#include "shell/controls/DialogKeyboard.h"

#include "shell/controls/MyGdipCanvasUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace {

// Return and Enter (also on the numeric pad) on a focused push button press it.
class TButtonEnterKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Any modifier but the keypad one passes the key on; e.g. Ctrl+Return is left alone while
        // keypad Enter is handled.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b || !b->hasFocus() || !b->isEnabled())
            return false;
        if (!k->isAutoRepeat())
            b->click();
        // The key is consumed even when auto-repeat skipped the click, so holding it presses once
        // and no other handler sees it.
        return true;
    }
};

// Push buttons and combo boxes: the focus mark of the owner-drawn controls over the style's own.
class TFocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The base drawing comes first so the mark lands on top of the style's own.
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            DrawFocusMark(*painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                          option->palette.color(QPalette::ButtonText));
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ComboBox && (option->state & State_HasFocus))
            DrawComboFocusMark(*painter, option->rect, option->palette.color(QPalette::Text));
    }
};

} // namespace

void InstallApplicationKeyboard()
{
    // The QPointer turns null once qApp deletes its child filter, so a later application object
    // gets the filter again; while it lives, a second call does nothing.
    static QPointer<QObject> installed; // gone with the application object
    if (!qApp || installed)
        return;
    installed = new TButtonEnterKeys(qApp);
    qApp->installEventFilter(installed);
    // Wraps the style in use (which the proxy then owns).
    QApplication::setStyle(new TFocusMarkStyle(QApplication::style()));
}

namespace {

// The controls shown with a control that gets the focus; a child of that control.
class TFocusArea : public QObject {
public:
    using QObject::QObject;
    QList<QPointer<QWidget>> widgets;
};

// Only direct children are searched, where ShowWithFocus parents its TFocusArea.
TFocusArea* FocusAreaOf(const QWidget* w)
{
    for (QObject* o : w->children())
        if (auto* a = dynamic_cast<TFocusArea*>(o))
            return a;
    return nullptr;
}

// The scroll value that shows lo..hi in a view of `view` pixels scrolled to `value`: unchanged
// when it is shown, the least move when it fits, its start when it is larger than the view.
int ShowSpan(int value, int view, int lo, int hi)
{
    // E.g. value 100 and view 50: span 120..140 keeps 100; 80..90 gives 80; 130..170 gives 120;
    // 100..160 is larger than the view and gives 100.
    if (hi - lo > view || lo < value)
        return lo;
    if (hi > value + view)
        return hi - view;
    return value;
}

QRect RectIn(const QWidget* w, const QWidget* content) { return QRect(w->mapTo(content, QPoint(0, 0)), w->size()); }

void ScrollTo(QScrollArea* box, QWidget* focused)
{
    QWidget* content = box->widget();
    // A 4-pixel margin on every side keeps frames and focus marks inside the view.
    const int m = 4;
    const QRect control = RectIn(focused, content).adjusted(-m, -m, m, m);
    QRect area = control;
    // Only companions still alive and visible within the content widen the area.
    if (const TFocusArea* a = FocusAreaOf(focused))
        for (const QPointer<QWidget>& w : a->widgets)
            if (w && w->isVisibleTo(content))
                area |= RectIn(w, content).adjusted(-m, -m, m, m);
    const QSize view = box->viewport()->size();
    QScrollBar* h = box->horizontalScrollBar();
    QScrollBar* v = box->verticalScrollBar();
    // The area where it fits, then the control itself.
    int x = ShowSpan(h->value(), view.width(), area.left(), area.right() + 1);
    int y = ShowSpan(v->value(), view.height(), area.top(), area.bottom() + 1);
    // The second pass starts from the area's position, so the control itself is always brought
    // into view even when the area could not be.
    h->setValue(ShowSpan(x, view.width(), control.left(), control.right() + 1));
    v->setValue(ShowSpan(y, view.height(), control.top(), control.bottom() + 1));
}

} // namespace

void ScrollToFocus(QScrollArea* box)
{
    if (!box)
        return;
    // The box never takes the focus itself, so Tab goes straight to its contents.
    box->setFocusPolicy(Qt::NoFocus);
    // The box is the context object, so the handler is dropped with the box; only focus entering
    // the box's current content widget scrolls.
    QObject::connect(qApp, &QApplication::focusChanged, box, [box](QWidget*, QWidget* now) {
        if (now && box->widget() && box->widget()->isAncestorOf(now))
            ScrollTo(box, now);
    });
}

void ShowWithFocus(QWidget* w, const QList<QWidget*>& area)
{
    if (!w)
        return;
    TFocusArea* a = FocusAreaOf(w);
    // One TFocusArea per widget, reused; each call replaces its list instead of adding to it.
    if (!a)
        a = new TFocusArea(w);
    a->widgets.clear();
    for (QWidget* x : area)
        a->widgets << x;
}

void NoDefaultButtons(QWidget* root)
{
    if (!root)
        return;
    for (QPushButton* b : root->findChildren<QPushButton*>()) {
        // Both flags are cleared: an auto-default button would become the default when it gets the
        // focus.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

namespace {

bool TakesTab(const QWidget* w)
{
    // A widget that forwards its focus is skipped; its proxy is listed where the walk meets it.
    if (w->focusProxy())
        return false;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
        return true;
    // A radio button of a group: the group's stop when it is checked.
    const auto* r = qobject_cast<const QRadioButton*>(w);
    // A radio button that PlaceChoiceTabStop stripped of TabFocus is still listed, as long as it
    // keeps some focus policy.
    return r && r->autoExclusive() && w->focusPolicy() != Qt::NoFocus;
}

class ReadingWalk {
public:
    QList<QWidget*> order;

    void Widget(QWidget* w)
    {
        // A widget reached both through a layout and as a child is listed only once.
        if (m_seen.contains(w))
            return;
        m_seen.insert(w);
        if (TakesTab(w))
            order << w;
        if (QLayout* l = w->layout())
            Layout(l);
        // Children no layout places (a radio group's buttons, hand-placed controls).
        for (QObject* o : w->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
                Widget(c);
    }

private:
    QSet<QWidget*> m_seen;

    void Item(QLayoutItem* item)
    {
        if (!item)
            return;
        if (QWidget* w = item->widget())
            Widget(w);
        else if (QLayout* l = item->layout())
            Layout(l);
    }

    void Layout(QLayout* l)
    {
        QList<int> items;
        for (int i = 0; i < l->count(); ++i)
            items << i;
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            auto cell = [g](int i) {
                int r = 0, c = 0, rs = 0, cs = 0;
                g->getItemPosition(i, &r, &c, &rs, &cs);
                return std::pair(r, c);
            };
            // A stable sort by row then column, so items sharing a cell keep their order; a
            // spanning item sorts by its top-left cell.
            std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return cell(a) < cell(b); });
        } else if (auto* b = qobject_cast<QBoxLayout*>(l)) {
            // Reversed boxes show their items against index order, so the indices are reversed to
            // read left to right or top to bottom.
            if (b->direction() == QBoxLayout::RightToLeft || b->direction() == QBoxLayout::BottomToTop)
                std::reverse(items.begin(), items.end());
        }
        for (int i : items)
            Item(l->itemAt(i));
    }
};

} // namespace

QList<QWidget*> ReadingOrder(QWidget* area)
{
    ReadingWalk walk;
    if (area)
        walk.Widget(area);
    return walk.order;
}

void SetTabChain(const QList<QWidget*>& order)
{
    // With fewer than two widgets nothing is chained.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void PlaceChoiceTabStop(const QList<QAbstractButton*>& buttons)
{
    // value(0) gives nullptr for an empty list, and both loops then do nothing.
    QAbstractButton* stop = buttons.value(0);
    for (QAbstractButton* b : buttons)
        if (b->isChecked()) {
            stop = b;
            break;
        }
    for (QAbstractButton* b : buttons) {
        const Qt::FocusPolicy p = b->focusPolicy();
        // Only the TabFocus bit changes; click focus stays, so the other buttons still take the
        // focus by mouse.
        b->setFocusPolicy(b == stop ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
    }
}

namespace {

// The arrow keys of check boxes that stand for one choice.
class TChoiceArrows : public QObject {
public:
    TChoiceArrows(const QList<QAbstractButton*>& boxes, QObject* parent) : QObject(parent)
    {
        for (QAbstractButton* b : boxes)
            m_boxes << b;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        int step = 0;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        default:
            return false;
        }
        int i = 0;
        // When the key's receiver is not in the list, i ends at size; a step of 1 then ends the
        // loop at once, while -1 starts from the last box.
        while (i < m_boxes.size() && m_boxes[i] != o)
            ++i;
        // Hidden, disabled or deleted boxes are skipped, and the walk stops at either end without
        // wrapping.
        for (i += step; i >= 0 && i < m_boxes.size(); i += step) {
            QAbstractButton* b = m_boxes[i];
            if (b && b->isVisible() && b->isEnabled()) {
                b->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                // An already checked box is not clicked again, so its click handlers run only when
                // the check moves.
                if (!b->isChecked())
                    b->click();
                break;
            }
        }
        // Arrow keys are consumed even at the ends, so an arrow never moves the focus out of the
        // boxes.
        return true;
    }

private:
    QList<QPointer<QAbstractButton>> m_boxes;
};

} // namespace

void ChoiceCheckBoxes(const QList<QAbstractButton*>& boxes)
{
    if (boxes.isEmpty())
        return;
    // The filter is a child of the first box and is deleted with it.
    auto* arrows = new TChoiceArrows(boxes, boxes.first());
    for (QAbstractButton* b : boxes) {
        b->installEventFilter(arrows);
        // The lambda holds its own copy of the list, and every toggle moves the Tab stop to the
        // checked box.
        QObject::connect(b, &QAbstractButton::toggled, arrows, [boxes] { PlaceChoiceTabStop(boxes); });
    }
    PlaceChoiceTabStop(boxes);
}
