/*
 * Radio group built on TGroupBox. It keeps a list of item texts (FItems), one child TGroupButton
 * per item (FButtons), and the selected index (FItemIndex). A click on a button passes through
 * OnOwnClick to ButtonClick, which stores the index and emits the group's Click. UpdateButtons
 * makes the button count and states match the items, and ArrangeButtons lays the buttons out in a
 * column-major grid below the caption. While FReading is set, changes only store values, and
 * SetReading(false) applies them all at once. FUpdating keeps checks made by code in UpdateButtons
 * and SetReading from being reported as clicks.
 */
#include "shell/controls/MyRadioGroup.h"

#include "shell/controls/DialogKeyboard.h"

#include <QKeyEvent>

TGroupButton::TGroupButton(TCustomRadioGroup* group) : TRadioButton(group), FGroup(group)
{
    SetIsCircular(true);
    connect(this, &TRadioButton::Click, this, &TGroupButton::OnOwnClick);
}

void TGroupButton::OnOwnClick()
{
    // FInClick stops re-entry if handling the click causes another Click from this button.
    if (FInClick)
        return;
    FInClick = true;
    // The click reaches the group only when the group's CanModify allows it.
    if (FGroup->CanModify())
        FGroup->ButtonClick(this);
    FInClick = false;
}

void TGroupButton::keyPressEvent(QKeyEvent* e)
{
    TRadioButton::keyPressEvent(e);
    // Every key is forwarded as the group's KeyDown, after the button's own handling.
    emit FGroup->KeyDown(e->key());
}

TCustomRadioGroup::TCustomRadioGroup(QWidget* parent) : TGroupBox(parent) {}

TCustomRadioGroup::~TCustomRadioGroup() = default;

void TCustomRadioGroup::ButtonClick(TGroupButton* b)
{
    if (FUpdating)
        return;
    // A button not in the list gives -1.
    FItemIndex = int(FButtons.indexOf(b));
    PlaceTabStop();
    emit Click();
}

void TCustomRadioGroup::SetItems(const QStringList& items)
{
    FItems = items;
    ItemsChanged();
}

void TCustomRadioGroup::SetItem(int i, const QString& text)
{
    // An index out of range, or the same text again, is ignored.
    if (i < 0 || i >= FItems.size() || FItems[i] == text)
        return;
    FItems[i] = text;
    ItemsChanged();
}

void TCustomRadioGroup::AddItem(const QString& text)
{
    FItems.append(text);
    ItemsChanged();
}

