#include "shell/controls/DialogKeyboard.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <algorithm>

void NoDefaultButtons(QWidget* root)
{
    if (!root)
        return;
    for (QPushButton* b : root->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

namespace {

bool TakesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy(); }

class ReadingWalk {
public:
    QList<QWidget*> order;

    void Widget(QWidget* w)
    {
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
            std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return cell(a) < cell(b); });
        } else if (auto* b = qobject_cast<QBoxLayout*>(l)) {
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
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
