#include "shell/controls/MyGdipCanvasUnit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QSvgRenderer>

QColor ColorToGpColor(TColor c)
{
    QColor q = ToQColor(c);
    q.setAlpha(0xFF);
    return q;
}

void TGpCanvas::DrawShape(const QRectF& r, bool isBrush, bool ellipse)
{
    if (!FPainter)
        return;
    QPainter& p = *FPainter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (isBrush) {
        p.setPen(Qt::NoPen);
        p.setBrush(ColorToGpColor(BrushColor));
        ellipse ? p.drawEllipse(r) : p.drawRect(r);
    }
    QPen pen(ColorToGpColor(PenColor));
    pen.setWidthF(PenWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    ellipse ? p.drawEllipse(r) : p.drawRect(r);
    p.restore();
}

void TGpCanvas::DrawCircle(const QRectF& r, bool isBrush) { DrawShape(r, isBrush, true); }
void TGpCanvas::DrawRectangle(const QRectF& r, bool isBrush) { DrawShape(r, isBrush, false); }

static void InitShellResources() { Q_INIT_RESOURCE(shell); }

void EnsureShellResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        InitShellResources();
    }
}

QPixmap ShellPicture(const QString& path, QSize size)
{
    EnsureShellResources();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer r(path);
    QPainter p(&img);
    r.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return QPixmap::fromImage(img);
}

QColor ParentBackground(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return (p ? p : w)->palette().color(QPalette::Window);
}

int CharWidth(const QFontMetrics& fm, QChar c) { return fm.horizontalAdvance(c); }

void Common_ComboBoxDrawItem(QComboBox* control, int index, const QRect& rect, QStyle::State state,
                             QPainter& painter, bool inEdit)
{
    if (index < 0 || !control)
        return;
    {
        QPalette pal = control->palette();
        if (pal.color(QPalette::Base) != Qt::white) {
            pal.setColor(QPalette::Base, Qt::white);
            control->setPalette(pal);
        }
    }
    const QFont base = control->font();
    QColor text = ToQColor(clNavy);
    const bool enabled = (state & QStyle::State_Enabled) && control->isEnabled();
    const bool selected = state & QStyle::State_Selected;
    painter.save();
    if (!selected) {
        painter.fillRect(rect, control->palette().color(QPalette::Base));
        if (!enabled)
            text = ToQColor(clGray);
    } else if (inEdit) {
        painter.fillRect(rect, ToQColor(clWindow));
    } else {
        painter.fillRect(rect, ToQColor(clHotLight));
        text = Qt::white;
    }
    const QString s = control->itemText(index);
    const int top = rect.top() + 1;
    if (s.isEmpty()) {
        painter.restore();
        return;
    }
    if (!enabled) {
        painter.setFont(base);
        painter.setPen(text);
        painter.drawText(QPoint(rect.left() + 5, top + QFontMetrics(base).ascent()), s);
        painter.restore();
        return;
    }
    int x = rect.left() + 5;
    for (QChar c : s) {
        QFont f = base;
        QColor col = text;
        int dx = 0;
        // On the list's highlight every character takes the highlight text colour.
        const bool highlighted = selected && !inEdit;
        if (c >= u'0' && c <= u'9') {
            f.setBold(true);
            col = highlighted ? text : ToQColor(clRed);
            dx = 1;
        } else if (c == u'+' || c == u'-') {
            f.setBold(true);
            col = highlighted ? text : ToQColor(clPurple);
            dx = 1;
        }
        const QFontMetrics fm(f);
        painter.setFont(f);
        painter.setPen(col);
        painter.drawText(QPoint(x + dx, top + fm.ascent()), QString(c));
        x += CharWidth(fm, c) + 1;
    }
    painter.restore();
}

TNumberComboDelegate::TNumberComboDelegate(QComboBox* combo) : QStyledItemDelegate(combo), FCombo(combo) {}

void TNumberComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyle::State st = option.state;
    if (option.state & QStyle::State_MouseOver)
        st |= QStyle::State_Selected;
    Common_ComboBoxDrawItem(FCombo, index.row(), option.rect, st, *painter, false);
}

QSize TNumberComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(qMax(s.height(), FCombo->property("ItemHeight").toInt()));
    return s;
}

namespace {
// Paints the edit part of a number combo box with the item painter.
class TComboEditPainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* combo = qobject_cast<QComboBox*>(o);
        if (!combo || e->type() != QEvent::Paint || combo->isEditable())
            return false;
        QStylePainter sp(combo);
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = true;
        sp.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        QStyle::State st = opt.state;
        if (combo->hasFocus())
            st |= QStyle::State_Selected;
        Common_ComboBoxDrawItem(combo, combo->currentIndex(), r, st, sp, true);
        return true;
    }
};
} // namespace

void UseNumberComboDrawing(QComboBox* combo)
{
    combo->setItemDelegate(new TNumberComboDelegate(combo));
    combo->installEventFilter(new TComboEditPainter(combo));
}
