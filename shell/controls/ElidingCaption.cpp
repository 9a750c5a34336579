/*
 * Fits captions into a pixel width by showing them whole, without trailing blanks, or cut short on
 * the right with an ellipsis. The button paints through its style with the shortened text in place
 * of its own. The label reproduces QLabel's text rectangle, including the framed-label indent. It
 * paints plain one-line text itself, placing the baseline so glyph ink stays inside. Other content
 * goes to QLabel's painting, and the size hints grow by any ink that overflows the font height.
 */
#include "shell/controls/ElidingCaption.h"

#include "device/text/DesignFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

QString ElidedCaption(const QFontMetrics& fm, const QString& text, int room)
{
    if (fm.horizontalAdvance(text) <= room)
        return text;
    QString shown = text;
    // For example, "OK  " that is too wide only because of its blanks is shown as "OK" without an
    // ellipsis.
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    if (fm.horizontalAdvance(shown) <= room)
        return shown;
    return fm.elidedText(shown, Qt::ElideRight, qMax(0, room));
}

// ---- TElidingButton ----

int TElidingButton::TextRoom() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, this);
    // For example, width 100, margin 6 and frame 2 leave 100 - 12 - 4 - 4 = 80 pixels, and a
    // 16-pixel icon leaves 60.
    int room = width() - 2 * margin - 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this) - 4;
    if (!icon().isNull())
        room -= iconSize().width() + 4;
    return qMax(0, room);
}

QString TElidingButton::ShownText() const { return ElidedCaption(fontMetrics(), text(), TextRoom()); }

void TElidingButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = ShownText();
    p.drawControl(QStyle::CE_PushButton, opt);
}

// ---- TElidingLabel ----

QRect TElidingLabel::TextRect() const
{
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // As the label lays out its text: a framed label without an indent of its own is indented by
    // half an "x" less the margin, on the side the text is aligned to. Qt's rule, held to Qt's label
    // by ElidingLabel.DrawsItsLineWhereQtsLabelDoes.
    int in = indent();
    // For example, an "x" advance of 8 with margin 0 gives an indent of 4.
    if (in < 0 && frameWidth() > 0)
        in = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    // A centred axis gets no indent; only the sides named by the alignment move.
    if (in > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + in);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - in);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + in);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - in);
    }
    return r;
}

QString TElidingLabel::ShownText() const
{
    const QString t = text();
    // Pixmap labels and empty text are never shortened.
    if (t.isEmpty() || !pixmap().isNull())
        return t;
    const QRect room = TextRect();
    // Wrapped text that fits the rectangle stays whole. Otherwise even a word-wrapping label falls
    // back to one elided line.
    if (wordWrap()) {
        const QRect need = fontMetrics().boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                                      int(alignment()) | Qt::TextWordWrap, t);
        if (need.width() <= room.width() && need.height() <= room.height())
            return t;
    }
    return ElidedCaption(fontMetrics(), t, room.width());
}

bool TElidingLabel::OneLine(const QString& shown) const
{
    if (shown.isEmpty() || !pixmap().isNull() || shown.contains(u'\n') || shown.contains(u'\r'))
        return false;
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
        return false;
    // A word-wrapping label counts as one line only when the text is no wider than the rectangle.
    return !wordWrap() || fontMetrics().horizontalAdvance(shown) <= TextRect().width();
}

QSize TElidingLabel::WithInkRoom(QSize s) const
{
    if (wordWrap() || !OneLine(text()))
        return s;
    // The extra height is ink height minus font height, and is added only when glyphs reach beyond
    // the font's box.
    const int more = TextInk(fontMetrics(), text()).Height() - fontMetrics().height();
    if (more > 0)
        s.rheight() += more;
    return s;
}

QSize TElidingLabel::sizeHint() const { return WithInkRoom(QLabel::sizeHint()); }

QSize TElidingLabel::minimumSizeHint() const { return WithInkRoom(QLabel::minimumSizeHint()); }

void TElidingLabel::paintEvent(QPaintEvent* e)
{
    const QString shown = ShownText();
    // Anything that is not one line of plain text, such as rich text, multiple lines or a pixmap,
    // is painted by QLabel.
    if (!OneLine(shown)) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect r = TextRect();
    const QFontMetrics fm = fontMetrics();
    const TTextInk ink = TextInk(fm, shown);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // The baseline where the alignment puts the font's height, moved to keep the ink inside.
    int base = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    if (align & Qt::AlignTop)
        base = r.top() + fm.ascent();
    else if (align & Qt::AlignBottom)
        base = r.bottom() + 1 - fm.descent();
    // For example, with a rectangle top of 0 and height 20, font height 16 and ascent 12, the
    // baseline is 14. Ink with ascent 15, descent 4 and height 19 fits, so it is clamped to 15,
    // lowered one pixel.
    if (r.height() >= ink.Height())
        base = qBound(r.top() + ink.ascent, base, r.bottom() + 1 - ink.descent);
    else
        base = r.top() + (r.height() - ink.Height()) / 2 + ink.ascent;
    const int width = fm.horizontalAdvance(shown);
    int x = r.left();
    // Right alignment puts the text's advance flush with the last column, r.right() + 1.
    if (align & Qt::AlignRight)
        x = r.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    p.setPen(palette().color(foregroundRole()));
    p.drawText(QPoint(x, base), shown);
}
