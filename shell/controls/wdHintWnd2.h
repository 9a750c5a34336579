#pragma once
// The application's hint (tool tip) window: a pale framed box in which digits, "+" and "-" stand out
// in red, one point larger and bold, and colons in bold.
//
// InstallHintWindow() makes it show every widget's toolTip() in place of Qt's own tip, after the
// given pause and for the given time.
#include "device/text/Colors.h"

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class TwdHintWnd : public QWidget {
    Q_OBJECT
public:
    explicit TwdHintWnd(QWidget* parent = nullptr);

    QString FontName() const { return FHintFontName; }
    void SetFontName(const QString& s) { FHintFontName = s; }
    int FontSize() const { return FHintFontSize; }
    void SetFontSize(int v) { FHintFontSize = v; }

    // Sizes, renders, places and shows the hint at the proposed rectangle's top-left corner.
    void ActivateHint(const QRect& rect, const QString& hint);
    // Size of the rendered hint (W x H).
    QSize MeasureHint(const QString& hint) const;
    // Renders the hint into FHintBmp.
    void RenderHint(const QString& hint);
    const QPixmap& HintBmp() const { return FHintBmp; }

    // Window rectangle for a proposed position, kept on the desktop.
    static QRect PlaceRect(const QPoint& topLeft, const QSize& size, const QRect& desktop);
    // The hint's lines: every LF CR pair turned into CR LF, then split.
    static QStringList HintLines(const QString& hint);

    // The screen's hint font colour (0x663300 as the program sets it).
    static TColor HintColor;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont HintFont(int size, bool bold) const;
    QPixmap FHintBmp;
    QString FHintFontName = "Tahoma";
    int FHintFontSize = 12;
};

// Makes TwdHintWnd the application's hint window: pauseMs before a hint shows, hidePauseMs until
// it hides, text colour color.
void InstallHintWindow(int pauseMs = 500, int hidePauseMs = 120000, TColor color = 0x663300);
// The application's hint window (nullptr before InstallHintWindow or after RemoveHintWindow).
TwdHintWnd* ApplicationHintWindow();
void RemoveHintWindow();
