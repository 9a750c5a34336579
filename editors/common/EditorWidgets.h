#pragma once
// Small widgets every model editor uses: the three-panel status bar, the number combo box (its items
// drawn by Common_ComboBoxDrawItem, stop channels struck through), the hours/minutes/seconds spin
// edits of a custom shutdown time, the record area's grid.
#include "device/text/Colors.h"
#include "shell/controls/MyGdipCanvasUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
struct TShutdownTimes;
class TGroupBox;

// w with its objectName set (the control names of the forms); for building controls in place.
template <class W> W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}
template <class W> W* Named(W* w, const char* name) { return Named(w, QString::fromLatin1(name)); }

// A control withdrawn: disabled and hidden, then `box` (where given) unchecked.
void Withdraw(QWidget* w, QAbstractButton* box = nullptr);
void Withdraw(QAbstractButton* box);

// Status bar of three panels; panel 0 starts with "- Device not connected".
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    int PanelCount() const { return int(m_panels.size()); }
    QString PanelText(int i) const;
    void SetPanelText(int i, const QString& text);
    // Each panel gets a third of the width, or more when its text needs it and the others have
    // room to spare; refitted when a text changes.
    void FitPanels();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::array<QLabel*, 3> m_panels{};
};

// A combo box drawn by the editor (Common_Number_ComboBoxDrawItem, or Channel_Combo_DrawItem when a
// stop-channel test is set). Its change handler runs only for the user (`activated`).
class TNumberComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TNumberComboBox(QWidget* parent = nullptr);
    // The test of an item text; set on the channel box.
    void SetStopChannelTest(std::function<bool(const QString&)> test) { m_isStop = std::move(test); }
    bool IsStopChannelText(const QString& text) const { return m_isStop && m_isStop(text); }
    // The box colour (clWhite, or clMaroon when the unpack found no item).
    void SetBoxColor(TColor c);
    TColor BoxColor() const { return m_color; }
    // Replaces the items and keeps the index when it is still inside, else selects `fallback`.
    void SetItemsKeepIndex(const QStringList& items, int fallback);
    // A display-only list shows the board's value as it is: the item at `index`, or, when the list
    // has no such item, one more item `heldText` (a maroon box; none without a text). A pack keeps
    // the board's value while that item is shown (HoldsBoardValue).
    void SelectOrHold(int index, const QString& heldText);
    bool HoldsBoardValue() const;
    // Wide enough for the widest item as it is painted.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize PaintedItemsSize() const;
    std::function<bool(const QString&)> m_isStop;
    TColor m_color = clWhite;
};

class TNumberItemDelegate : public QStyledItemDelegate {
public:
    explicit TNumberItemDelegate(TNumberComboBox* box);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TNumberComboBox* m_box;
};

// A spin edit of one part of a time. A typed number above the part's largest value becomes that
// value at once, in the box, instead of losing its last digit.
class THmsSpinBox : public QSpinBox {
    Q_OBJECT
public:
    THmsSpinBox(int typedMax, QWidget* parent = nullptr) : QSpinBox(parent), m_typedMax(typedMax) {}
    int TypedMax() const { return m_typedMax; }

protected:
    QValidator::State validate(QString& input, int& pos) const override;

private:
    int m_typedMax;
};

// Hours, minutes and seconds of a custom shutdown time (2 s to 18:12:17). The spin edits accept one
// step beyond their range so that the handlers can wrap (hours 19 -> 0, -1 -> 18; minutes and
// seconds 60 -> 0, -1 -> 59); typed values are held to 18, 59 and 59.
class THmsEdits : public QWidget {
    Q_OBJECT
public:
    THmsEdits(const QString& prefix, const QString& suffix, QWidget* parent = nullptr);
    // Names each part by a label after its spin edit, in place of the colons, on a panel of the
    // given colour.
    void ShowUnitCaptions(const QString& hours, const QString& minutes, const QString& seconds, TColor color);
    QSpinBox* Hour;
    QSpinBox* Minute;
    QSpinBox* Second;
    enum Part { HourPart, MinutePart, SecondPart };
    // The clamping of one edited part; false when the edit does not have the focus (nothing done).
    bool ClampEdited(Part part);
    void SetTime(int h, int m, int s);
    void ShowTime(const TShutdownTimes& time);
    int Hours() const { return Hour->value(); }
    int Minutes() const { return Minute->value(); }
    int Seconds() const { return Second->value(); }

    // Runs the change handler of the part whose spin edit changed (user or code, as the class
    // library's spin edit reports it).
    void OnChange(std::function<void()> hour, std::function<void()> minute, std::function<void()> second);

    // The custom shutdown time these edits show: `time` and the edits back to 2 s; the edits and
    // `box`'s caption frame shown only while the time is custom; `time` from the edits as SetTimes
    // stores it, shown again when SetTimes clamped it.
    void SetDefaultTime(TShutdownTimes& time);
    void DrawInFrame(TGroupBox* box, bool IsAdvancedShutTime);
    void StoreTime(TShutdownTimes& time);

signals:
    void Changed(THmsEdits::Part part);

private:
    std::array<QLabel*, 2> m_colons{};
};

// The clamping rule of the H:M:S edits applied to the part just edited.
void ClampHms(THmsEdits::Part part, int& h, int& m, int& s);

// The record area's grid: while it has the focus, the controls' dotted focus mark round its current
// cell (round the grid without one).
class TReportGrid : public QTableWidget {
    Q_OBJECT
public:
    TReportGrid(int rows, int columns, QWidget* parent = nullptr) : QTableWidget(rows, columns, parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
