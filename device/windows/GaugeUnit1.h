#pragma once
// The progress window shown while the program talks to the board. Closing it early (at 1 to 70 %)
// is how the user cancels a transfer.
#include "device/text/Colors.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QProgressBar>

class QTimer;

// The bar of the window: a flat fill from the left with the percentage centred, drawn in the
// background colour over the fill and in the bar colour beside it.
class TGauge : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TGaugeFrm : public QWidget {
    Q_OBJECT
public:
    // Parented to `parent` (the active modal window) only so it stays clickable over it.
    explicit TGaugeFrm(QWidget* parent = nullptr);

    // Sets the caption and the bar colour and shows the window (not modal), centred on the screen.
    void ToShow(const QString& aCaption, TColor GaugeColor);

    // The progress (0 to 100) the close rules look at. The bar shows it at most every
    // RepaintIntervalMs (painting the bar costs far more than a cell exchange), and at once when
    // it has not been painted for that long; showing the window counts as a paint.
    int Progress() const { return FProgress; }
    void SetProgress(int percent);
    static inline int RepaintIntervalMs = 40;

    TGauge* Gauge1 = nullptr;
    // While false, the close rules apply.
    bool GaugeClose = false;

protected:
    // The close rules: progress 1 to 70 sets TransferCancel and closes; 71 to 97 refuses;
    // 0 and 98 and above close without touching TransferCancel.
    void closeEvent(QCloseEvent* event) override;

private:
    void PaintProgress();

    int FProgress = 0;
    QElapsedTimer FLastPaint;
    QTimer* FRepaintTimer = nullptr;
};

// The process-wide progress window; null while none exists (and never dangling).
extern QPointer<TGaugeFrm> GaugeFrm;
// The percentage an editor's own read loop computes for its bar; 100 only after a complete read.
extern int GaugePercent;

// Creates GaugeFrm when there is none (parented to the active modal window), then ToShow.
void ShowGauge(const QString& caption, TColor color);
// Sets the window's progress (0 to 100) when GaugeFrm exists.
void SetGauge(int percent);
// Asks GaugeFrm to close (the close rules run), then frees it and sets it to null.
void CloseGauge();
// Frees GaugeFrm without asking it to close (the editors' read loops end this way).
void FreeGauge();

// Progress of cell `index` in a list of `count` cells: 100 * index / (count - 1), exact;
// 100 for a list of one cell.
int CellPercent(int index, int count);

// For tests: frees any window and sets GaugePercent to 0.
void ResetGaugeState();
