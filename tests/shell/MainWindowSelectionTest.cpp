// The main window's model and side boxes: by code, by the user's clicks, following the board.
#include "MainWindowFixture.h"

#include "common/MouseInput.h"
#include "device/text/Colors.h"

#include <QApplication>

TEST_F(MainWindow, ModelAndSideBoxes)
{
    Frm().Setlect_Zorla_chkbox(405); // Kovra 304: transmitter only
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZKovra304);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_TRUE(Frm().Rx_chkbox->isHidden());
    Frm().Setlect_Zorla_chkbox(307);
    EXPECT_FALSE(Frm().Rx_chkbox->isHidden());
    EXPECT_EQ(Frm().SelZ307_chk->FontColor(), clRed);
    EXPECT_EQ(Frm().SelZ308_chk->FontColor(), clNavy);
    Frm().Setlect_Zorla_chkbox(999);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowNone);

    struct Case { int number; int row; bool tx; };
    for (const Case& c : {Case{3, RowZorla308, true}, Case{6, RowZorla312, false}, Case{12, RowZorlaVanto, false},
                          Case{13, RowZKovra304, true}, Case{14, RowZorla1700, true}}) {
        Frm().SetSelectZorlaItem(std::uint8_t(c.number));
        EXPECT_EQ(Frm().GetSelectZorlaItem(), c.row) << c.number;
        EXPECT_EQ(Frm().Tx_chkbox->Checked(), c.tx) << c.number;
    }
    Frm().SetSelectZorlaItem(15); // no such number
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla1700);

    // A change made by code is no user click: the model stays as code set it.
    Frm().SelZ304_chk->SetChecked(true);
    EXPECT_TRUE(Frm().SelZ1700_chk->Checked());
}

namespace {
// A user's left click: the window system gives the box the focus on the press.
void UserClick(QWidget* w)
{
    w->setFocus(Qt::MouseFocusReason);
    LeftClick(w, QPointF(10, w->height() / 2));
}
} // namespace

TEST_F(MainWindow, UserClicksPickModelAndSide)
{
    Frm().show();
    Frm().activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(Frm().isActiveWindow());
    UserClick(Frm().SelZ304_chk);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    EXPECT_FALSE(Frm().SelZ308_chk->Checked());
    for (int i = 0; i < 4; ++i) { // the checked box stays checked, click after click
        UserClick(Frm().SelZ304_chk);
        EXPECT_TRUE(Frm().SelZ304_chk->Checked()) << "click " << i;
    }
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    UserClick(Frm().Rx_chkbox);
    EXPECT_TRUE(Frm().Rx_chkbox->Checked());
    EXPECT_FALSE(Frm().Tx_chkbox->Checked());
    EXPECT_EQ(Frm().Rx_chkbox->FontColor(), clMaroon);
    for (int i = 0; i < 4; ++i) {
        UserClick(Frm().Rx_chkbox);
        EXPECT_TRUE(Frm().Rx_chkbox->Checked()) << "click " << i;
    }
    UserClick(Frm().SelZ1700_chk); // transmitter only
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla1700);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_TRUE(Frm().Rx_chkbox->isHidden());
    Frm().SelAxx_Panel->setEnabled(false); // "next step" running: no choice by hand
    UserClick(Frm().SelZ307_chk);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla1700);
}

TEST_F(MainWindow, ClicksOnAWindowNotYetActiveStillPickOneModelAndSide)
{
    Frm().show();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(Frm().isActiveWindow());
    // The press gives no focus: the window is not active.
    const auto click = [](QWidget* w) {
        LeftClick(w, QPointF(10, w->height() / 2));
        ASSERT_FALSE(w->hasFocus());
    };
    click(Frm().SelZ308_chk); // the checked box stays checked
    EXPECT_TRUE(Frm().SelZ308_chk->Checked());
    click(Frm().SelZ304_chk);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    EXPECT_FALSE(Frm().SelZ308_chk->Checked());
    EXPECT_EQ(Frm().SelZ304_chk->FontColor(), clRed);
    click(Frm().Rx_chkbox);
    click(Frm().Rx_chkbox);
    EXPECT_TRUE(Frm().Rx_chkbox->Checked());
    EXPECT_FALSE(Frm().Tx_chkbox->Checked());
}

TEST_F(MainWindow, AutoSelection)
{
    struct Case { int startTag; bool startTx; std::uint16_t eeid; std::uint8_t status; int row; bool tx; bool done; };
    const Case cases[] = {
        {304, false, 0x0808, 0x01, RowZorla308, true, true},    // 308 transmitter
        {304, false, 0x0808, 0x13, RowZorla304, false, false},  // transmitter EEID, other status: wait
        {308, true, 0xAAAA, 0x03, RowZorla312, false, true},    // 312 receiver
        {312, true, 0xAAAA, 0x13, RowZorla308, false, true},    // 93LC46 receiver while 312 checked
        {706, true, 0xAAAA, 0x13, RowZorlaVanto, false, true},  // ... while Vanto checked: Vanto stays
        {405, true, 0xAAAA, 0x13, RowZorla304, false, true},    // ... while Kovra 304 checked
        {308, true, 0xAAAA, 0x11, RowZorla308, true, false},    // any other receiver status: nothing
        {307, false, 0xFFFF, 0x01, RowZorla307, true, true},    // blank transmitter: side only
        {312, true, 0x0000, 0x13, RowZorla308, false, true},    // blank receiver chip while 312 checked
        {1700, true, 0xFFFE, 0x13, RowZorla308, true, true},    // hidden receiver box: side stays
        {308, true, 0x0000, 0x03, RowZorla312, false, true},
    };
    Frm().show();
    for (const Case& c : cases) {
        Frm().Setlect_Zorla_chkbox(c.startTag);
        Frm().Setlect_RxTx_chkbox(c.startTx);
        AutoSelectDone = false;
        Frm().AutoSelectZorlaItem(c.eeid, c.status);
        EXPECT_EQ(Frm().GetSelectZorlaItem(), c.row) << std::hex << c.eeid << " " << int(c.status);
        EXPECT_EQ(Frm().Tx_chkbox->Checked(), c.tx) << std::hex << c.eeid << " " << int(c.status);
        EXPECT_EQ(AutoSelectDone, c.done) << std::hex << c.eeid << " " << int(c.status);
        EXPECT_FALSE(Frm().AutoSelectBusy());
    }
    // Done once: nothing more until cleared.
    Frm().Setlect_Zorla_chkbox(304);
    Frm().AutoSelectZorlaItem(0x0808, 0x01);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
}