void TCustomRadioGroup::ItemsChanged()
{
    if (FReading)
        return;
    // The index is clamped to the new last item; an emptied list gives -1.
    if (FItemIndex >= FItems.size())
        FItemIndex = int(FItems.size()) - 1;
    UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons()
{
    while (FButtons.size() < FItems.size())
        FButtons.append(new TGroupButton(this));
    while (FButtons.size() > FItems.size()) {
        TGroupButton* b = FButtons.takeLast();
        b->hide();
        b->setParent(nullptr);
        // The button may still be inside its own click handler, so it is deleted later rather than
        // at once.
        b->deleteLater();  // may be inside its own click handler
    }
    // Checking a button emits its Click, which would reach ButtonClick; FUpdating makes
    // ButtonClick ignore it.
    FUpdating = true;
    for (int i = 0; i < FButtons.size(); ++i) {
        TGroupButton* b = FButtons[i];
        b->SetCaption(FItems[i]);
        b->SetWordWrap(FWordWrap);
        b->SetIsCircular(true);
        b->SetChecked(i == FItemIndex);
    }
    FUpdating = false;
    PlaceTabStop();
    ArrangeButtons();
    update();
}

void TCustomRadioGroup::PlaceTabStop()
{
    PlaceChoiceTabStop(QList<QAbstractButton*>(FButtons.cbegin(), FButtons.cend()));
}

void TCustomRadioGroup::SetItemIndex(int index)
{
    if (FReading) {
        FItemIndex = index;
        return;
    }
    // The index is clamped to the buttons: with 3 buttons, 7 becomes 2 and -5 becomes -1.
    index = qBound(-1, index, int(FButtons.size()) - 1);
    if (index == FItemIndex)
        return;
    if (FItemIndex >= 0 && FItemIndex < FButtons.size())
        FButtons[FItemIndex]->SetChecked(false);
    FItemIndex = index;
    // Outside FUpdating, this check leads through the button's Click to ButtonClick, so a change
    // made by code also emits the group's Click when CanModify allows it.
    if (index >= 0)
        FButtons[index]->SetChecked(true);
    PlaceTabStop();
}

void TCustomRadioGroup::SetColumns(int v)
{
    // The column count is kept between 1 and 16.
    v = qBound(1, v, 16);
    if (FColumns != v) {
        FColumns = v;
        ArrangeButtons();
        update();
    }
}

void TCustomRadioGroup::SetWordWrap(bool v)
{
    if (FWordWrap != v) {
        FWordWrap = v;
        UpdateButtons();
    }
}

void TCustomRadioGroup::SetReading(bool v)
{
    FReading = v;
    if (!v) {
        UpdateButtons();
        // FItemIndex is cleared first so that SetItemIndex sees a change and re-applies the stored
        // index, with clamping and checking; FUpdating keeps this from emitting Click.
        const int i = FItemIndex;
        FItemIndex = -1;
        FUpdating = true;
        SetItemIndex(i);
        FUpdating = false;
    }
}

QList<QRect> TCustomRadioGroup::ArrangeRects(int n, int c, int w, int h, int t, bool rightToLeft)
{
    QList<QRect> out;
    if (n <= 0)
        return out;
    c = qBound(1, c, 16);
    // The row count is rounded up: 5 buttons in 2 columns gives 3 rows.
    const int r = (n + c - 1) / c;
    const int bw = (w - 10) / c;
    // The height below the caption, less 5, is split evenly between the rows, and the leftover
    // rows go half above. For h = 100, t = 15 and 3 rows: f = 80, bh = 26, margin = 15 + 1 + 1 =
    // 17, so rows start at 17, 43 and 69.
    const int f = h - t - 5;
    const int bh = f / r;
    const int margin = t + 1 + (f % r) / 2;
    for (int i = 0; i < n; ++i) {
        // Buttons fill down each column first, from 8 pixels in. For w = 210 with 2 columns, bw =
        // 100 and button 3 sits at 108, or at 210 − 108 − 100 = 2 when laid out right to left.
        int left = (i / r) * bw + 8;
        if (rightToLeft)
            left = w - left - bw;
        out.append(QRect(left, (i % r) * bh + margin, bw, bh));
    }
    return out;
}

void TCustomRadioGroup::ArrangeButtons()
{
    // Layout waits while reading and does nothing when there are no buttons.
    if (FReading || FButtons.isEmpty())
        return;
    // The text height: down to the ink of the title.
    const QList<QRect> rs = ArrangeRects(int(FButtons.size()), FColumns, width(), height(), CaptionBottom(),
                                         layoutDirection() == Qt::RightToLeft);
    for (int i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->setGeometry(rs[i]);
        // Every laid-out button is shown, including ones just created by UpdateButtons.
        FButtons[i]->show();
    }
}

void TCustomRadioGroup::resizeEvent(QResizeEvent* e)
{
    TGroupBox::resizeEvent(e);
    // The grid depends on the box's size, so a resize lays the buttons out again.
    ArrangeButtons();
}

void TCustomRadioGroup::changeEvent(QEvent* e)
{
    TGroupBox::changeEvent(e);
    // A font change moves the caption's bottom edge, so the rows are recomputed.
    if (e->type() == QEvent::FontChange)
        ArrangeButtons();
}
