/*
 * Paints the program's group box in one of two ways. The first is the style's look, with a fix
 * that lowers the title when its glyphs rise above the font's ascent. The second is its own
 * painting: a plain, gradient or silver background, a 3-pixel frame and a caption, which can sit
 * in a framed label. Both end with the OnPaint callback. The property setters store the new value
 * and repaint only when it changed. CaptionBottom reports how far down the caption reaches under
 * whichever painting is active, so that content inside can be placed below it.
 */
#include "shell/controls/MyGroupBoxUnit.h"

#include "device/text/DesignFont.h"
#include "shell/controls/MyGdipCanvasUnit.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <cmath>

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) { Init(); }

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) { Init(); }

void TGroupBox::Init() {}

void TGroupBox::SetCaption(const QString& s)
{
    // The title is set only when it differs, which avoids a needless title change.
    if (title() != s)
        setTitle(s);
}

void TGroupBox::SetColor(TColor v)
{
    // Setting a colour stops taking the parent's colour. It also writes the colour into the Window
    // role and turns on auto-fill, so the style's painting fills the box with it too.
    FColor = v;
    FParentColor = false;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToGpColor(v));
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}

void TGroupBox::SetParentColor(bool v)
{
    if (FParentColor == v)
        return;
    FParentColor = v;
    if (v) {
        // Taking the parent's colour resets the palette and turns off auto-fill, so the parent
        // shows through. Turning it off changes nothing until SetColor is called again.
        setPalette(QPalette());
        setAutoFillBackground(false);
    }
    update();
}

QColor TGroupBox::BoxColor() const { return FParentColor ? ParentBackground(this) : ColorToGpColor(FColor); }

// Each setter goes through Store, which assigns the value and repaints only when it differs from
// the current one.
void TGroupBox::SetIsDrawPaint(bool v) { Store(FIsDrawPaint, v); }
void TGroupBox::SetNoFrameLine(bool v) { Store(FNoFrameLine, v); }
void TGroupBox::SetFrameLineColor(TColor v) { Store(FFrameLineColor, v); }
void TGroupBox::SetCaptionColor(TColor v) { Store(FCaptionColor, v); }
void TGroupBox::SetUseCaptiontFrame(bool v) { Store(FUseCaptiontFrame, v); }
void TGroupBox::SetCaptionFrameLineColor(TColor v) { Store(FCaptionFrameLineColor, v); }
void TGroupBox::SetCaptionFrameColor(TColor v) { Store(FCaptionFrameColor, v); }
void TGroupBox::SetUseGradients(bool v) { Store(FUseGradients, v); }
void TGroupBox::SetGradientsColor(TColor v) { Store(FGradientsColor, v); }
void TGroupBox::SetGradientsLevel(int v) { Store(FGradientsLevel, v); }

QFont TGroupBox::CaptionFont() const
{
    // Until a caption font is set, the caption uses the box's font in bold.
    if (!FCaptionFontSet) {
        QFont f = font();
        f.setBold(true);
        return f;
    }
    QFont f = FCaptionFont;
    const qreal now = font().pointSizeF();
    // Scales the stored font by how much the box's font has grown since it was set: a 12 pt
    // caption set while the box was 9 pt becomes 24 pt when the box is 18 pt. Sizes never go below
    // 1 pt. Scaling is skipped when any of the sizes is not in points, where pointSizeF() is not
    // positive.
    if (FCaptionFontBase > 0 && now > 0 && f.pointSizeF() > 0)
        f.setPointSizeF(qMax<qreal>(1, f.pointSizeF() * now / FCaptionFontBase));
    return f;
}

void TGroupBox::SetCaptionFont(const QFont& f)
{
    FCaptionFont = f;
    FCaptionFontSet = true;
    // Records the box's point size at the moment the caption font is set; CaptionFont uses it as
    // the base for scaling.
    FCaptionFontBase = font().pointSizeF();
    update();
}

