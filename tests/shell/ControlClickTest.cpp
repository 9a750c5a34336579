// Click semantics: a change made by code runs the same click handler as a user's click, once.
#include "common/MouseInput.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(ControlClick, CheckBoxFiresOncePerChangeByCodeOrUser)
{
    QWidget form;
    TCheckBox box("POS", &form);
    box.setGeometry(10, 10, 120, 20);
    form.show();
    int clicks = 0;
    QObject::connect(&box, &TCheckBox::Click, [&] { ++clicks; });

    box.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box.SetChecked(true);  // no change, no click
    EXPECT_EQ(clicks, 1);
    LeftClick(&box, QPoint(8, 10));
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
    box.setChecked(true);  // Qt's own setter goes the same way
    EXPECT_EQ(clicks, 3);
}

// A click handler that checks the clicked box again (a choice that stays chosen): every click
// runs the handler and the box stays checked.
TEST(ControlClick, CheckBoxCheckedAgainByItsHandlerStaysChecked)
{
    QWidget form;
    TCheckBox box("308", &form);
    box.setGeometry(10, 10, 120, 20);
    box.SetChecked(true);
    form.show();
    int clicks = 0;
    QObject::connect(&box, &TCheckBox::Click, [&] {
        ++clicks;
        box.SetChecked(true);
    });
    for (int i = 1; i <= 4; ++i) {
        LeftClick(&box, QPoint(8, 10));
        EXPECT_TRUE(box.Checked()) << "click " << i;
        EXPECT_EQ(clicks, 2 * i) << "click " << i; // unchecked by the click, checked by the handler
    }
    box.SetChecked(false); // a change by code still clicks
    EXPECT_EQ(clicks, 10);
}

TEST(ControlClick, RadioButtonFiresOnlyWhenChecked)
{
    QWidget form;
    TRadioButton a("TX", &form), b("RX", &form);
    a.setGeometry(10, 10, 80, 20);
    b.setGeometry(10, 40, 80, 20);
    form.show();
    int ca = 0, cb = 0;
    QObject::connect(&a, &TRadioButton::Click, [&] { ++ca; });
    QObject::connect(&b, &TRadioButton::Click, [&] { ++cb; });

    a.SetChecked(true);
    EXPECT_EQ(ca, 1);
    b.SetChecked(true);  // unchecks a without a click of a
    EXPECT_FALSE(a.Checked());
    EXPECT_EQ(ca, 1);
    EXPECT_EQ(cb, 1);
    LeftClick(&a, QPoint(8, 10));
    EXPECT_EQ(ca, 2);
    EXPECT_EQ(cb, 1);
    a.SetChecked(false);  // code may uncheck the checked button of a group
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(b.Checked());
    EXPECT_EQ(ca + cb, 3);
}

TEST(ControlClick, RadioGroupItemIndexClampsAndFiresOnce)
{
    QWidget form;
    TRadioGroup g(&form);
    g.setGeometry(0, 0, 300, 160);
    g.SetItems({"a", "b", "c", "d", "e"});
    form.show();
    int clicks = 0;
    QObject::connect(&g, &TRadioGroup::Click, [&] { ++clicks; });

    g.SetItemIndex(7);
    EXPECT_EQ(g.ItemIndex(), 4);
    EXPECT_TRUE(g.Buttons(4)->Checked());
    EXPECT_EQ(clicks, 1);
    g.SetItemIndex(4);
    EXPECT_EQ(clicks, 1);
    LeftClick(g.Buttons(1), QPoint(8, 8));
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_FALSE(g.Buttons(4)->Checked());
    EXPECT_EQ(clicks, 2);
    g.SetItemIndex(-1);  // nothing checked, no click
    EXPECT_EQ(clicks, 2);
    for (int i = 0; i < g.ButtonCount(); ++i)
        EXPECT_FALSE(g.Buttons(i)->Checked());
}

TEST(ControlClick, RadioGroupItemChangesCheckWithoutClick)
{
    TRadioGroup g;
    g.resize(200, 120);
    g.SetItems({"Normal", "Toggle", "E-stop", "ON", "Safe-ON"});
    g.SetItemIndex(4);
    int clicks = 0;
    QObject::connect(&g, &TRadioGroup::Click, [&] { ++clicks; });
    g.SetItem(3, "OFF  ---");
    g.SetItems({"Normal", "Toggle", "E-stop"});  // index beyond the list drops to the last item
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_TRUE(g.Buttons(2)->Checked());
    EXPECT_EQ(g.ButtonCount(), 3);
}

// A handler that sets another group (as the pushbutton pair dialog does) cascades once each way.
TEST(ControlClick, CascadeBetweenGroupsRunsEachHandlerOnce)
{
    TRadioGroup right, left;
    for (TRadioGroup* g : {&right, &left}) {
        g->resize(200, 150);
        g->SetItems({"0", "1", "2", "3", "4"});
    }
    int rightClicks = 0, leftClicks = 0;
    QObject::connect(&right, &TRadioGroup::Click, [&] {
        ++rightClicks;
        if (right.ItemIndex() >= 3)
            left.SetItemIndex(right.ItemIndex());
    });
    QObject::connect(&left, &TRadioGroup::Click, [&] {
        ++leftClicks;
        if (left.ItemIndex() >= 3)
            right.SetItemIndex(left.ItemIndex());
        else if (right.ItemIndex() >= 3)
            right.SetItemIndex(0);
    });
    right.SetItemIndex(3);
    EXPECT_EQ(left.ItemIndex(), 3);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 1);
    left.SetItemIndex(1);
    EXPECT_EQ(right.ItemIndex(), 0);
    EXPECT_EQ(rightClicks, 2);
    EXPECT_EQ(leftClicks, 2);
}

TEST(ControlClick, RadioGroupArrangement)
{
    // 5 items, 2 columns, 300 x 160, text height 13: 3 rows of 145 x 47, columns at 8 and 153,
    // top margin 14.
    const QList<QRect> r = TCustomRadioGroup::ArrangeRects(5, 2, 300, 160, 13);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0], QRect(8, 14, 145, 47));
    EXPECT_EQ(r[2], QRect(8, 14 + 94, 145, 47));
    EXPECT_EQ(r[3], QRect(153, 14, 145, 47));
    EXPECT_EQ(r[4].topLeft(), QPoint(153, 61));
}

TEST(ControlClick, EditChangeOnEveryChange)
{
    TMaskEdit e;
    int changes = 0;
    QObject::connect(&e, &TEdit::Change, [&] { ++changes; });
    e.SetText("12");
    EXPECT_EQ(changes, 1);
    e.SetEditMask("AAAAAA;1;_");
    e.SetText("FFFFFF");
    EXPECT_EQ(e.Text(), "FFFFFF");
    EXPECT_EQ(QtInputMaskOf("cccccc;1;0"), "xxxxxx;0");
    EXPECT_EQ(QtInputMaskOf(">AA\\-99;1;_"), ">NN\\-00;_");
}
