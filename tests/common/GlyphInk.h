#pragma once
// Whether the texts a window draws show their glyphs whole: each control is painted into a device
// that records every text it draws (the font, the baseline and the clip in force), and the ink of
// each glyph, by the font's metrics, must lie inside the part of the control that is on view, clear
// of the controls in front of it.
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

#include <cmath>
#include <memory>
#include <vector>

struct DrawnText {
    QString text;
    QFont font;
    QPointF baseline; // in the control's coordinates
    QRectF clip;      // the painter's clip at the time, or empty for none
};

// A paint device of a control's size whose engine records the texts drawn on it and nothing else.
class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(const QWidget* w) : m_widget(w), m_engine(std::make_unique<Engine>(this)) {}
    ~TextRecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return m_engine.get(); }
    std::vector<DrawnText> texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_widget->width();
        case PdmHeight: return m_widget->height();
        case PdmWidthMM: return m_widget->widthMM();
        case PdmHeightMM: return m_widget->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_widget->logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        default: return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecordingDevice* d) : QPaintEngine(AllFeatures), m_device(d) {}
        bool begin(QPaintDevice*) override
        {
            m_transform = QTransform();
            m_clip = QRectF();
            return true;
        }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& s) override
        {
            const QPaintEngine::DirtyFlags f = s.state();
            if (f & DirtyTransform)
                m_transform = s.transform();
            if (f & DirtyClipEnabled && !s.isClipEnabled())
                m_clip = QRectF();
            if (f & (DirtyClipRegion | DirtyClipPath)) {
                const QRectF r = m_transform.mapRect((f & DirtyClipPath) ? s.clipPath().boundingRect()
                                                                         : QRectF(s.clipRegion().boundingRect()));
                if (s.clipOperation() == Qt::NoClip)
                    m_clip = QRectF();
                else if (s.clipOperation() == Qt::IntersectClip && !m_clip.isEmpty())
                    m_clip = m_clip.intersected(r);
                else
                    m_clip = r;
            }
        }
        void drawTextItem(const QPointF& p, const QTextItem& ti) override
        {
            m_device->texts.push_back({ti.text(), ti.font(), m_transform.map(p), m_clip});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}

    private:
        TextRecordingDevice* m_device;
        QTransform m_transform;
        QRectF m_clip;
    };

    const QWidget* m_widget;
    std::unique_ptr<Engine> m_engine;
};

// The texts `w` itself draws (not its children), in its coordinates.
inline std::vector<DrawnText> DrawnTexts(QWidget* w)
{
    TextRecordingDevice device(w);
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.texts;
}

// The part of `w` that its parents leave on view, in its coordinates, up to its window or to the
// viewport of the scroll area it is in: what lies outside a viewport is scrolled out of view, not
// cut (a viewport's own texts are bound only by the clip they are drawn in).
inline QRect OnViewRect(const QWidget* w)
{
    if (w->objectName() == QLatin1String("qt_scrollarea_viewport"))
        return QRect(-100000, -100000, 200000, 200000);
    QRect r = w->rect();
    QPoint offset(0, 0);
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        if (p->parentWidget()->objectName() == QLatin1String("qt_scrollarea_viewport"))
            break;
        offset += p->pos();
        r &= p->parentWidget()->rect().translated(-offset);
    }
    return r;
}

// The glyphs of `w`'s texts whose ink runs outside the part of `w` on view, or outside the clip
// the control draws it in, as "name \"text\": 'c' cut n px at the top" (or bottom), and those that
// a control in front of it covers, as "name \"text\": 'c' under other".
inline QStringList GlyphInkProblems(QWidget* w)
{
    QStringList out;
    const QRect room = OnViewRect(w);
    for (const DrawnText& d : DrawnTexts(w)) {
        QRectF visible = QRectF(room);
        if (!d.clip.isEmpty())
            visible &= d.clip;
        const QFontMetricsF fm(d.font, w);
        qreal x = d.baseline.x();
        for (const QChar c : d.text) {
            const QRectF ink = fm.boundingRect(c).translated(x, d.baseline.y());
            x += fm.horizontalAdvance(c);
            if (ink.isEmpty() || c.isSpace())
                continue;
            // The pixel rows and columns the ink touches.
            const int top = int(std::floor(ink.top() + 0.01)), bottom = int(std::ceil(ink.bottom() - 0.01));
            const struct {
                int lost;
                const char* side;
            } sides[] = {{int(std::ceil(visible.top())) - top, "top"},
                         {bottom - int(std::floor(visible.bottom())), "bottom"}};
            bool cut = false;
            for (const auto& s : sides)
                if (s.lost > 0) {
                    out << QStringLiteral("%1 \"%2\": '%3' cut %4 px at the %5")
                               .arg(w->objectName(), d.text, QString(c))
                               .arg(s.lost)
                               .arg(QLatin1String(s.side));
                    cut = true;
                    break;
                }
            // A control in front of the text hides what it covers: a child, or a sibling stacked
            // above the control.
            const QRect rows(int(std::floor(ink.left() + 0.01)), top, int(std::ceil(ink.width())), bottom - top);
            const QRect shown = rows & visible.toAlignedRect();
            const QWidget* front = nullptr;
            for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!front && child->isVisibleTo(w) && child->geometry().intersects(shown))
                    front = child;
            if (const QWidget* parent = w->isWindow() ? nullptr : w->parentWidget()) {
                const QObjectList& stack = parent->children();
                for (qsizetype i = stack.indexOf(w) + 1; !front && i > 0 && i < stack.size(); ++i) {
                    const auto* sibling = qobject_cast<const QWidget*>(stack[i]);
                    if (sibling && !sibling->isWindow() && sibling->isVisibleTo(parent) &&
                        sibling->geometry().intersects(shown.translated(w->pos())))
                        front = sibling;
                }
            }
            if (!cut && front)
                out << QStringLiteral("%1 \"%2\": '%3' under %4")
                           .arg(w->objectName(), d.text, QString(c), front->objectName());
        }
    }
    return out;
}

// GlyphInkProblems of every control shown in `window`, the window's own texts included.
inline QStringList WindowGlyphInkProblems(QWidget* window)
{
    QStringList out;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all)
        if (w == window || w->isVisibleTo(window))
            out << GlyphInkProblems(w);
    return out;
}
