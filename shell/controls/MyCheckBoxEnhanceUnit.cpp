#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include "device/text/DesignFont.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int kBand = 20;      // width and height of the mark band
constexpr int kCaptionX = 25;  // caption strip left edge

// The check-mark pictures (16 x 16), enabled and disabled variant.
const QPixmap& CheckMark(bool enabled)
{
    static QPixmap pics[2];
    QPixmap& pm = pics[enabled ? 1 : 0];
    if (pm.isNull())
        pm = ShellPicture(enabled ? ":/shell/check_on.svg" : ":/shell/check_off.svg", QSize(16, 16));
    return pm;
}
} // namespace

TMarkButtonBase::TMarkButtonBase(QAbstractButton* self) : FCanvas(self), FSelf(self) {}

void TMarkButtonBase::Changed() { FSelf->update(); }

void TMarkButtonBase::FitOwnPainting(bool shownOnly)
{
    const TMarkStyle style = MarkStyle();
    if (style.custom && (!shownOnly || FSelf->isVisible()))
        EnsureMinSize(style.boxed, style.classic);
}

void TMarkButtonBase::SetCaptionText(const QString& s)
{
    if (FSelf->text() != s) {
        FSelf->setText(s);
        FitOwnPainting(true);
        FSelf->update();
    }
}

QSize TMarkButtonBase::OwnSizeHint() const
{
    const QFontMetrics fm(FSelf->font());
    int w = kCaptionX;
    for (QChar c : FSelf->text())
        w += CharWidth(fm, c) + 1;
    return QSize(w + 2, RequiredHeight(MarkStyle().boxed));
}

#define MARK_SETTER(Name, Field, Type)        \
    void TMarkButtonBase::Set##Name(Type v)   \
    {                                         \
        if (Field != v) {                     \
            Field = v;                        \
            Changed();                        \
        }                                     \
    }
MARK_SETTER(IsCircular, FIsCircular, bool)
MARK_SETTER(BoxLine_ON_Color, FBoxLine_ON_Color, TColor)
MARK_SETTER(BoxLine_OFF_Color, FBoxLine_OFF_Color, TColor)
MARK_SETTER(Box_ON_Color, FBox_ON_Color, TColor)
MARK_SETTER(Box_OFF_Color, FBox_OFF_Color, TColor)
MARK_SETTER(ParentColor, FParentColor, bool)
#undef MARK_SETTER

void TMarkButtonBase::SetColor(TColor v)
{
    FColor = v;
    FParentColor = false;
    Changed();
}

void TMarkButtonBase::SetFontColor(TColor v)
{
    FFontColor = v;
    FFontColorSet = true;
    Changed();
}

void TMarkButtonBase::SetWordWrap(bool v)
{
    if (FWordWrap != v) {
        FWordWrap = v;
        FSelf->updateGeometry();
        Changed();
    }
}

void TMarkButtonBase::SetKeepHeight(bool v)
{
    if (FKeepHeight != v) {
        FKeepHeight = v;
        FSelf->updateGeometry();
        Changed();
    }
}

