/*
 * Implements the editors' shared widgets. The status bar splits its width among three eliding
 * panels and refits them whenever a text or the size changes. The number combo box and its item
 * delegate pass each text to Common_ComboBoxDrawItem with colours and a stop-channel flag.
 * THmsEdits joins three THmsSpinBox parts: SetTime writes them without emitting Changed, ClampHms
 * keeps a user's edit within range, and StoreTime copies the edits into a TShutdownTimes.
 * TReportGrid paints a focus mark over the table's normal painting.
 */
#include "editors/common/EditorWidgets.h"

#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyGroupBoxUnit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

// ---- TStatusBar

void Withdraw(QWidget* w, QAbstractButton* box)
{
    // The control is disabled and hidden before the box is unchecked, so any handler triggered by
    // the uncheck sees it already withdrawn.
    w->setEnabled(false);
    w->hide();
    if (box)
        box->setChecked(false);
}

// A check box that is withdrawn and also unchecks itself.
void Withdraw(QAbstractButton* box) { Withdraw(box, box); }

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 1, 2, 1);
    lay->setSpacing(2);
    // Every panel gets stretch 1; FitPanels later fixes each panel's width.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new TElidingLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(10);
        lay->addWidget(m_panels[i], 1);
    }
    m_panels[0]->setText(QStringLiteral("- Device not connected"));
}

QString TStatusBar::PanelText(int i) const
{
    // An index outside 0..2 gives an empty string instead of reading past the array.
    return i >= 0 && i < PanelCount() ? m_panels[size_t(i)]->text() : QString();
}

void TStatusBar::SetPanelText(int i, const QString& text)
{
    // Setting the same text again does nothing, so the panels are not refitted without need.
    if (i >= 0 && i < PanelCount() && m_panels[size_t(i)]->text() != text) {
        m_panels[size_t(i)]->setText(text);
        FitPanels();
    }
}

void TStatusBar::FitPanels()
{
    // A third of the width each; a panel whose text needs more takes it from the panels whose
    // texts leave room in theirs.
    const QMargins m = layout()->contentsMargins();
    const int n = PanelCount();
    const int room = width() - m.left() - m.right() - layout()->spacing() * (n - 1);
    // Worked example: room 300 gives a third of 100. Needs of 160, 40 and 80 give lacking 60,
    // spare 60+20=80 and moved 60. Panel 0 gets 100+60*60/60=160, panel 1 gets
    // 100-ceil(60*60/80)=55, and panel 2 gets 100-ceil(20*60/80)=85, which sum to 300.
    const int third = room / n;
    std::array<int, 3> need{};
    int lacking = 0, spare = 0;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const QLabel* p = m_panels[i];
        // A framed label with the default indent sets its text in by half an "x".
        const int indent = p->indent() >= 0 ? p->indent() : p->frameWidth() > 0 ? p->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
        // An empty panel needs nothing, so its whole third counts as spare.
        need[i] = p->text().isEmpty() ? 0
                                      : p->fontMetrics().horizontalAdvance(p->text()) + 2 * p->frameWidth() + 2 * p->margin() + indent;
        lacking += qMax(0, need[i] - third);
        spare += qMax(0, third - need[i]);
    }
    // Only as much as the others can spare is moved; a panel still short of room elides its text.
    const int moved = qMin(lacking, spare);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        int w = third;
        if (moved > 0 && need[i] > third)
            w += (need[i] - third) * moved / lacking;
        else if (moved > 0 && need[i] < third)
            w -= ((third - need[i]) * moved + spare - 1) / spare; // rounded up: the panels stay within the bar
        m_panels[i]->setFixedWidth(qMax(10, w));
    }
}

void TStatusBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FitPanels();
}

// ---- Number items

TNumberComboBox::TNumberComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new TNumberItemDelegate(this));
}

void TNumberComboBox::SetBoxColor(TColor c)
{
    if (m_color == c)
        return;
    m_color = c;
    update();
}

void TNumberComboBox::SetItemsKeepIndex(const QStringList& items, int fallback)
{
    // The index is saved first because clear() leaves no current item.
    const int old = currentIndex();
    clear();
    addItems(items);
    setCurrentIndex(old >= 0 && old < count() ? old : fallback);
}

namespace {
// The item data of the item that shows a board value the list does not hold.
constexpr int HeldItemMark = 0x48454C44;
} // namespace

void TNumberComboBox::SelectOrHold(int index, const QString& heldText)
{
    // Removing an earlier held item first means the box holds at most one item carrying the mark.
    const int previous = findData(HeldItemMark);
    if (previous >= 0)
        removeItem(previous);
    const bool listed = index >= 0 && index < count();
    const bool held = !listed && !heldText.isEmpty();
    if (held)
        addItem(heldText, HeldItemMark);
    // A held item is always the last one added; with neither a listed index nor a text, nothing is
    // selected and the box turns white.
    setCurrentIndex(listed ? index : held ? count() - 1 : -1);
    SetBoxColor(held ? clMaroon : clWhite);
}

