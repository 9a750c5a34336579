/*
 * Keeps one process-wide progress window: ShowGauge creates it on demand and shows it, SetGauge
 * feeds it percentages, and CloseGauge or FreeGauge ends it. SetProgress stores every value at
 * once but paints the bar at most every RepaintIntervalMs, and a single-shot timer paints the
 * latest value when updates come faster. The stored progress, not the painted one, decides the
 * close rules, so a user closing the window either cancels the transfer or is refused. Because
 * GaugeFrm is a QPointer, deleting the window sets it to null.
 */
#include "device/windows/GaugeUnit1.h"

#include "device/link/ApiUSB.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TGaugeFrm> GaugeFrm;
int GaugePercent = 0;

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect frame = rect();
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    const int span = maximum() - minimum();
    // The product is taken in 64 bits; with range 0 to 100 and value 37 this gives 37, and an
    // empty range gives 0.
    const int percent = span > 0 ? int(100LL * (value() - minimum()) / span) : 0;
    // For example, an inner width of 261 at 50 % gives 261 * 50 / 100 = 130 pixels of fill.
    const int fillWidth = inner.width() * percent / 100;
    const QRect fill(inner.left(), inner.top(), fillWidth, inner.height());
    const QRect rest(inner.left() + fillWidth, inner.top(), inner.width() - fillWidth, inner.height());
    const QColor bar = palette().color(QPalette::Highlight);
    const QColor back = palette().color(QPalette::Base);
    p.fillRect(fill, bar);
    p.fillRect(rest, back);
    const QString label = text();
    p.setFont(font());
    // Each pass is clipped to one part, so a character cut by the edge of the fill is split
    // between the two colours.
    p.setClipRect(fill);
    p.setPen(back);
    p.drawText(inner, Qt::AlignCenter, label);
    p.setClipRect(rest);
    p.setPen(bar);
    p.drawText(inner, Qt::AlignCenter, label);
}

TGaugeFrm::TGaugeFrm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("GaugeFrm");
    setWindowTitle("Zorla Tools Reading...");
    setFixedSize(263, 57);

    Gauge1 = new TGauge(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setTextVisible(true);
    Gauge1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font("MS Sans Serif");
    font.setPixelSize(24);
    font.setBold(true);
    Gauge1->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Gauge1);
    GaugeClose = false;

    FRepaintTimer = new QTimer(this);
    FRepaintTimer->setSingleShot(true);
    connect(FRepaintTimer, &QTimer::timeout, this, &TGaugeFrm::PaintProgress);
}

void TGaugeFrm::SetProgress(int percent)
{
    FProgress = percent;
    // FProgress is already stored above, so the close rules see the value even when nothing is
    // repainted.
    if (Gauge1->value() == percent)
        return;
    // For example, with the last paint 15 ms ago and an interval of 40, the timer starts for 25
    // ms; values arriving in that time only update FProgress, and the timer then paints the latest
    // one.
    if (!FLastPaint.isValid() || FLastPaint.elapsed() >= RepaintIntervalMs)
        PaintProgress();
    else if (!FRepaintTimer->isActive())
        FRepaintTimer->start(RepaintIntervalMs - int(FLastPaint.elapsed()));
}

void TGaugeFrm::PaintProgress()
{
    // Stopping a pending timer on a direct paint keeps it from painting the same value again.
    FRepaintTimer->stop();
    FLastPaint.start();
    Gauge1->setValue(FProgress);
}

void TGaugeFrm::ToShow(const QString& aCaption, TColor GaugeColor)
{
    setWindowTitle(aCaption);
    QPalette pal = Gauge1->palette();
    pal.setColor(QPalette::Highlight, ToQColor(GaugeColor));
    Gauge1->setPalette(pal);
    // Only a hidden window is centred, so one already showing stays where the user moved it.
    if (!isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    // Showing paints the whole window: the bar's next paint waits its interval from here.
    FLastPaint.start();
}

void TGaugeFrm::closeEvent(QCloseEvent* event)
{
    if (!GaugeClose) {
        const int percent = FProgress;
        // For example, closing at 50 % sets TransferCancel and closes; at 85 % the event is
        // ignored and the window stays.
        if (percent >= 1 && percent <= 70)
            TransferCancel = 1;
        else if (percent >= 71 && percent <= 97) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void ShowGauge(const QString& caption, TColor color)
{
    // The parent is chosen only when the window is created; later calls reuse the same window.
    if (!GaugeFrm)
        GaugeFrm = new TGaugeFrm(QApplication::activeModalWidget());
    GaugeFrm->ToShow(caption, color);
}

void SetGauge(int percent)
{
    if (GaugeFrm)
        GaugeFrm->SetProgress(percent);
}

void FreeGauge()
{
    TGaugeFrm* frm = GaugeFrm.data();
    GaugeFrm = nullptr;
    delete frm;
}

void CloseGauge()
{
    if (GaugeFrm) {
        // The close rules run even when the window was already hidden by the user.
        QCloseEvent ev;
        // The event is delivered at once; even when the rules ignore it, FreeGauge below deletes
        // the window anyway.
        QApplication::sendEvent(GaugeFrm.data(), &ev);
    }
    FreeGauge();
}

int CellPercent(int index, int count)
{
    // A count of 0 or below also gives 100, so the division below never has a zero divisor.
    if (count <= 1)
        return 100;
    // For example, index 2 of 5 cells gives 200 / 4 = 50; the 64-bit product keeps a large index
    // from overflowing.
    return int(100LL * index / (count - 1));
}

void ResetGaugeState()
{
    FreeGauge();
    GaugePercent = 0;
}
