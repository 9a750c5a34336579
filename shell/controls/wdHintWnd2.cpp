/*
 * Replaces Qt's tool tips with a frameless window that never takes focus and shows a pixmap of the
 * hint text. An application-wide event filter catches each ToolTip event and passes the widget's
 * toolTip() to ActivateHint. ActivateHint measures the lines with MeasureHint, renders them into
 * FHintBmp with RenderHint, keeps the window on the desktop with PlaceRect and shows it.
 * paintEvent only copies that pixmap. A single-shot timer, or a leave, hide, click, key, wheel or
 * deactivation event, hides it again, and a proxy style sets the pause before Qt sends the ToolTip
 * event.
 */
#include "shell/controls/wdHintWnd2.h"

#include "device/text/DesignFont.h"
#include "device/text/Format.h"
#include "shell/controls/MyGdipCanvasUnit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>

// Shared by every hint window: InstallHintWindow overwrites it and RenderHint reads it on each
// rendering, so a change shows from the next hint on.
TColor TwdHintWnd::HintColor = 0x663300;

// The hint shows without taking focus from the window under the mouse, and clicks pass through it
// to what lies beneath.
TwdHintWnd::TwdHintWnd(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("TwdHintWnd");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// FHintFontName comes first and any copy of it among the design families is removed, so Qt falls
// back through those families only for glyphs the named font lacks.
QFont TwdHintWnd::HintFont(int size, bool bold) const
{
    QFont f;
    QStringList families = DesignFontFamilies();
    families.removeAll(FHintFontName);
    families.prepend(FHintFontName);
    f.setFamilies(families);
    f.setPointSize(size);
    f.setBold(bold);
    return f;
}

// Example: "a\n\rb\n" becomes "a\r\nb\n", splits into "a", "b" and "", and the empty last entry is
// dropped, leaving two lines. Without the swap, LF CR would split as two breaks with an empty line
// between them.
QStringList TwdHintWnd::HintLines(const QString& hint)
{
    QString s = hint;
    s.replace(QLatin1String("\n\r"), QLatin1String("\r\n"));
    QStringList lines = s.split(QRegularExpression("\r\n|\r|\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // a closing line break starts no line
    return lines;
}

namespace {
bool IsSign(QChar c) { return c == u'+' || c == u'-'; }
} // namespace

// Width is the widest non-blank line's sum of per-character advances, plus 25 for margins and
// frame. Height is one bold line height for each line, blank ones included, plus two more: a bold
// height of 16 with three lines gives 16 × 5 = 80 px.
QSize TwdHintWnd::MeasureHint(const QString& hint) const
{
    const QFontMetrics bold(HintFont(FHintFontSize, true));
    const QFontMetrics big(HintFont(FHintFontSize + 1, true));
    const int t = bold.height();
    const QStringList lines = HintLines(hint);
    int widest = 0;
    for (const QString& line : lines) {
        if (Trim(line).isEmpty())
            continue;
        int sum = 0;
        for (QChar c : line) {
            if (c == u' ')
                sum += bold.horizontalAdvance(u'=') + 1;
            else if (IsSign(c) || c == u':')
                sum += big.horizontalAdvance(c) + 2;
            else if (IsAsciiDigit(c))
                sum += big.horizontalAdvance(c) + 1;
            else
                sum += bold.horizontalAdvance(c) + 1;
        }
        widest = qMax(widest, sum);
    }
    return QSize(widest + 25, t * (int(lines.size()) + 2));
}

// Paints every pixel of an opaque image sized by MeasureHint: first the background, then the
// frame, then the text one character at a time, each in its own font and colour.
void TwdHintWnd::RenderHint(const QString& hint)
{
    const QSize size = MeasureHint(hint);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), ColorToGpColor(0xBFF8EE));
    QPen frame(ColorToGpColor(clTeal));
    frame.setWidth(2);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    // The frame's path runs from (1, 1) to (W - 1, H - 1); the 2 px pen covers the outer two
    // rows and columns on every side.
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));

    const QColor hintColor = ColorToGpColor(HintColor);
    QFont font = HintFont(FHintFontSize, false);
    // The first line's top sits 4 px down, inside the 2 px frame.
    int y = 4;
    bool first = true;
    for (const QString& line : HintLines(hint)) {
        if (!first)
            y += QFontMetrics(font).height() + 2;  // measured in the font the previous line left
        first = false;
        if (Trim(line).isEmpty())
            continue;
        int x = 2 + 5;
        for (QChar c : line) {
            // The font is reset for every character, so a bold or enlarged digit never carries
            // over to the next one.
            font = HintFont(FHintFontSize, false);
            QColor color = hintColor;
            int dx = 0, extra = 1;
            // A space draws nothing and advances by the width of "=" plus 1.
            if (c == u' ') {
                const int w = QFontMetrics(font).horizontalAdvance(u'=') + 1;
                x += w;
                continue;
            }
            // Digits and signs are one point larger, bold and red, shifted 1 px right. Signs leave
            // 2 px after them and digits 1 px.
            if (IsSign(c) || IsAsciiDigit(c)) {
                font = HintFont(FHintFontSize + 1, true);
                color = ToQColor(clRed);
                dx = 1;
                extra = IsSign(c) ? 2 : 1;
            } else if (c == u':') {
                font.setBold(true);
                extra = 2;
            }
            const QFontMetrics fm(font);
            p.setFont(font);
            p.setPen(color);
            // The baseline at y + 1 + ascent puts each glyph's top 1 px below the line's top.
            p.drawText(QPoint(x + dx, y + 1 + fm.ascent()), QString(c));
            x += fm.horizontalAdvance(c) + extra;
        }
    }
    p.end();
    FHintBmp = QPixmap::fromImage(img);
}

