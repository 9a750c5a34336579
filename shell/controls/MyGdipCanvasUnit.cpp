/*
 * Draws anti-aliased shapes on a painter bound to a canvas, draws dotted focus marks, renders the
 * shell's SVG resources into pixmaps, and paints the items of number combo boxes. For combo boxes,
 * UseNumberComboDrawing installs a delegate for the drop-down list and an event filter for the
 * closed box. Both route into the QComboBox overload of Common_ComboBoxDrawItem. That overload
 * turns the item's state into a TNumberItemStyle and hands it to the painter overload, which
 * writes the text one character at a time. NumberItemWidth adds up the same per-character advance,
 * so a width it reports matches what the painter draws.
 */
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
    // Whatever alpha ToQColor gives is replaced, so every colour passed through here is fully
    // opaque.
    q.setAlpha(0xFF);
    return q;
}

void TGpCanvas::DrawShape(const QRectF& r, bool isBrush, bool ellipse)
{
    // With no painter bound through Bind, both shape calls draw nothing, so they only work while a
    // paint is in progress.
    if (!FPainter)
        return;
    QPainter& p = *FPainter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The fill is drawn without a pen and before the outline, so the outline lands on top of the
    // fill and is not covered by it.
    if (isBrush) {
        p.setPen(Qt::NoPen);
        p.setBrush(ColorToGpColor(BrushColor));
        ellipse ? p.drawEllipse(r) : p.drawRect(r);
    }
    // The outline is drawn in every case, also after a fill; miter joins keep the rectangle's
    // corners square.
    QPen pen(ColorToGpColor(PenColor));
    pen.setWidthF(PenWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    ellipse ? p.drawEllipse(r) : p.drawRect(r);
    p.restore();
}

void DrawFocusMark(QPainter& painter, const QRect& r, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen on a QRect covers one pixel past its right and bottom edges, so the shrink
    // keeps the mark inside r: for r at 0,0 sized 100x20 the outline covers columns 0 to 99 and
    // rows 0 to 19.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawComboFocusMark(QPainter& painter, const QRect& r, const QColor& color)
{
    // The mark is inset 2 pixels on every side of the combo box's rectangle.
    DrawFocusMark(painter, r.adjusted(2, 2, -2, -2), color);
}

void TGpCanvas::DrawCircle(const QRectF& r, bool isBrush) { DrawShape(r, isBrush, true); }
void TGpCanvas::DrawRectangle(const QRectF& r, bool isBrush) { DrawShape(r, isBrush, false); }

static void InitShellResources() { Q_INIT_RESOURCE(shell); }

void EnsureShellResources()
{
    // The static flag means the resources are registered on the first call only; later calls
    // return at once.
    static bool done = false;
    if (!done) {
        done = true;
        InitShellResources();
    }
}

QPixmap ShellPicture(const QString& path, QSize size)
{
    EnsureShellResources();
    // The image starts fully transparent, so any area the SVG leaves unpainted stays transparent
    // in the pixmap; the SVG is stretched to fill the whole requested size.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer r(path);
    QPainter p(&img);
    r.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter is ended before the image is converted, so all drawing is finished by then.
    p.end();
    return QPixmap::fromImage(img);
}

QColor ParentBackground(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    // A widget with no parent falls back to its own palette's Window colour.
    return (p ? p : w)->palette().color(QPalette::Window);
}

int CharWidth(const QFontMetrics& fm, QChar c) { return fm.horizontalAdvance(c); }

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsSign(QChar c) { return c == u'+' || c == u'-'; }

QFont NumberCharFont(const QFont& font, QChar c)
{
    QFont f = font;
    if (IsDigit(c) || IsSign(c))
        f.setBold(true);
    return f;
}
} // namespace

int NumberItemWidth(const QFont& font, const QString& text)
{
    // Starts at 5 to match the painter's indent, then adds each character's advance plus one. For
    // "12" with bold digits 7 pixels wide, the result is 5 + 8 + 8 = 21.
    int x = 5;
    for (const QChar c : text)
        x += CharWidth(QFontMetrics(NumberCharFont(font, c)), c) + 1;
    return x;
}

void Common_ComboBoxDrawItem(QPainter& p, const QRect& rect, const QFont& font, const QString& text,
                             const TNumberItemStyle& style)
{
    p.save();
    p.fillRect(rect, ToQColor(style.background));
    const QFontMetrics fm(font);
    // Centres the font's height in the rectangle but never puts it less than 1 pixel below the
    // top: a height of 20 with a font height of 14 gives 3, and a height of 14 gives 1.
    const int top = rect.top() + qMax(1, (rect.height() - fm.height()) / 2);
    // The background is filled even when the text is empty.
    if (text.isEmpty()) {
        p.restore();
        return;
    }
    // A disabled item is written in a single call, in the plain font and gray, with no
    // per-character bolding or spacing.
    if (!style.enabled) {
        p.setFont(font);
        p.setPen(ToQColor(clGray));
        p.drawText(QPoint(rect.left() + 5, top + fm.ascent()), text);
        p.restore();
        return;
    }
    int x = rect.left() + 5;
    for (const QChar c : text) {
        const QFont f = NumberCharFont(font, c);
        TColor color = style.text;
        int dx = 0;
        // Digits and signs are bold and moved one pixel right. When not highlighted, a sign is
        // purple and a digit is black on a stop channel or red otherwise; a highlighted item keeps
        // style.text for every character.
        if (IsDigit(c) || IsSign(c)) {
            dx = 1;
            if (!style.highlighted)
                color = IsSign(c) ? clPurple : style.stopChannel ? clBlack : clRed;
        }
        const QFontMetrics cm(f);
        p.setFont(f);
        p.setPen(ToQColor(color));
        p.drawText(QPoint(x + dx, top + cm.ascent()), QString(c));
        // The advance comes from the bold metrics of this character, the same rule NumberItemWidth
        // uses.
        x += CharWidth(cm, c) + 1;
    }
    if (style.stopChannel) {
        QPen pen(ToQColor(clMaroon));
        pen.setWidth(2);
        p.setPen(pen);
        // The strike length is the width of 'W' times the number of characters, not the width
        // actually drawn. Both lines sit relative to the rectangle's top: with a font height of
        // 14, half is 7, so the lines fall at top + 5 and top + 12.
        const int len = fm.horizontalAdvance(QLatin1Char('W')) * int(text.size());
        const int half = fm.height() / 2;
        const int x0 = rect.left() + 3;
        p.drawLine(x0, rect.top() + half - 2, x0 + len, rect.top() + half - 2);
        p.drawLine(x0, rect.top() + half + 5, x0 + len, rect.top() + half + 5);
    }
    p.restore();
}

void Common_ComboBoxDrawItem(QComboBox* control, int index, const QRect& rect, QStyle::State state,
                             QPainter& painter, bool inEdit)
{
    // A negative index (no current item) or a null combo box draws nothing at all, not even the
    // background.
    if (index < 0 || !control)
        return;
    QPalette pal = control->palette();
    // Base is set only when it differs, so repeated paints do not apply the palette again each
    // time.
    if (pal.color(QPalette::Base) != Qt::white) {
        pal.setColor(QPalette::Base, Qt::white);
        control->setPalette(pal);
    }
    TNumberItemStyle st;
    // An item counts as enabled only if the state says so and the combo box itself is enabled.
    st.enabled = (state & QStyle::State_Enabled) && control->isEnabled();
    // There are three cases. An unselected item gets a white background. A selected item in the
    // edit part gets a clWindow background and normal colours. A selected item in the list gets a
    // clHotLight background with white text and highlighting.
    if (!(state & QStyle::State_Selected)) {
        st.background = clWhite;
    } else if (inEdit) {
        st.background = clWindow;
    } else {
        st.background = clHotLight;
        st.text = clWhite;
        st.highlighted = true;
    }
    Common_ComboBoxDrawItem(painter, rect, control->font(), control->itemText(index), st);
}

TNumberComboDelegate::TNumberComboDelegate(QComboBox* combo) : QStyledItemDelegate(combo), FCombo(combo) {}

void TNumberComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyle::State st = option.state;
    // Hover counts as selected, so the list item under the mouse is drawn highlighted.
    if (option.state & QStyle::State_MouseOver)
        st |= QStyle::State_Selected;
    Common_ComboBoxDrawItem(FCombo, index.row(), option.rect, st, *painter, false);
}