bool TNumberComboBox::HoldsBoardValue() const
{
    // Items added without data read as 0 here, so only the held item matches the mark.
    return currentIndex() >= 0 && itemData(currentIndex()).toInt() == HeldItemMark;
}

QSize TNumberComboBox::PaintedItemsSize() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = qMax(width, NumberItemWidth(font(), itemText(i)));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The widest painted item and the font height are passed through the style, which adds the
    // frame and arrow.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(width, fontMetrics().height()), this);
}

QSize TNumberComboBox::sizeHint() const { return QComboBox::sizeHint().expandedTo(PaintedItemsSize()); }

QSize TNumberComboBox::minimumSizeHint() const
{
    return QComboBox::minimumSizeHint().expandedTo(PaintedItemsSize());
}

void TNumberComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws only the frame and arrow; the text is drawn next, inside the edit field, by
    // the shared item painter.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    TNumberItemStyle st;
    st.background = m_color;
    st.enabled = isEnabled();
    // No item is selected at index -1, so no strike-through is drawn.
    st.stopChannel = currentIndex() >= 0 && IsStopChannelText(currentText());
    Common_ComboBoxDrawItem(painter, r, font(), currentText(), st);
}

TNumberItemDelegate::TNumberItemDelegate(TNumberComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

void TNumberItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    TNumberItemStyle st;
    const bool selected = option.state & QStyle::State_Selected;
    // Selected rows are white on the highlight colour; other rows are navy on the window colour.
    st.background = selected ? clHotLight : clWindow;
    st.text = selected ? clWhite : clNavy;
    st.highlighted = selected;
    st.enabled = m_box->isEnabled();
    st.stopChannel = m_box->IsStopChannelText(text);
    Common_ComboBoxDrawItem(*p, option.rect, option.font, text, st);
}

// ---- THmsEdits

QValidator::State THmsSpinBox::validate(QString& input, int& pos) const
{
    const QString digits = input.trimmed();
    bool ok = false;
    const int typed = digits.toInt(&ok);
    // Example: typing 25 into hours (limit 18) gives "18" with the cursor at the end. A value with
    // a leading '+', a negative number or non-numeric text falls through to QSpinBox's own check.
    if (ok && !digits.startsWith(u'+') && typed > m_typedMax) {
        input = QString::number(m_typedMax);
        pos = int(input.size());
        return QValidator::Acceptable;
    }
    return QSpinBox::validate(input, pos);
}

THmsEdits::THmsEdits(const QString& prefix, const QString& suffix, QWidget* parent) : QWidget(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto make = [&](const QString& name, int lo, int hi, int typedMax) {
        auto* s = new THmsSpinBox(typedMax, this);
        s->setObjectName(name);
        s->setRange(lo, hi);
        lay->addWidget(s);
        return s;
    };
    // The range goes one step past each end so that an arrow step can reach 19 or -1 and ClampHms
    // can wrap it; typing is held to the typed limit.
    Hour = make(QStringLiteral("Hour_") + prefix + suffix, -1, 19, 18);
    m_colons[0] = new TElidingLabel(QStringLiteral(":"), this);
    lay->addWidget(m_colons[0]);
    Minute = make(QStringLiteral("Minute_") + prefix + suffix, -1, 60, 59);
    m_colons[1] = new TElidingLabel(QStringLiteral(":"), this);
    lay->addWidget(m_colons[1]);
    Second = make(QStringLiteral("Second_") + prefix + suffix, -1, 60, 59);
    lay->addStretch(1);
    SetTime(0, 0, 2);
    connect(Hour, &QSpinBox::valueChanged, this, [this] { emit Changed(HourPart); });
    connect(Minute, &QSpinBox::valueChanged, this, [this] { emit Changed(MinutePart); });
    connect(Second, &QSpinBox::valueChanged, this, [this] { emit Changed(SecondPart); });
}