// Moves the rectangle without resizing it: first onto the desktop's left and top, then back so
// that it fits within the desktop's width and height. Example on a 1920 × 1080 desktop at the
// origin: a 200 × 100 hint at (1900, 1000) ends at (1720, 980).
QRect TwdHintWnd::PlaceRect(const QPoint& topLeft, const QSize& size, const QRect& desktop)
{
    QRect r(topLeft, size);
    if (r.left() < desktop.left())
        r.moveLeft(desktop.left());
    if (r.top() < desktop.top())
        r.moveTop(desktop.top());
    if (r.left() + r.width() > desktop.width())
        r.moveLeft(desktop.width() - r.width());
    if (r.top() + r.height() > desktop.height())
        r.moveTop(desktop.height() - r.height());
    return r;
}

// Only the proposed top-left is used; the size comes from the rendered pixmap.
void TwdHintWnd::ActivateHint(const QRect& rect, const QString& hint)
{
    RenderHint(hint);
    QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen, a 32768-pixel square bounds the hint.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    setGeometry(PlaceRect(rect.topLeft(), FHintBmp.size(), desktop));
    show();
    raise();
    update();
}

void TwdHintWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, FHintBmp);
}

namespace {
class THintStyle : public QProxyStyle {
public:
    // Wraps the style in use (which it then owns), so that what that style adds stays.
    THintStyle(int pause) : QProxyStyle(QApplication::style()), FPause(pause) {}
    // Answers only the tool-tip wake-up delay, which is how long the mouse must rest before Qt
    // sends a ToolTip event. Every other hint goes to the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return FPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int FPause;
};

// Shows widgets' tool tips in the hint window and hides it on leave, click, key or time-out.
class THintFilter : public QObject {
public:
    // The hint window has no parent; the filter owns it and deletes it. The single-shot timer
    // hides the hint hidePause ms after it shows, and each new hint restarts the timer.
    THintFilter(int hidePause) : FHint(new TwdHintWnd)
    {
        FHide.setSingleShot(true);
        FHide.setInterval(hidePause);
        QObject::connect(&FHide, &QTimer::timeout, FHint, &QWidget::hide);
    }
    ~THintFilter() override { delete FHint; }
    TwdHintWnd* Hint() const { return FHint; }

    // Sees every object's events application-wide. Only a handled ToolTip event returns true, so
    // Qt shows no tip of its own; all other events pass on.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip: {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->toolTip().isEmpty())
                break;
            auto* he = static_cast<QHelpEvent*>(e);
            // Remembers the owner, so that only that widget's Leave or Hide closes the hint.
            FOwner = w;
            // The hint starts 20 px below the cursor; ActivateHint ignores the 1 × 1 size.
            FHint->ActivateHint(QRect(he->globalPos() + QPoint(0, 20), QSize(1, 1)), w->toolTip());
            FHide.start();
            return true;
        }
        case QEvent::Leave:
        case QEvent::Hide:
            if (o == FOwner)
                Close();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        // Any press, key, wheel or deactivation closes a visible hint, whatever object gets it.
        case QEvent::WindowDeactivate:
            if (FHint->isVisible())
                Close();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Close()
    {
        FHide.stop();
        FHint->hide();
        FOwner = nullptr;
    }
    TwdHintWnd* FHint;
    // QPointer reads null once the owner is destroyed, so a dead owner never matches o.
    QPointer<QWidget> FOwner;
    QTimer FHide;
};

// Created by InstallHintWindow and deleted by RemoveHintWindow, which also deletes the hint
// window.
THintFilter* gHintFilter = nullptr;
} // namespace

// An earlier filter is removed first, so repeated installs leave one filter. The style is replaced
// only when its delay differs, and QApplication::setStyle takes ownership of the new one.
void InstallHintWindow(int pauseMs, int hidePauseMs, TColor color)
{
    RemoveHintWindow();
    TwdHintWnd::HintColor = color;
    gHintFilter = new THintFilter(hidePauseMs);
    qApp->installEventFilter(gHintFilter);
    if (QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != pauseMs)
        QApplication::setStyle(new THintStyle(pauseMs));
}

TwdHintWnd* ApplicationHintWindow() { return gHintFilter ? gHintFilter->Hint() : nullptr; }

void RemoveHintWindow()
{
    if (gHintFilter) {
        qApp->removeEventFilter(gHintFilter);
        delete gHintFilter;
        gHintFilter = nullptr;
    }
}