TMarkButtonBase::CaptionLayout TMarkButtonBase::LayoutCaption(bool boxed) const
{
    CaptionLayout l;
    l.font = FSelf->font();
    if (!FSelf->isEnabled())
        l.font.setBold(false);
    const QString t = FSelf->text();
    const QFontMetrics fm(l.font);
    // A line is as high as the ink of its glyphs (capitals with marks rise above the ascent).
    const TTextInk ink = TextInk(fm, t);
    l.ascent = ink.ascent;
    if (boxed) {
        l.height = ink.Height() + 6;
    } else {
        QFont f = l.font;
        if (f.pointSizeF() > 0 && f.pointSizeF() < 4)
            f.setPointSizeF(4);
        l.height = qMax(kBand, TextInk(QFontMetrics(f), t).Height());
    }
    const int right = FSelf->width() - kCaptionX - 1; // the last column a character may reach
    const int lineStep = ink.Height() - 1;
    // A kept height takes the lines whose ink fits it, at least one.
    const int lines = FKeepHeight ? qMax(1, (FSelf->height() - ink.Height()) / qMax(1, lineStep) + 1) : INT_MAX;
    int x = 0, y = 0, line = 0;
    const auto put = [&](QChar c, bool takesRoom) {
        l.text += c;
        l.pos.append(QPoint(x, y));
        if (takesRoom)
            x += CharWidth(fm, c) + 1;
    };
    const auto newLine = [&] {
        x = 0;
        y += lineStep;
        ++line;
        l.height = qMax(l.height, y + ink.Height());
    };
    const auto isLineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    const auto isBreak = [&](QChar c) { return c == u' ' || isLineBreak(c); };
    const QChar ellipsis(0x2026);
    const int ellipsisWidth = CharWidth(fm, ellipsis);
    bool wrapped = false; // the line was started by the width, not by a line break
    // The last line a kept height leaves: the rest of the caption when it fits, else as much as
    // fits with an ellipsis, cut after a whole character and before trailing blanks.
    const auto lastLine = [&](qsizetype i) {
        for (; i < t.size() && (t[i] == u'\n' || (x == 0 && wrapped && t[i] == u' ')); ++i)
            put(t[i], false);
        qsizetype end = t.size();
        while (end > i && t[end - 1] == u' ')
            --end;
        int w = -1;
        bool fits = true;
        for (qsizetype k = i; k < end && fits; ++k) {
            fits = !isLineBreak(t[k]);
            w += CharWidth(fm, t[k]) + 1;
        }
        if (fits && x + w <= right) {
            for (; i < t.size(); ++i)
                put(t[i], true);
            return;
        }
        const qsizetype first = l.text.size();
        for (; i < end && !isLineBreak(t[i]) && x + CharWidth(fm, t[i]) + 1 + ellipsisWidth <= right; ++i)
            put(t[i], true);
        while (l.text.size() > first && l.text.back() == u' ') {
            x = l.pos.back().x();
            l.text.chop(1);
            l.pos.removeLast();
        }
        put(ellipsis, true);
    };
    for (qsizetype i = 0; i < t.size();) {
        if (FWordWrap && line == lines - 1) {
            lastLine(i);
            break;
        }
        const QChar c = t[i];
        if (!FWordWrap || c == u'\n') {
            put(c, c != u'\r' && c != u'\n'); // line breaks take no room
            ++i;
            continue;
        }
        if (c == u'\r') {
            put(c, false);
            newLine();
            wrapped = false;
            ++i;
            continue;
        }
        if (c == u' ') {
            if (x > 0 && x + CharWidth(fm, c) > right) {
                newLine();
                wrapped = true;
                continue;
            }
            put(c, !(x == 0 && wrapped)); // a blank that ends a line takes no room
            ++i;
            continue;
        }
        // A word: on this line when it fits, else on the next; a word longer than a whole line is
        // cut short after a whole character with an ellipsis.
        qsizetype end = i;
        int w = -1;
        while (end < t.size() && !isBreak(t[end]))
            w += CharWidth(fm, t[end++]) + 1;
        if (x > 0 && x + w > right) {
            newLine();
            wrapped = true;
            if (line == lines - 1)
                continue;
        }
        if (x + w <= right) {
            for (; i < end; ++i)
                put(t[i], true);
            continue;
        }
        for (; i < end && x + CharWidth(fm, t[i]) + 1 + ellipsisWidth <= right; ++i)
            put(t[i], true);
        put(ellipsis, true);
        i = end;
    }
    // Kept: the caption strip no taller than the control where its lines fit.
    if (FKeepHeight)
        l.height = qMin(l.height, qMax(FSelf->height(), y + ink.Height()));
    return l;
}

int TMarkButtonBase::RequiredHeight(bool boxed) const
{
    return qMax(kBand, LayoutCaption(boxed).height);
}

bool TMarkButtonBase::EnsureMinSize(bool boxed, bool classic)
{
    QSize s = FSelf->size();
    s.setHeight(qMax(s.height(), RequiredHeight(boxed)));
    if (classic)
        s.setWidth(qMax(s.width(), 25));
    if (s == FSelf->size())
        return false;
    FSelf->resize(s);
    return true;
}

