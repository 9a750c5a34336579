/*
 * Paints a line edit by hand, one character at a time. It fills the background by the enabled and
 * focus state, draws the frame and focus mark, then paints each character in the digit or the
 * other colour with the selection highlighted, and finally a caret line. TEdit routes paintEvent
 * through the virtual PaintCustom into the shared PaintColorEdit, so a subclass only picks the
 * colours and whether digits differ. The colour setters repaint only on a real change.
 * SetEditUpperCase keeps its on/off flag in a dynamic property of the edit.
 */
#include "shell/controls/MyTEditColorEnhance.h"

#include "shell/controls/MyGdipCanvasUnit.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_Hover);
    // textChanged also fires on setText from code, so Change() follows programmatic changes as
    // well as typing.
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TEdit::SetTextColor(TColor v)
{
    if (FTextColor != v) {
        FTextColor = v;
        update();
    }
}

void TEdit::SetTextNumberColor(TColor v)
{
    if (FTextNumberColor != v) {
        FTextNumberColor = v;
        update();
    }
}

void TEdit::SetUpperCase(bool v) { SetEditUpperCase(this, v); }

void TEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintCustom(p);
}

void TEdit::PaintCustom(QPainter& p) { PaintColorEdit(this, p, FTextColor, FTextNumberColor, true); }

void TEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    // Painting depends on the enabled state, font and focus, so any change event triggers a
    // repaint.
    update();
}

void PaintColorEdit(QLineEdit* e, QPainter& p, TColor textColor, TColor numberColor, bool digitColors)
{
    const bool enabled = e->isEnabled();
    const bool focused = e->hasFocus();
    const QRect all = e->rect();
    // Frame, then the client area inside it.
    const QRect client = e->hasFrame() ? all.adjusted(1, 1, -1, -1) : all;
    QColor bg, digit, other;
    if (!enabled) {
        bg = ColorToGpColor(0x282A36);
        digit = ColorToGpColor(0x0066FF);
        other = ColorToGpColor(0x00CC99);
    } else {
        bg = focused ? ColorToGpColor(0xE0FFFF) : QColor(Qt::white);
        digit = ColorToGpColor(numberColor);
        other = ColorToGpColor(textColor);
    }
    // With digitColors false, both branches of the per-character colour choice give the same
    // colour.
    if (!digitColors)
        digit = other;
    p.fillRect(all, bg);
    if (e->hasFrame()) {
        p.setPen(ColorToGpColor(clBtnShadow));
        p.drawRect(all.adjusted(0, 0, -1, -1));
    }
    if (enabled && focused)
        DrawFocusMark(p, client, Qt::black);
    const QString text = e->displayText();
    // In any non-Normal echo mode, displayText is already masked and every character is painted
    // black, so digits are not told apart.
    const bool password = e->echoMode() != QLineEdit::Normal;
    const int selStart = focused && e->hasSelectedText() ? e->selectionStart() : -1;
    // A selection shows only while focused. With start 2 and "abc" selected, selEnd is 5 and
    // indices 2 to 4 are highlighted. With -1, the check in the loop never holds.
    const int selEnd = selStart < 0 ? -1 : selStart + int(e->selectedText().size());
    const QFontMetrics fm(e->font());
    p.setFont(e->font());
    int x = client.left() + 1;
    const int top = client.top() + 1;
    p.save();
    p.setClipRect(client);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int w = CharWidth(fm, c);
        QColor col = password ? QColor(Qt::black) : (c >= u'0' && c <= u'9') ? digit : other;
        if (i >= selStart && i < selEnd) {
            p.fillRect(QRect(x, top, w, fm.height()), ColorToGpColor(clNavy));
            col = Qt::white;
        }
        p.setPen(col);
        p.drawText(QPoint(x, top + fm.ascent()), QString(c));
        x += w;
    }
    if (focused && !e->isReadOnly() && !e->hasSelectedText()) {
        // The caret x is summed from the same per-character widths the loop used, so it lines up
        // with the painted text. For a cursor at 2 after "ab", it is left+1+w(a)+w(b).
        int cx = client.left() + 1;
        for (int i = 0; i < e->cursorPosition() && i < text.size(); ++i)
            cx += CharWidth(fm, text.at(i));
        p.setPen(Qt::black);
        p.drawLine(cx, top, cx, top + fm.height() - 1);
    }
    p.restore();
}

void SetEditUpperCase(QLineEdit* e, bool on)
{
    static const char* kProp = "zorlaUpperCase";
    // Calling again with the flag's current value returns at once.
    if (e->property(kProp).toBool() == on)
        return;
    e->setProperty(kProp, on);
    if (!on)
        return;
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& s) {
        // The flag is read on each edit, so switching it off stops folding without disconnecting.
        if (!e->property(kProp).toBool())
            return;
        const QString u = s.toUpper();
        if (u != s) {
            // setText moves the cursor to the end, so the typing position is restored.
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}
