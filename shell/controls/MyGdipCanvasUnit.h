#pragma once
// Anti-aliased drawing bound to one control, the shared helpers of the owner-drawn controls and the
// item painter of number combo boxes.
#include "device/text/Colors.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QStyle>
#include <QStyledItemDelegate>

class QComboBox;
class QPainter;
class QWidget;

// Colour with full opacity (system colours are fixed values, see device/text/Colors.h).
QColor ColorToGpColor(TColor c);

// A rectangle given by its edges, as the drawing operations take it (right and bottom exclusive).
inline QRectF EdgeRect(qreal left, qreal top, qreal right, qreal bottom)
{
    return QRectF(left, top, right - left, bottom - top);
}

// Canvas bound to one control: pen and brush state plus anti-aliased shapes on the painter of the
// current paint.
class TGpCanvas {
public:
    explicit TGpCanvas(QWidget* control) : FControl(control) {}

    QWidget* Control() const { return FControl; }
    // Binds the painter of the paint in progress; nullptr unbinds.
    void Bind(QPainter* painter) { FPainter = painter; }
    QPainter* Painter() const { return FPainter; }

    TColor PenColor = clBlack;
    qreal PenWidth = 1;
    TColor BrushColor = clWhite;

    // The ellipse inscribed in r, or the rectangle r; filled with the brush colour first when
    // isBrush is set; outlined with the pen.
    void DrawCircle(const QRectF& r, bool isBrush);
    void DrawRectangle(const QRectF& r, bool isBrush);

private:
    void DrawShape(const QRectF& r, bool isBrush, bool ellipse);
    QWidget* FControl;
    QPainter* FPainter = nullptr;
};

// Loads the pictures of resources/shell.qrc once (the library is static).
void EnsureShellResources();
// A picture of resources/shell.qrc (":/shell/NAME.svg") rendered at the given size.
QPixmap ShellPicture(const QString& path, QSize size);

// The colour a control shows as background: its own, or its parent's when it takes the parent's.
QColor ParentBackground(const QWidget* w);

// Width of one character in a font (the running advance of character-by-character drawing).
int CharWidth(const QFontMetrics& fm, QChar c);

// The keyboard-focus mark of every control: a dotted rectangle one pixel wide in `color`, its
// outer edge on r (r's right and bottom inclusive).
void DrawFocusMark(QPainter& painter, const QRect& r, const QColor& color);
// The focus mark of a combo box whose rectangle is r: round its edit part and arrow.
void DrawComboFocusMark(QPainter& painter, const QRect& r, const QColor& color);

// How one item of a number combo box is drawn.
struct TNumberItemStyle {
    TColor background = clWhite;
    TColor text = clNavy;     // characters other than digits and signs
    bool enabled = true;      // disabled: the whole text plain, in gray
    bool highlighted = false; // selected in the list: every character in the text colour
    bool stopChannel = false; // digits black, the item struck through by two maroon lines
};

// Item painter of number combo boxes: each character 5 pixels in and one pixel apart, digits red
// and bold, "+" and "-" purple and bold (both one pixel further right), others in the text colour.
// The text sits 1 pixel below the top, or centred in a taller rectangle.
void Common_ComboBoxDrawItem(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                             const TNumberItemStyle& style);
// The width the item painter needs for a text, the 5 pixels in included.
int NumberItemWidth(const QFont& font, const QString& text);

// The same for item `index` of a combo box (whose colour becomes white). state:
// QStyle::State_Selected, QStyle::State_Enabled; inEdit: the item is the edit part's.
void Common_ComboBoxDrawItem(QComboBox* control, int index, const QRect& rect, QStyle::State state,
                             QPainter& painter, bool inEdit = false);

// Routes a combo box's list and edit-part drawing to Common_ComboBoxDrawItem. The dynamic property
// "ItemHeight" (set by the form resizer) is the smallest height of a list item.
void UseNumberComboDrawing(QComboBox* combo);

class TNumberComboDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TNumberComboDelegate(QComboBox* combo);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QComboBox* FCombo;
};
