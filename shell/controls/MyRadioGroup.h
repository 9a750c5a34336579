#pragma once
// The program's radio group: a group box holding one circular TGroupButton per item. Setting
// ItemIndex by code checks the item's button, which fires the group's Click() exactly as a user's
// click does (once, and only when the index changes). Tab enters the group on its checked button
// (the first without one); the arrow keys move in it.
#include "shell/controls/MyGroupBoxUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"

#include <QList>
#include <QStringList>

class TCustomRadioGroup;

class TGroupButton : public TRadioButton {
    Q_OBJECT
public:
    explicit TGroupButton(TCustomRadioGroup* group);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void OnOwnClick();
    TCustomRadioGroup* FGroup;
    bool FInClick = false;
};

class TCustomRadioGroup : public TGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems) // translated with the form
public:
    explicit TCustomRadioGroup(QWidget* parent = nullptr);
    ~TCustomRadioGroup() override;

    const QStringList& Items() const { return FItems; }
    // Copies the texts and rebuilds the buttons; an index beyond the list drops to the last item.
    void SetItems(const QStringList& items);
    // Changes one item text (rebuilds the buttons the same way).
    void SetItem(int i, const QString& text);
    void AddItem(const QString& text);
    void ClearItems() { SetItems({}); }

    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return FColumns; }
    void SetColumns(int v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    // While set, ItemIndex is only stored (as while a form is read).
    void SetReading(bool v);

    int ButtonCount() const { return int(FButtons.size()); }
    TGroupButton* Buttons(int i) const { return FButtons.value(i); }
    virtual bool CanModify() const { return true; }

    // Button positions for n buttons in c columns inside a w x h group whose font text height is t
    // (x mirrored for right-to-left reading).
    static QList<QRect> ArrangeRects(int n, int c, int w, int h, int t, bool rightToLeft = false);

signals:
    void Click();
    // Key presses on a button, forwarded to the group.
    void KeyDown(int key);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TGroupButton;
    void ButtonClick(TGroupButton* b);
    void ItemsChanged();
    void UpdateButtons();
    void ArrangeButtons();
    void PlaceTabStop();

    QList<TGroupButton*> FButtons;
    QStringList FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FReading = false;
    bool FUpdating = false;
    bool FWordWrap = false;
};

class TRadioGroup : public TCustomRadioGroup {
    Q_OBJECT
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};
