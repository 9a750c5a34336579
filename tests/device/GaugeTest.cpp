// The progress window: close rules, lifetime and parenting.
#include "device/link/ApiUSB.h"
#include "device/windows/GaugeUnit1.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// State is reset before and after each test, because GaugeFrm and TransferCancel are globals that
// the tests set on purpose.
class Gauge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGaugeState();
        TransferCancel = 0;
    }
    void TearDown() override
    {
        ResetGaugeState();
        TransferCancel = 0;
    }
};

// The rules by progress: at 0 % a close is allowed and does not cancel; from 1 to 70 % it is
// allowed and cancels; from 71 to 97 % it is refused; from 98 % on it is allowed and does not
// cancel. The table tests each edge of these bands.
TEST_F(Gauge, CloseRulesByProgress)
{
    struct Case {
        int percent;
        bool closes;
        bool cancels;
    };
    const Case cases[] = {{0, true, false},  {1, true, true},    {30, true, true},     {70, true, true},
                          {71, false, false}, {97, false, false}, {98, true, false}, {100, true, false}};
    for (const Case& c : cases) {
        TransferCancel = 0;
        // Each case shows a fresh window, so the previous case's state cannot carry over.
        ShowGauge("writing-in...", clTeal);
        SetGauge(c.percent);
        EXPECT_EQ(GaugeFrm->close(), c.closes) << c.percent;
        EXPECT_EQ(GaugeFrm->isVisible(), !c.closes) << c.percent;
        EXPECT_EQ(TransferCancel, c.cancels ? 1 : 0) << c.percent;
        // CloseGauge has to reset GaugeFrm to null, or the next ShowGauge would reuse the window.
        CloseGauge();
        EXPECT_EQ(GaugeFrm, nullptr);
    }
}

// CloseGauge runs the close rules for their effect on TransferCancel but frees the window even
// when the rules refuse. FreeGauge frees the window without running them.
TEST_F(Gauge, CloseGaugeAlwaysFreesAndRunsTheRules)
{
    ShowGauge("reading...", 0x0099FF);
    EXPECT_EQ(GaugeFrm->windowTitle(), "reading...");
    // 0x0099FF is a BGR value, so the bar's highlight colour is (255,153,0).
    EXPECT_EQ(GaugeFrm->Gauge1->palette().color(QPalette::Highlight), QColor(255, 153, 0));
    SetGauge(80);
    CloseGauge();  // refused by the rules, freed all the same
    EXPECT_EQ(GaugeFrm, nullptr);
    EXPECT_EQ(TransferCancel, 0);

    ShowGauge("writing-in...", clTeal);
    // At 30 % the rules cancel, so CloseGauge sets TransferCancel.
    SetGauge(30);  // a transfer that stopped on failures at 30 %
    CloseGauge();
    EXPECT_EQ(TransferCancel, 1);

    // Without a window both do nothing; FreeGauge skips the rules.
    SetGauge(50);
    CloseGauge();
    TransferCancel = 0;
    ShowGauge("x", clTeal);
    SetGauge(30);
    // At 30 % FreeGauge would cancel if it ran the rules, so TransferCancel staying 0 shows that
    // it skips them.
    FreeGauge();
    EXPECT_EQ(GaugeFrm, nullptr);
    EXPECT_EQ(TransferCancel, 0);
}

TEST_F(Gauge, ReusedAndParentedToTheModalWindow)
{
    ShowGauge("one", clTeal);
    QPointer<TGaugeFrm> first = GaugeFrm;
    // The window has a fixed size and stays on top.
    EXPECT_EQ(first->size(), QSize(263, 57));
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    ShowGauge("two", clTeal);
    // A second ShowGauge reuses the same window and only changes its title.
    EXPECT_EQ(GaugeFrm, first);
    EXPECT_EQ(GaugeFrm->windowTitle(), "two");
    CloseGauge();

    auto* editor = new QDialog;
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
    // Events are processed so the dialog becomes the active modal widget before ShowGauge looks
    // for a parent.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), editor);
    ShowGauge("three", clTeal);
    // The window is parented to the modal dialog but stays a top-level window.
    EXPECT_EQ(GaugeFrm->parentWidget(), editor);
    EXPECT_TRUE(GaugeFrm->isWindow());
    delete editor;  // the window goes with its parent; no dangling pointer is left
    // Deleting the parent destroys the window, and GaugeFrm becomes null. SetGauge and CloseGauge
    // then find no window and do nothing.
    EXPECT_EQ(GaugeFrm, nullptr);
    SetGauge(10);
    CloseGauge();
}

TEST_F(Gauge, BarRepaintsAreCoalesced)
{
    // RepaintIntervalMs is static, so the test saves it and restores it at the end.
    const int interval = TGaugeFrm::RepaintIntervalMs;
    TGaugeFrm::RepaintIntervalMs = 3600 * 1000;
    ShowGauge("reading...", clTeal);
    SetGauge(10);  // within the interval from showing: later
    // The window was just shown, so inside the hour-long interval the bar is not painted yet.
    EXPECT_EQ(GaugeFrm->Gauge1->value(), 0);
    TGaugeFrm::RepaintIntervalMs = 0;
    SetGauge(20);  // not painted for the interval: at once
    EXPECT_EQ(GaugeFrm->Gauge1->value(), 20);
    TGaugeFrm::RepaintIntervalMs = 3600 * 1000;
    SetGauge(60);  // within the interval: later
    EXPECT_EQ(GaugeFrm->Gauge1->value(), 20);
    // The painted bar lags at 20 while Progress() already reports 60.
    EXPECT_EQ(GaugeFrm->Progress(), 60);
    // At 60 % the rules allow the close and cancel.
    EXPECT_TRUE(GaugeFrm->close());  // the rules go by the progress, not the painted bar
    EXPECT_EQ(TransferCancel, 1);
    TGaugeFrm::RepaintIntervalMs = 0;
    SetGauge(75);
    EXPECT_EQ(GaugeFrm->Gauge1->value(), 75);
    TGaugeFrm::RepaintIntervalMs = interval;
}

// CellPercent(k, n) is k * 100 / (n - 1), truncated, and a count of 0 or 1 gives 100. For example,
// (1, 7) gives 100 / 6 = 16, and (510, 512) gives 51000 / 511 = 99.8, which truncates to 99.
TEST(CellPercent, ExactAndSafe)
{
    EXPECT_EQ(CellPercent(0, 1), 100);
    EXPECT_EQ(CellPercent(0, 0), 100);
    EXPECT_EQ(CellPercent(1, 3), 50);
    EXPECT_EQ(CellPercent(2, 3), 100);
    EXPECT_EQ(CellPercent(1, 7), 16);
    EXPECT_EQ(CellPercent(511, 512), 100);
    EXPECT_EQ(CellPercent(510, 512), 99);
    EXPECT_EQ(CellPercent(29, 30), 100);
    EXPECT_EQ(CellPercent(65534, 65535), 100);
}

} // namespace