void GroupBoxGradient(QPainter& p, const QRect& client, TColor start, TColor end, int steps)
{
    // A step count of 0 or less is treated as 1.
    const int s = steps <= 0 ? 1 : steps;
    const int b = client.bottom() + 1;  // the client area's bottom edge (exclusive)
    // With b = 100 and steps 3, each band is 34 rows tall. Bands start at 0, 34 and 68, and k = 3
    // would start at 102, which is past 100, so the loop stops there.
    const int band = b / s + 1;
    const QColor c0 = ColorToGpColor(start), c1 = ColorToGpColor(end);
    // Linear mix rounded to the nearest integer: k = 0 gives the start channel and k = s gives the
    // end channel.
    auto mix = [s](int a, int z, int k) {
        return int(std::nearbyint(a - double(k) * (a - z) / s));
    };
    for (int k = 0; k <= s; ++k) {
        const int y0 = band * k;
        if (y0 > b)
            break;
        const QColor c(mix(c0.red(), c1.red(), k), mix(c0.green(), c1.green(), k), mix(c0.blue(), c1.blue(), k));
        // Each band is one row taller than the spacing between bands, so neighbouring bands
        // overlap and no gap rows are left.
        p.fillRect(QRect(client.left(), y0, client.width(), band + 1), c);
    }
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    // In the style's path, PaintSystemLook's painter has already ended when it returns, so OnPaint
    // gets a new painter on the box.
    if (!FIsDrawPaint) {
        PaintSystemLook();
        if (OnPaint) {
            QPainter p(this);
            OnPaint(this, p);
        }
        return;
    }
    QPainter p(this);
    const bool enabled = isEnabled();
    const QRect client = rect();
    // 1. Canvas font.
    const QFont f = CaptionPaintFont();
    p.setFont(f);
    const QFontMetrics fm(f);
    const TTextInk ink = TextInk(fm, title());
    // t is the height of the caption's ink; it sets the frame's top and the size of the caption
    // label.
    const int t = ink.Height();
    // A disabled box writes its caption in gray, and its frame is also gray below.
    const QColor capColor = enabled ? ColorToGpColor(FCaptionColor) : ColorToGpColor(clGray);
    const QString text = title();
    // 2. Background.
    if (FNoFrameLine)
        p.fillRect(client, BoxColor());
    else if (FUseGradients)
        GroupBoxGradient(p, client, enabled ? FromQColor(BoxColor()) : clSilver, enabled ? FGradientsColor : clWhite,
                         FGradientsLevel);
    else
        p.fillRect(client, enabled ? BoxColor() : ColorToGpColor(clSilver));

    // An opaque caption first fills its own rectangle with the box colour, cutting the frame line
    // behind it. The baseline at y + ink.ascent puts the top of the ink at y.
    auto drawCaption = [&](int x, int y, bool opaque) {
        const QRect r(x, y, fm.horizontalAdvance(text), t);
        if (opaque)
            p.fillRect(r, BoxColor());
        p.setPen(capColor);
        p.drawText(QPoint(x, y + ink.ascent), text);
    };
    if (FNoFrameLine) {
        // 3. Plain caption at the top-left corner.
        if (!text.isEmpty())
            drawCaption(0, 0, true);
    } else {
        // 4. A 3 px frame, then the caption.
        QPen pen(enabled ? ColorToGpColor(FFrameLineColor) : ColorToGpColor(clGray));
        pen.setWidth(3);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (!text.isEmpty()) {
            // The frame's top edge runs through the middle of the caption. The 1.5 inset centres
            // the 3-pixel pen so its outer edge lies on fr: for a width of 200, the stroke covers
            // columns 1 to 199.
            const QRectF fr = EdgeRect(1, t / 2 + 1, client.width() - 1, client.height() - 1);
            p.drawRect(fr.adjusted(1.5, 1.5, -1.5, -1.5));
            if (FUseCaptiontFrame) {
                // The caption label starts at 8,1 and adds 8 pixels to the text width and 9 to the
                // ink height. The 2-pixel pen, inset by 1, stays inside that rectangle. The text
                // then goes at 11,4 without its own fill, since the label's brush has already
                // filled that area.
                const QRectF lr(8, 1, fm.horizontalAdvance(text) + 8, t + 9);
                QPen lp(enabled ? ColorToGpColor(FCaptionFrameLineColor) : ColorToGpColor(clGray));
                lp.setWidth(2);
                p.setPen(lp);
                p.setBrush(ColorToGpColor(FCaptionFrameColor));
                p.drawRect(lr.adjusted(1, 1, -1, -1));
                p.setBrush(Qt::NoBrush);
                drawCaption(8 + 3, 1 + 3, false);
            } else {
                drawCaption(8, 0, true);
            }
        } else {
            // With no caption, the frame's outer edge runs 1 pixel inside the box on all four
            // sides, top included.
            p.drawRect(QRectF(client).adjusted(1 + 1.5, 1 + 1.5, -1 - 1.5, -1 - 1.5));
        }
    }
    // 5. The form's own painting.
    if (OnPaint)
        OnPaint(this, p);
}

