#pragma once
// The program's check box: the system's check box with its own painting (classic style with
// check-mark pictures, or a boxed style with anti-aliased square or circular marks) and colour and
// frame properties. A change of its state, made by the user or by code, emits Click() once.
#include "device/text/Colors.h"
#include "shell/controls/MyGdipCanvasUnit.h"

#include <QCheckBox>

class QAbstractButton;

// What the check box and the radio button share: colour and frame properties, caption layout and
// the mark painting.
class TMarkButtonBase {
public:
    explicit TMarkButtonBase(QAbstractButton* self);
    virtual ~TMarkButtonBase() = default;

    bool IsCircular() const { return FIsCircular; }
    void SetIsCircular(bool v);
    TColor BoxLine_ON_Color() const { return FBoxLine_ON_Color; }
    void SetBoxLine_ON_Color(TColor v);
    TColor BoxLine_OFF_Color() const { return FBoxLine_OFF_Color; }
    void SetBoxLine_OFF_Color(TColor v);
    TColor Box_ON_Color() const { return FBox_ON_Color; }
    void SetBox_ON_Color(TColor v);
    TColor Box_OFF_Color() const { return FBox_OFF_Color; }
    void SetBox_OFF_Color(TColor v);

    // Own background colour; setting it stops taking the parent's colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    // Caption colour; setting it stops taking the parent's font colour (black).
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    // The control keeps the height it is given instead of growing for its caption: a word-wrapped
    // caption takes the lines that fit, the last one cut short with an ellipsis when text is left.
    bool KeepHeight() const { return FKeepHeight; }
    void SetKeepHeight(bool v);

    TGpCanvas FCanvas;

    // Caption laid out character by character into a strip as wide as the control less the mark
    // band: the text shown (a word-wrapped caption cuts a word longer than a line short with an
    // ellipsis, and one that keeps its height its last line), the position of each of its characters (top-left corners of their lines), the
    // baseline's distance from a line's top, and the strip's height.
    struct CaptionLayout {
        QList<QPoint> pos;
        QString text;
        QFont font;
        int ascent = 0;
        int height = 0;
    };
    CaptionLayout LayoutCaption(bool boxed) const;
    // The height the control needs (at least 20, more for a taller caption).
    int RequiredHeight(bool boxed) const;

protected:
    // How the control paints: its own painting (custom) in the boxed or the classic style, or the
    // system's look.
    struct TMarkStyle {
        bool custom;
        bool boxed;
        bool classic;
    };
    virtual TMarkStyle MarkStyle() const = 0;
    // Paints background, mark and caption; radio: the radio button's variant of the boxed style.
    void PaintMark(QPainter& p, bool boxed, bool radio);
    // Grows the control to its minimum size; returns true when it changed.
    bool EnsureMinSize(bool boxed, bool classic);
    // In its own painting: grows the control to its minimum size (only while visible: `shownOnly`).
    void FitOwnPainting(bool shownOnly);
    // A new caption, the control grown for it while shown in its own painting.
    void SetCaptionText(const QString& s);
    // The size of the own painting: the mark band and the caption's characters.
    QSize OwnSizeHint() const;
    void Changed();

    QAbstractButton* FSelf;
    bool FIsCircular = false;
    TColor FBoxLine_ON_Color = clBlack;
    TColor FBoxLine_OFF_Color = clGray;
    TColor FBox_ON_Color = clRed;
    TColor FBox_OFF_Color = clBlack;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TColor FFontColor = clBlack;
    bool FFontColorSet = false;
    bool FWordWrap = false;
    bool FKeepHeight = false;
};

class TCheckBox : public QCheckBox, public TMarkButtonBase {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
    TCheckBox(const QString& caption, QWidget* parent = nullptr);

    // 0 classic style, 1 boxed style, anything else the system's look.
    quint8 CustomerStyle() const { return FCustomerStyle; }
    void SetCustomerStyle(quint8 v);

    bool Checked() const { return isChecked(); }
    // Emits Click() when the state changes, as a user's click does.
    void SetChecked(bool v) { setChecked(v); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& s);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The click handler's signal: every change of the state, by the user or by code.
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
    virtual void PaintCustom(QPainter& p);
    bool CustomPainted() const { return FCustomerStyle <= 1; }
    TMarkStyle MarkStyle() const override { return {CustomPainted(), FCustomerStyle == 1, FCustomerStyle == 0}; }

private:
    void Init();
    quint8 FCustomerStyle = 0;
    Qt::CheckState FClickState = Qt::Unchecked; // the state the last Click() reported
};