void TMarkButtonBase::PaintMark(QPainter& p, bool boxed, bool radio)
{
    FCanvas.Bind(&p);
    const int w = FSelf->width(), h = FSelf->height();
    const bool enabled = FSelf->isEnabled();
    const bool checked = FSelf->isChecked();
    int bt = 0, bb = h;
    if (h > kBand) {
        bt += (h - kBand) / 2;
        bb -= (h - kBand) / 2;
    }
    // Background and font colour.
    const QColor bg = (FParentColor || !enabled) ? ParentBackground(FSelf) : ColorToGpColor(FColor);
    p.fillRect(QRect(0, 0, w, h), bg);
    QColor fontColor = FFontColorSet ? ColorToGpColor(FFontColor) : QColor(Qt::black);
    if (!enabled)
        fontColor = ColorToGpColor(clGray);

    if (boxed) {
        const QRectF outer = EdgeRect(2, bt + 2, kBand - 2, bb - 2);
        const QRectF inner = EdgeRect(6, bt + 6, kBand - 6, bb - 6);
        const TColor fill = radio ? clWindow : clWhite;
        FCanvas.PenWidth = (radio && !enabled) ? 1 : 2;
        FCanvas.PenColor = (enabled || checked) ? FBoxLine_ON_Color : FBoxLine_OFF_Color;
        FCanvas.BrushColor = fill;
        auto shape = [&](const QRectF& r, bool brush) {
            FIsCircular ? FCanvas.DrawCircle(r, brush) : FCanvas.DrawRectangle(r, brush);
        };
        shape(outer, true);
        FCanvas.PenWidth = 1;
        if (enabled) {
            FCanvas.PenColor = FCanvas.BrushColor = checked ? FBox_ON_Color : fill;
            shape(inner, true);
        } else if (checked) {
            FCanvas.PenColor = FCanvas.BrushColor = FBox_OFF_Color;
            shape(inner.adjusted(0, 0, 1, 1), true);
        }
    } else {
        // Classic box: (2, bt + 2) to (18, bt + 19), white fill; the solid pen runs centred on the
        // path (2, bt + 2)-(17, bt + 18), so a 2 px pen also covers column 1 and row bt + 1.
        const QRect box(2, bt + 2, 16, 17);
        p.fillRect(box, Qt::white);
        const int pw = enabled ? 2 : 1;
        const QColor pc = (enabled || checked) ? QColor(Qt::black) : ColorToGpColor(clSilver);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(pc);
        pen.setWidth(pw);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
        p.restore();
        auto* cb = qobject_cast<QCheckBox*>(FSelf);
        if (cb && cb->checkState() == Qt::PartiallyChecked) {
            const int g = enabled ? 0 : 1;
            p.fillRect(QRect(5, bt + 5, 10 + g, 11 + g), ColorToGpColor(clSilver));
        } else if (checked) {
            p.drawPixmap(box.topLeft(), CheckMark(enabled));
        }
    }

    // Caption, character by character.
    const CaptionLayout l = LayoutCaption(boxed);
    const int top = l.height < h ? (h - l.height) / 2 : 0;
    p.save();
    p.setClipRect(QRect(kCaptionX, top, qMax(0, w - kCaptionX), l.height));
    p.setFont(l.font);
    p.setPen(fontColor);
    const QFontMetrics fm(l.font);
    for (int i = 0; i < l.text.size(); ++i) {
        const QChar c = l.text.at(i);
        if (c == u'\r' || c == u'\n')
            continue;
        p.drawText(QPoint(kCaptionX + l.pos[i].x(), top + l.pos[i].y() + l.ascent), QString(c));
    }
    p.restore();

    // Keyboard focus: a dotted rectangle around the caption (around the mark without one).
    if (FSelf->hasFocus()) {
        QRect r(0, bt, kBand, bb - bt);
        int right = 0;
        for (int i = 0; i < l.text.size(); ++i)
            right = qMax(right, l.pos[i].x() + CharWidth(fm, l.text.at(i)));
        if (right > 0)
            r = QRect(kCaptionX - 2, top, right + 4, l.height);
        DrawFocusMark(p, r.intersected(QRect(0, 0, w, h)), fontColor);
    }
    FCanvas.Bind(nullptr);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent), TMarkButtonBase(this) { Init(); }

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent), TMarkButtonBase(this)
{
    Init();
}

void TCheckBox::Init()
{
    setAttribute(Qt::WA_Hover);
    // Qt reports a change made by a handler during the user's click through toggled only (its
    // stateChanged then stays one change behind), so Click follows the last state it reported.
    FClickState = checkState();
    const auto report = [this] {
        if (checkState() != FClickState) {
            FClickState = checkState();
            emit Click();
        }
    };
    connect(this, &QAbstractButton::toggled, this, report);
    connect(this, &QCheckBox::stateChanged, this, report);
}

void TCheckBox::SetCustomerStyle(quint8 v)
{
    if (FCustomerStyle != v) {
        FCustomerStyle = v;
        updateGeometry();
        update();
    }
}

void TCheckBox::SetCaption(const QString& s) { SetCaptionText(s); }

QSize TCheckBox::sizeHint() const { return CustomPainted() ? OwnSizeHint() : QCheckBox::sizeHint(); }

void TCheckBox::paintEvent(QPaintEvent* e)
{
    if (!CustomPainted()) {
        QCheckBox::paintEvent(e);
        return;
    }
    FitOwnPainting(false);
    QPainter p(this);
    PaintCustom(p);
}

void TCheckBox::PaintCustom(QPainter& p) { PaintMark(p, FCustomerStyle == 1, false); }

void TCheckBox::changeEvent(QEvent* e)
{
    QCheckBox::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange)
        update();
}

void TCheckBox::resizeEvent(QResizeEvent* e)
{
    QCheckBox::resizeEvent(e);
    FitOwnPainting(true);
}

void TCheckBox::showEvent(QShowEvent* e)
{
    QCheckBox::showEvent(e);
    FitOwnPainting(false);
}

bool TCheckBox::hitButton(const QPoint& pos) const
{
    return CustomPainted() ? rect().contains(pos) : QCheckBox::hitButton(pos);
}