void THmsEdits::ShowUnitCaptions(const QString& hours, const QString& minutes, const QString& seconds, TColor color)
{
    auto* lay = static_cast<QHBoxLayout*>(layout());
    for (QLabel* colon : m_colons) {
        lay->removeWidget(colon);
        delete colon;
    }
    // Slots are reset so the colons, now deleted, are not touched again.
    m_colons = {};
    const std::pair<QSpinBox*, QString> parts[] = {{Hour, hours}, {Minute, minutes}, {Second, seconds}};
    for (const auto& [box, text] : parts) {
        auto* label = new TElidingLabel(text, this);
        // Example: "Hour_" plus prefix and suffix gives the label name "Hour_Lab".
        label->setObjectName(box->objectName().section(u'_', 0, 0) + QStringLiteral("_Lab"));
        lay->insertWidget(lay->indexOf(box) + 1, label);
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

void THmsEdits::OnChange(std::function<void()> hour, std::function<void()> minute, std::function<void()> second)
{
    // Each call adds one more connection, so handlers given earlier also keep running.
    connect(this, &THmsEdits::Changed, this, [hour, minute, second](Part p) {
        (p == HourPart ? hour : p == MinutePart ? minute : second)();
    });
}

void THmsEdits::SetTime(int h, int m, int s)
{
    // Values set here emit no Changed, so handlers do not react to times set by code.
    const QSignalBlocker bh(Hour), bm(Minute), bs(Second);
    Hour->setValue(h);
    Minute->setValue(m);
    Second->setValue(s);
}

void THmsEdits::ShowTime(const TShutdownTimes& time)
{
    SetTime(int(time.GetHours()), int(time.GetMinutes()), int(time.GetSeconds()));
}

void THmsEdits::SetDefaultTime(TShutdownTimes& time)
{
    time.SetTimes(0, 0, 2);
    SetTime(0, 0, 2);
}

void THmsEdits::DrawInFrame(TGroupBox* box, bool IsAdvancedShutTime)
{
    setVisible(IsAdvancedShutTime);
    box->SetUseCaptiontFrame(IsAdvancedShutTime);
    box->SetNoFrameLine(!IsAdvancedShutTime);
}

void THmsEdits::StoreTime(TShutdownTimes& time)
{
    // The -1 reached by stepping is stored as 0. When SetTimes refuses the values, the edits show
    // the time it kept.
    if (!time.SetTimes(quint8(qMax(0, Hours())), quint8(qMax(0, Minutes())), quint8(qMax(0, Seconds()))))
        ShowTime(time);
}

void ClampHms(THmsEdits::Part part, int& h, int& m, int& s)
{
    switch (part) {
    case THmsEdits::HourPart:
        // Caps come before wrapping. Example: 19 with minutes 30 becomes 17, while 19 with minutes
        // 5 wraps to 0.
        if ((m > 12 || (m == 12 && s > 17)) && h > 17)
            h = 17;
        if (h > 18)
            h = 0;
        else if (h < 0)
            h = 18;
        break;
    case THmsEdits::MinutePart:
        // At hour 18, minutes stop at 12, or at 11 when seconds pass 17. Example: 18:13:20 becomes
        // 18:11:20.
        if (h > 17) {
            if (m > 12)
                m = 12;
            if (s > 17 && m > 11)
                m = 11;
        }
        if (m >= 60)
            m = 0;
        else if (m < 0)
            m = 59;
        break;
    case THmsEdits::SecondPart:
        if (h > 17 && m > 11 && s > 17)
            s = 17;
        // The shortest time is 2 s. Example: 0:00:-1 becomes 0:00:02 before the wrap is reached.
        if (s < 2 && h == 0 && m == 0)
            s = 2;
        if (s >= 60)
            s = 0;
        else if (s < 0)
            s = 59;
        break;
    }
}

bool THmsEdits::ClampEdited(Part part)
{
    const QSpinBox* edited = part == HourPart ? Hour : part == MinutePart ? Minute : Second;
    // Only an edit that has the focus is clamped, so values set by code or by a wrap in another
    // part are left alone.
    if (!edited->hasFocus())
        return false;
    int h = Hours(), m = Minutes(), s = Seconds();
    ClampHms(part, h, m, s);
    // SetTime is called only when something changed; it blocks signals, so the clamp does not run
    // again on its own result.
    if (h != Hours() || m != Minutes() || s != Seconds())
        SetTime(h, m, s);
    // True means the focused edit was checked, whether or not any value changed.
    return true;
}

void TReportGrid::paintEvent(QPaintEvent* e)
{
    QTableWidget::paintEvent(e);
    if (!hasFocus())
        return;
    const QModelIndex current = currentIndex();
    const bool cell = current.isValid();
    // Without a current cell, the mark goes round the whole viewport.
    const QRect r = cell ? visualRect(current) : viewport()->rect();
    const bool selected = cell && selectionModel()->isSelected(current);
    QPainter p(viewport());
    // The mark is inset one pixel and drawn in the highlighted-text colour over a selected cell,
    // so it stays visible on the highlight.
    DrawFocusMark(p, r.adjusted(1, 1, -1, -1), palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
}

void TReportGrid::focusInEvent(QFocusEvent* e)
{
    QTableWidget::focusInEvent(e);
    // The viewport is repainted on focus changes so the mark appears and disappears at once.
    viewport()->update();
}

void TReportGrid::focusOutEvent(QFocusEvent* e)
{
    QTableWidget::focusOutEvent(e);
    viewport()->update();
}
