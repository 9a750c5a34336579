#pragma once
// The program's group box: the system's group box, or (IsDrawPaint) its own painting with frame,
// caption label and gradient background.
#include "device/text/Colors.h"

#include <QGroupBox>
#include <functional>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    TGroupBox(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& s);
    // Own background colour (filled); setting it stops taking the parent's colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);

    bool IsDrawPaint() const { return FIsDrawPaint; }
    void SetIsDrawPaint(bool v);
    bool NoFrameLine() const { return FNoFrameLine; }
    void SetNoFrameLine(bool v);
    TColor FrameLineColor() const { return FFrameLineColor; }
    void SetFrameLineColor(TColor v);
    TColor CaptionColor() const { return FCaptionColor; }
    void SetCaptionColor(TColor v);
    // A copy of the box's font with bold added, until set; it follows the box's font size (so the
    // form resizer scales it with the box).
    QFont CaptionFont() const;
    // How far down the caption's ink reaches, in the box's own painting or in the style's.
    int CaptionBottom() const;
    void SetCaptionFont(const QFont& f);
    bool UseCaptiontFrame() const { return FUseCaptiontFrame; }
    void SetUseCaptiontFrame(bool v);
    TColor CaptionFrameLineColor() const { return FCaptionFrameLineColor; }
    void SetCaptionFrameLineColor(TColor v);
    TColor CaptionFrameColor() const { return FCaptionFrameColor; }
    void SetCaptionFrameColor(TColor v);
    bool UseGradients() const { return FUseGradients; }
    void SetUseGradients(bool v);
    TColor GradientsColor() const { return FGradientsColor; }
    void SetGradientsColor(TColor v);
    int GradientsLevel() const { return FGradientsLevel; }
    void SetGradientsLevel(int v);

    // Called after the custom painting, with the painter of the box.
    std::function<void(TGroupBox*, QPainter&)> OnPaint;

    // The box's colour as painted: its own, or its parent's while it takes the parent's.
    QColor BoxColor() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void PaintSystemLook();
    // The font the box's own painting writes its caption in.
    QFont CaptionPaintFont() const;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Init();
    template <typename T> void Store(T& field, const T& v)
    {
        if (field != v) {
            field = v;
            update();
        }
    }
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    bool FIsDrawPaint = false;
    bool FNoFrameLine = false;
    TColor FFrameLineColor = clWhite;
    TColor FCaptionColor = clWindowText;
    bool FCaptionFontSet = false;
    QFont FCaptionFont;
    qreal FCaptionFontBase = 0;  // the box's font size when the caption font was set
    bool FUseCaptiontFrame = false;
    TColor FCaptionFrameLineColor = clBlack;
    TColor FCaptionFrameColor = clWhite;
    bool FUseGradients = false;
    TColor FGradientsColor = clWhite;
    int FGradientsLevel = 200;
};

// Vertical gradient over the rectangle: steps + 1 bands from start to end colour (steps 0 counts
// as 1); band height = bottom div steps + 1, each band one row taller so that they overlap.
void GroupBoxGradient(QPainter& p, const QRect& client, TColor start, TColor end, int steps);
