// Form resizer: geometry and fonts follow the window's size ratio within the font limits.
#include "shell/controls/EasyFormReSize.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A 400 x 300 form with a label and a spin box at fixed places. The constructor ends with
// InitializeForm, so the resizer takes these places and the label's font of `pt` points, kept
// between `minFs` and `maxFs`, as the design values.
struct Form : QWidget {
    TFormResizer* FormResizer1 = new TFormResizer(this);
    QLabel* lab = new QLabel("x", this);
    QSpinBox* spin = new QSpinBox(this);
    Form(int minFs, int maxFs, int pt)
    {
        resize(400, 300);
        lab->setObjectName("lab");
        lab->setGeometry(10, 20, 100, 30);
        QFont f = lab->font();
        f.setPointSize(pt);
        lab->setFont(f);
        spin->setGeometry(200, 100, 60, 24);
        FormResizer1->ResizeFonts = true;
        FormResizer1->MinFontSize = minFs;
        FormResizer1->MaxFontSize = maxFs;
        // InitializeForm has to come last, because every size and font set before it is what later
        // resizes scale from.
        FormResizer1->InitializeForm();
    }
};
} // namespace

TEST(Resizer, ScalesGeometryAndFontThenRestoresExactly)
{
    Form form(6, 16, 8);
    form.resize(800, 450);  // 150 % height, 200 % width
    // Widths and x follow 800/400 = 2, while heights, y and the font follow 450/300 = 1.5. So the
    // label (10, 20, 100, 30) becomes (20, 30, 200, 45), and 8 pt becomes 12.
    form.FormResizer1->ResizeAll();
    EXPECT_EQ(form.lab->geometry(), QRect(20, 30, 200, 45));
    EXPECT_EQ(form.lab->font().pointSize(), 12);

    // Passing through an odd size and back must give the design values exactly, which holds only
    // if rounding at the odd size does not carry over into the next resize.
    form.resize(333, 217);
    form.FormResizer1->ResizeAll();
    form.resize(400, 300);
    form.FormResizer1->ResizeAll();
    EXPECT_EQ(form.lab->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(form.lab->font().pointSize(), 8);
    EXPECT_EQ(form.spin->geometry(), QRect(200, 100, 60, 24));
}

TEST(Resizer, FontLimits)
{
    struct Case {
        int pt, h;
        int want;
    } cases[] = {
        {9, 150, 6},   // 4.5 rounds to 4, raised to 6
        {9, 600, 16},  // 18 lowered to 16
        {9, 450, 14},  // 13.5 rounds half to even: 14
        {10, 375, 12}, // 12.5 rounds half to even: 12
    };
    for (const Case& c : cases) {
        Form form(6, 16, c.pt);
        // The width stays 400, so only the height ratio c.h / 300 scales the font, and the rounded
        // result is clamped to 6..16.
        form.resize(400, c.h);
        form.FormResizer1->ResizeAll();
        EXPECT_EQ(form.lab->font().pointSize(), c.want) << c.pt << " pt at height " << c.h;
    }
}

TEST(Resizer, RecordsOwnControlsOnlyAndSkipsLayouts)
{
    QWidget form;
    form.resize(300, 200);
    auto* combo = new QComboBox(&form);
    combo->setGeometry(10, 10, 100, 22);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 100, 300, 100);
    auto* inner = new TCheckBox("a", panel);
    inner->setGeometry(5, 5, 50, 20);
    auto* managed = new QWidget(&form);
    managed->setGeometry(150, 0, 100, 100);
    auto* lay = new QVBoxLayout(managed);
    auto* laidOut = new QLabel("l", managed);
    lay->addWidget(laidOut);
    auto* row = new QHBoxLayout;
    lay->addLayout(row);
    auto* nested = new QLabel("n", managed);
    row->addWidget(nested);
    QFont f = laidOut->font();
    f.setPointSize(8);
    laidOut->setFont(f);
    TFormResizer r(&form);
    r.ResizeFonts = true;
    r.InitializeForm();
    EXPECT_NE(r.Find(combo), nullptr);
    // A control inside a child panel is recorded too, not only the form's direct children.
    EXPECT_NE(r.Find(inner), nullptr);
    for (const auto& e : r.ResizerList())
        EXPECT_TRUE(TFormResizer::IsOwnControl(e->Component())) << e->Component()->metaObject()->className();
    EXPECT_EQ(r.ResizerList().size(), 6u);  // combo, panel, check box, managed, its labels

    const QRect laidOutBefore = laidOut->geometry(), nestedBefore = nested->geometry();
    form.resize(600, 400);
    r.ResizeAll();
    // Both ratios are 2 (600/300 and 400/200), so the check box's (5, 5, 50, 20) doubles relative
    // to its panel.
    EXPECT_EQ(inner->geometry(), QRect(10, 10, 100, 40));
    EXPECT_EQ(laidOut->geometry(), laidOutBefore);  // the layout places it, not the resizer
    EXPECT_EQ(nested->geometry(), nestedBefore);    // also in a layout nested in the parent's
    // 8 pt times the height ratio of 2 gives 16.
    EXPECT_EQ(laidOut->font().pointSize(), 16);      // but its font scales
    // After its font grows, the combo's item height must be at least the line height of the new
    // font.
    EXPECT_GE(combo->property("ItemHeight").toInt(), QFontMetrics(combo->font()).height());
}

TEST(Resizer, EnforceMinSizePostResizeAndErrors)
{
    QWidget form;
    form.resize(200, 100);
    auto* lab = new QLabel("x", &form);
    lab->setGeometry(10, 10, 50, 20);
    TFormResizer r(&form);
    r.EnforceMinSize = true;
    int posts = 0;
    // The form is put back to its design size before scaling, so the one label is post-resized at
    // ratios of 1.0.
    r.OnPostResize = [&](TFormResizer*, QWidget* c, double hr, double wr) {
        ++posts;
        EXPECT_EQ(c, lab);
        EXPECT_DOUBLE_EQ(hr, 1.0);
        EXPECT_DOUBLE_EQ(wr, 1.0);
    };
    r.InitializeForm();
    r.InitializeForm();  // runs once
    // Shrinking below the initialized 200 x 100 is undone by EnforceMinSize.
    form.resize(100, 50);
    r.ResizeAll();
    EXPECT_EQ(form.size(), QSize(200, 100));
    EXPECT_EQ(posts, 1);

    QObject plain;
    // A null owner and an owner that is not a widget are both refused with EResizerException.
    EXPECT_THROW(TFormResizer{nullptr}, EResizerException);
    try {
        TFormResizer bad(&plain);
        FAIL();
    } catch (const EResizerException& e) {
        EXPECT_STREQ(e.what(), "TFormResizer owner must be a panel or form");
    }
    EXPECT_THROW(TSingleResizer(nullptr, &form, false, 8, 48), EResizerException);
}