QSize TNumberComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // If the "ItemHeight" property is missing, toInt() gives 0 and the style's own height is kept.
    s.setHeight(qMax(s.height(), FCombo->property("ItemHeight").toInt()));
    return s;
}

namespace {
// Paints the edit part of a number combo box with the item painter.
class TComboEditPainter : public QObject {
public:
    using QObject::QObject;
    // Only paint events of non-editable combo boxes are taken over; an editable box keeps its
    // normal painting. Returning true stops the default paint.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* combo = qobject_cast<QComboBox*>(o);
        if (!combo || e->type() != QEvent::Paint || combo->isEditable())
            return false;
        QStylePainter sp(combo);
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        // The style draws the frame and arrow of a non-editable box; the item is then painted into
        // the edit field's rectangle on top of it.
        opt.editable = false;
        opt.frame = true;
        sp.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        QStyle::State st = opt.state;
        // A focused box shows its current item as selected, which the inEdit path draws on a
        // clWindow background.
        if (combo->hasFocus())
            st |= QStyle::State_Selected;
        Common_ComboBoxDrawItem(combo, combo->currentIndex(), r, st, sp, true);
        // The style's focus mark, over the item.
        if (combo->hasFocus())
            DrawComboFocusMark(sp, combo->rect(), combo->palette().color(QPalette::Text));
        return true;
    }
};
} // namespace

void UseNumberComboDrawing(QComboBox* combo)
{
    // The delegate and the filter are both children of the combo box, so they are deleted along
    // with it.
    combo->setItemDelegate(new TNumberComboDelegate(combo));
    combo->installEventFilter(new TComboEditPainter(combo));
}