QFont TGroupBox::CaptionPaintFont() const
{
    // Keeps the box's font family and takes only bold and a larger size from CaptionFont, never a
    // smaller one: a 9 pt box with a 12 pt bold caption font writes in the box's family at 12 pt
    // bold.
    const QFont cap = CaptionFont();
    QFont f = font();
    if (cap.bold())
        f.setBold(true);
    if (cap.pointSizeF() > f.pointSizeF())
        f.setPointSizeF(cap.pointSizeF());
    return f;
}

int TGroupBox::CaptionBottom() const
{
    const QString text = title();
    if (FIsDrawPaint) {
        const int t = TextInk(QFontMetrics(CaptionPaintFont()), text).Height();
        // With a caption label, the bottom is the label's bottom, 1 + t + 9, which matches the
        // label rectangle in paintEvent; otherwise it is the ink height t.
        return !text.isEmpty() && !FNoFrameLine && FUseCaptiontFrame ? 1 + t + 9 : t;
    }
    const QFontMetrics fm = fontMetrics();
    const TTextInk ink = TextInk(fm, text);
    if (text.isEmpty())
        return ink.Height();
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
    // Taking the larger of the two ascents matches PaintSystemLook, which lowers the title by the
    // amount its ink ascent exceeds the font's ascent.
    return label.top() + qMax(ink.ascent, fm.ascent()) + ink.descent;
}

// The style's group box, its title lowered where the ink of its glyphs rises above the font's
// ascent (the style gives the title the font's height from the top).
void TGroupBox::PaintSystemLook()
{
    QStylePainter p(this);
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    // The number of pixels the glyph ink rises above the font's ascent; 0 or less needs no
    // correction.
    const int lower = TextInk(fontMetrics(), opt.text).ascent - fontMetrics().ascent();
    if (opt.text.isEmpty() || lower <= 0 || !(opt.subControls & QStyle::SC_GroupBoxLabel)) {
        p.drawComplexControl(QStyle::CC_GroupBox, opt);
        return;
    }
    QStyleOptionGroupBox frame = opt;
    // The frame is drawn without its label, and the label is then written separately, moved down
    // by the lowered amount.
    frame.subControls &= ~QStyle::SC_GroupBoxLabel;
    p.drawComplexControl(QStyle::CC_GroupBox, frame);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
    int align = int(opt.textAlignment) | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextDontClip;
    // Mnemonic underlines are shown only when the style's hint asks for them.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this))
        align |= Qt::TextHideMnemonic;
    p.setPen(QPen(opt.palette.windowText(), 1));
    style()->drawItemText(&p, label.translated(0, lower), align, opt.palette, opt.state & QStyle::State_Enabled,
                          opt.text, QPalette::NoRole);
}

void TGroupBox::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    // The box's own painting depends on both the enabled state and the font, so either change
    // repaints it.
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        update();
}

void TGroupBox::focusInEvent(QFocusEvent* e)
{
    QGroupBox::focusInEvent(e);
    // Focus changes repaint the box, in both directions.
    update();
}

void TGroupBox::focusOutEvent(QFocusEvent* e)
{
    QGroupBox::focusOutEvent(e);
    update();
}
