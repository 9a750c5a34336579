// The editor frame and the Zorla308 window's rules through the real form.
#include "Zorla308Fixture.h"
#include "common/EventWait.h"
#include "tests/editors/MainWindowScope.h"
#include "tests/editors/ModelEditorRows.h"

#include "device/text/CommFunit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/common/TxMemoryMap.h"
#include "shell/KeySetUnit1.h"
#include "sim/SimProgrammer.h"

#include <QCloseEvent>
#include <QDir>
#include <QTableWidget>

// The change handler rewrites "FE" to "00" at once, so FE never stays in the field.
TEST_F(Zorla308Fixture, GroupIdFEBecomes00AndStepsWithoutWrap)
{
    form->GID_Combo1->setText("FE");
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    struct Step {
        const char* from;
        int key;
        const char* to;
    };
    // Key 40 raises the group ID by one and key 38 lowers it, with no wrap past "FF" or "00". Both
    // "FF" down and "FD" up would land on FE, which is shown as "00". Keys 109 and 107 step across
    // a hex digit, from "10" to "0F" and back.
    for (const Step& s : {Step{"00", 38, "00"}, Step{"FF", 40, "FF"}, Step{"FF", 38, "00"}, Step{"FD", 40, "00"},
                          Step{"10", 109, "0F"}, Step{"0F", 107, "10"}}) {
        form->GID_Combo1->setText(s.from);
        form->GID_Combo1KeyDown(s.key);
        EXPECT_EQ(form->GID_Combo1->text(), QString::fromLatin1(s.to)) << s.from << " key " << s.key;
    }
}

TEST_F(Zorla308Fixture, IdStepsThroughTheParityList)
{
    // With an even group, key 40 steps the ID from 00000000 to 00000011 and key 38 steps back. Key
    // 38 stops at the first entry, while key 40 after the last entry, 11111111, returns to the
    // first.
    form->GID_Combo1->setText("03"); // even
    form->ID_Combo1->setText("00000000");
    form->ID_Combo1KeyDown(40);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000011"));
    form->ID_Combo1KeyDown(38);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    form->ID_Combo1KeyDown(38);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    form->ID_Combo1->setText("11111111");
    form->ID_Combo1KeyDown(40);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000")); // first after the last
    form->GID_Combo1->setText("07"); // odd
    form->ID_Combo1->setText("00000011");
    // With the odd group 07, key 40 from 00000011 gives 00000001.
    form->ID_Combo1KeyDown(40);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000001"));
}

TEST_F(Zorla308Fixture, ParityRuleOnLeavingTheEdits)
{
    // Focus is set first so the expectations can show that the exit handler keeps it after a
    // refused value.
    Focus(form->ID_Combo1);
    form->GID_Combo1->setText("03");
    form->ID_Combo1->setText("00000001");
    // ID 00000001 does not suit even group 03, so one MsgText[21] box appears and focus stays in
    // the ID edit. 00000011 then passes with no new box.
    form->ID_Combo1Exit();
    ASSERT_EQ(prompts.Count(PromptKind::MessageBox), 1);
    EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, MsgText[21]);
    EXPECT_TRUE(form->ID_Combo1->hasFocus());
    form->ID_Combo1->setText("00000011");
    form->ID_Combo1Exit();
    EXPECT_EQ(prompts.Count(PromptKind::MessageBox), 1);
    form->GID_Combo1->setText("01");
    // Group 01 with ID 00000011 gets MsgText[20], the message raised from the group side.
    form->GID_Combo1Exit();
    EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, MsgText[20]);
    // Leaving the group ID with "FE" (typed with the change handler off): "00", focus kept, no check.
    Focus(form->GID_Combo1);
    {
        // The blocker stops the change handler from rewriting "FE", so the exit handler meets it
        // first. The exit handler rewrites it to "00", keeps focus and skips the parity check.
        const QSignalBlocker b(form->GID_Combo1);
        form->GID_Combo1->setText("FE");
    }
    form->ID_Combo1->setText("00000001");
    const int boxes = prompts.Count(PromptKind::MessageBox);
    form->GID_Combo1Exit();
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_TRUE(form->GID_Combo1->hasFocus());
    EXPECT_EQ(prompts.Count(PromptKind::MessageBox), boxes);
}

TEST_F(Zorla308Fixture, MemoLimitAndReset)
{
    form->Customer_Memo->setText(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    // The memo keeps at most 16 characters, so the 17th is dropped.
    EXPECT_EQ(form->Customer_Memo->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    form->GID_Combo1->setText("42");
    form->SN_MEdit1->setText("12345678");
    // For group 42 the reset builds the memo from the serial "12345678" followed by "T01", and for
    // group 41 it clears the memo.
    form->ResetMemoBtnClick();
    EXPECT_EQ(form->Customer_Memo->text(), QStringLiteral("12345678T01"));
    form->GID_Combo1->setText("41");
    form->ResetMemoBtnClick();
    EXPECT_EQ(form->Customer_Memo->text(), QString());
}

TEST_F(Zorla308Fixture, CustomTimeSpinRules)
{
    struct Case {
        THmsEdits::Part part;
        int h, m, s;
        int eh, em, es;
    };
    const Case cases[] = {
        {THmsEdits::MinutePart, 18, 13, 0, 18, 12, 0}, {THmsEdits::SecondPart, 0, 0, 0, 0, 0, 2},
        {THmsEdits::HourPart, 19, 0, 0, 0, 0, 0},      {THmsEdits::HourPart, -1, 0, 0, 18, 0, 0},
        {THmsEdits::HourPart, 18, 13, 0, 17, 13, 0},   {THmsEdits::MinutePart, 18, 12, 18, 18, 11, 18},
        {THmsEdits::SecondPart, 18, 12, 18, 18, 12, 17}, {THmsEdits::MinutePart, 1, 60, 0, 1, 0, 0},
        {THmsEdits::SecondPart, 1, 0, -1, 1, 0, 59},
    };
    // ClampHms adjusts a time after one part moved. Hour 19 gives 0:00:00, hour -1 gives 18:00:00,
    // minute 60 gives 0 and second -1 gives 59. Times past 18:12:17 step back in the moved part,
    // for example 18:12:18 by seconds gives 18:12:17, and 0:00:00 by seconds gives 0:00:02.
    for (const Case& c : cases) {
        int h = c.h, m = c.m, s = c.s;
        ClampHms(c.part, h, m, s);
        EXPECT_EQ(std::tuple(h, m, s), std::tuple(c.eh, c.em, c.es)) << c.h << ":" << c.m << ":" << c.s;
    }
    // Through the mode-1 spin edits: the longest time is 18:12:17.
    LoadTx([](TEeprom24lc04& i) { i[132] = 0x01; });
    form->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
    // Check_MyShutTime_M1 applies the custom entry: the time panel shows and the group is
    // owner-painted with a caption frame.
    form->Check_MyShutTime_M1();
    EXPECT_FALSE(form->ShutTimePnl->isHidden());
    EXPECT_TRUE(form->Mode1_Shutdown_Gpx->IsDrawPaint()); // owner-painted, framed for the custom item
    EXPECT_TRUE(form->Mode1_Shutdown_Gpx->UseCaptiontFrame());
    EXPECT_FALSE(form->Mode1_Shutdown_Gpx->NoFrameLine());
    form->ShutTimePnl->SetTime(18, 12, 0);
    Focus(form->Second_M1_Edt);
    // Setting 30 seconds on top of 18:12 is clamped to 17, giving 18:12:17, and FValue holds
    // 18×3600 + 12×60 + 17 = 65537 seconds.
    form->Second_M1_Edt->setValue(30);
    EXPECT_EQ(form->Second_M1_Edt->value(), 17);
    EXPECT_EQ(form->MyShutTime_M1.FValue, 65537u);
}

TEST_F(Zorla308Fixture, SideSwitchShowsOneSide)
{
    // The captions are set so the window title can be checked as a caption followed by
    // ProgramVersionText.
    TxEditorCaption = QStringLiteral("Zorla 308/208  Transmitter");
    RxEditorCaption = QStringLiteral("Zorla 308/208  Receiver");
    // Switching to the receiver clears Zorla308_IsTxFlag, resets the ID to 00000000 and shows
    // 0xAAAA as the EEID.
    form->TxRx_is_Change(false);
    EXPECT_FALSE(Zorla308_IsTxFlag);
    EXPECT_EQ(form->windowTitle(), RxEditorCaption + ProgramVersionText);
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[110]);
    EXPECT_TRUE(form->TX_RF_Gpx->isHidden());
    EXPECT_TRUE(form->TypeKind_Combo->isHidden());
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    EXPECT_FALSE(form->Rx_Gpx01->isHidden());
    EXPECT_FALSE(form->DecodeFun_Btn->isHidden());
    EXPECT_FALSE(form->DecodeFun_Edit1->isEnabled());
    EXPECT_TRUE(form->Rx_StartLV_cbx->isHidden());
    EXPECT_TRUE(form->TransmitterMenu1->isHidden());
    EXPECT_EQ(form->GetEEID_MEdit(), 0xAAAA);
    // Back on the transmitter, the function code is reset to "000000" and the receiver menu is
    // hidden.
    form->TxRx_is_Change(true);
    EXPECT_EQ(form->windowTitle(), TxEditorCaption + ProgramVersionText);
    EXPECT_TRUE(form->Rx_Gpx01->isHidden());
    EXPECT_TRUE(form->DecodeFun_Btn->isHidden());
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("000000"));
    EXPECT_FALSE(form->TypeKind_Combo->isHidden());
    EXPECT_FALSE(form->TypeKind_Combo->isEnabled());
    EXPECT_TRUE(form->ReceiverMenu1->isHidden());
    // Fixed states.
    EXPECT_FALSE(form->SN_MEdit1->isEnabled());
    EXPECT_FALSE(form->Band_Combo->isEnabled());
    EXPECT_TRUE(form->RepairDate_gpx->isHidden());
    EXPECT_TRUE(form->OneKeyWriteBtn->isHidden());

    // After a frequency-hopping transmitter the receiver still shows its group ID.
    LoadTx([](TEeprom24lc04& i) { i[13] = 0xB8; });
    // Kind byte 0xB8 hides the normal ID panel. Loading a receiver with word 4 = 0x42AA brings it
    // back, with the group ID taken from that word's high byte.
    EXPECT_TRUE(form->ID_Normal_Panel->isHidden());
    LoadRx([](TEeprom93lc46& i) { i[4] = 0x42AA; });
    EXPECT_FALSE(form->ID_Normal_Panel->isHidden());
    EXPECT_FALSE(form->GID_Combo1->isHidden());
    EXPECT_TRUE(form->ID_FHSS_Panel->isHidden());
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
}

TEST_F(Zorla308Fixture, ModeMatrixAndStartMethod)
{
    // The firmware version is set before each LoadTx so that the load applies the mode rules with
    // it.
    TxFirmwareVersion = 0x0427;
    LoadTx([](TEeprom24lc04&) {});
    EXPECT_TRUE(form->Pnl_M0_Safety->isHidden()); // older firmware: no safety wake
    EXPECT_TRUE(form->Pnl_M1->isHidden());
    EXPECT_FALSE(form->PSSR_check->isHidden());
    // Start method 2 hides PSSR and start method 1 shows it again.
    form->Start_SEL2->SetChecked(true);
    EXPECT_TRUE(form->PSSR_check->isHidden());
    form->Start_SEL1->SetChecked(true);
    EXPECT_FALSE(form->PSSR_check->isHidden());

    TxFirmwareVersion = 0x0428;
    LoadTx([](TEeprom24lc04&) {});
    EXPECT_FALSE(form->Pnl_M0_Safety->isHidden());
    form->Mode_RGp->SetItemIndex(1); // the user's mode 1
    EXPECT_TRUE(form->Pnl_M0_Safety->isHidden());
    EXPECT_FALSE(form->Pnl_M1->isHidden());
    EXPECT_TRUE(form->PSSR_check->isHidden());
    EXPECT_FALSE(form->EMS_Check->isHidden());
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isHidden());
    // Mode 1 without rechargeable starts on entry 2. Checking rechargeable moves the list to entry
    // 7 and locks it.
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), 2); // "03 mins"
    form->Mode1_rechargeable_chk->setChecked(true);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), 7); // no shutdown
    EXPECT_FALSE(form->Mode1_Shutdown_Cbx->isEnabled());
}

TEST_F(Zorla308Fixture, WakeAndRechargeableExcludeEachOther)
{
    // Kind byte 0xA8 with mode 1 at byte 132 makes the wake box visible.
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0xA8;
        i[132] = 0x01;
    });
    EXPECT_FALSE(form->StartBtnWakup_Chk->isHidden());
    Focus(form->StartBtnWakup_Chk);
    // Checking wake hides rechargeable and swaps in the wake-up list on entry 1. Unchecking wake
    // shows rechargeable again, and checking rechargeable hides wake.
    form->StartBtnWakup_Chk->setChecked(true);
    EXPECT_TRUE(form->Mode1_rechargeable_chk->isHidden());
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->itemText(1), QStringLiteral("15 secs")); // the wake-up list
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), 1);
    form->StartBtnWakup_Chk->setChecked(false);
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isHidden());
    form->Mode1_rechargeable_chk->setChecked(true);
    EXPECT_TRUE(form->StartBtnWakup_Chk->isHidden());
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetNoShutdownIndex(1));

    // An image with both bits: rechargeable wins, and the list is the one packed from then on.
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        LoadTx([kind](TEeprom24lc04& i) {
            i[13] = kind == 1 ? 0xA8 : 0xB8;
            i[132] = 0x01;
            // Both bits 0x01 and 0x20 are set, with code 255 at byte 142.
            i[133] = 0x01 | 0x20;
            i[142] = 255;
        });
        EXPECT_TRUE(form->Mode1_rechargeable_chk->isChecked());
        EXPECT_FALSE(form->StartBtnWakup_Chk->isChecked());
        Focus(form->Mode1_rechargeable_chk);
        form->Mode1_rechargeable_chk->setChecked(false);
        // Unchecking rechargeable gives the list without wake-up, starting at "03 mins". "40 secs"
        // sits at index 1 for kind 1 and index 0 for kind 2, and it packs as code 1 with both bits
        // cleared.
        EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentText(), QStringLiteral("03 mins"));
        form->Mode1_Shutdown_Cbx->setCurrentIndex(kind == 1 ? 1 : 0); // "40 secs"
        EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentText(), QStringLiteral("40 secs"));
        Zorla308Frm_To_TxRom(form.get());
        EXPECT_EQ(Zorla308TxRom[133] & 0x21, 0);
        EXPECT_EQ(Zorla308TxRom[142], 1); // the code of "40 secs"
    }
}

TEST_F(Zorla308Fixture, SafetyWakeShowsItsTimeAndLink)
{
    // An empty edit loads the default image, whose mode-0 safety panel is shown.
    LoadTx([](TEeprom24lc04&) {});
    form->show();
    EXPECT_FALSE(form->Pnl_M0_Safety->isHidden());
    EXPECT_TRUE(form->Mode0_Shutdown_Gpx->isHidden());
    form->SafeBtnWake_M0_Chk->setChecked(true);
    EXPECT_FALSE(form->Mode0_Shutdown_Gpx->isHidden());
    // The link line from the safety panel has three points while the wake is checked and none once
    // it is unchecked.
    EXPECT_EQ(form->img_Pnl_M0_Safety->Line().size(), 3);
    form->Mode0_Shutdown_Cbx->setCurrentIndex(6);
    form->Mode0_Shutdown_CbxChange();
    // Custom entry 6 shows the time panel. Unchecking the wake hides the group and resets the list
    // to entry 0.
    EXPECT_FALSE(form->ShutTimeM0_Pnl->isHidden());
    form->SafeBtnWake_M0_Chk->setChecked(false);
    EXPECT_TRUE(form->Mode0_Shutdown_Gpx->isHidden());
    EXPECT_EQ(form->Mode0_Shutdown_Cbx->currentIndex(), 0);
    EXPECT_TRUE(form->img_Pnl_M0_Safety->Line().isEmpty());
}

TEST_F(Zorla308Fixture, SelectorStepsFollowTheStepCount)
{
    LoadTx([](TEeprom24lc04& i) {
        // Byte 129 at 1 means two steps, and 0x33 puts I+II in the first step. With bytes 240 and
        // 241 set as here, the selector group must be shown.
        i[240] = 0x04;
        i[241] = 0x20;
        i[129] = 1;
        i[130] = 0x33;
    });
    ASSERT_FALSE(form->Selector_Gpx->isHidden());
    EXPECT_EQ(form->SW_Step[0]->currentText(), QStringLiteral("I+II"));
    form->SelectorSW->setCurrentIndex(2);
    // Moving to three steps writes 129 = 2 and resets every step to its default: I, II, I+II.
    form->SelectorSWChange();
    EXPECT_EQ(Zorla308TxRom[129], 2);
    EXPECT_EQ(form->SW_Step[0]->currentText(), QStringLiteral("I"));
    EXPECT_EQ(form->SW_Step[1]->currentText(), QStringLiteral("II"));
    EXPECT_EQ(form->SW_Step[2]->currentText(), QStringLiteral("I+II"));
    EXPECT_TRUE(form->SW_Step[3]->isHidden());
    EXPECT_FALSE(form->SelectorSW_SafePb_Chk->isHidden());
    form->SW_Step[2]->setCurrentIndex(-1);
    EXPECT_TRUE(Zorla308_SelectionIncomplete(form.get()));
    // Because the count already matches byte 129, the handler leaves the empty step alone, and
    // only the reset button restores it.
    form->SelectorSWChange(); // same count as byte 129: nothing changes
    EXPECT_EQ(form->SW_Step[2]->currentIndex(), -1);
    form->SelectorResetBtnClick();
    EXPECT_EQ(form->SW_Step[2]->currentText(), QStringLiteral("I+II"));
    form->SelectorSW->setCurrentIndex(0);
    form->SelectorSWChange();
    EXPECT_TRUE(form->SelectorSW_SafePb_Chk->isHidden());
}

TEST_F(Zorla308Fixture, SaveRefusesAnIncompleteSelection)
{
    // With no channel selected, Save1Click shows Zorla308Text + MsgText[48] and never opens the
    // save dialog.
    form->CH_Combo->setCurrentIndex(-1);
    form->Save1Click();
    ASSERT_EQ(prompts.Count(PromptKind::MessageBox), 1);
    EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, Zorla308Text + MsgText[48]);
    EXPECT_EQ(prompts.Count(PromptKind::SaveFile), 0);
}

TEST_F(Zorla308Fixture, StopChannelIsRefusedAndDrawnStruck)
{
    LoadTx([](TEeprom24lc04& i) { i[138] = 2; }); // 301 MHz
    // On this band "21" is a stop channel and "22" is not. Index 20 selects "21", so the change
    // handler throws ErrorMessage and the combo is left on "21".
    EXPECT_TRUE(form->CH_Combo->IsStopChannelText(QStringLiteral("21")));
    EXPECT_FALSE(form->CH_Combo->IsStopChannelText(QStringLiteral("22")));
    Focus(form->CH_Combo);
    form->CH_Combo->setCurrentIndex(20);
    form->CH_Combo->setEnabled(true);
    EXPECT_THROW(form->CH_ComboChange(), ErrorMessage);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("21"));
}

TEST_F(Zorla308Fixture, CloseAsksAndCancelLeavesTheTransfer)
{
    form->show();
    TransferCancel = 0;
    // Cancel on the close question keeps the window open and leaves TransferCancel at 0. OK
    // through the exit button hides the window and sets TransferCancel to 1.
    prompts.Answer(mrCancel);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(TransferCancel, 0); // a running transfer goes on
    ASSERT_EQ(prompts.Count(PromptKind::MessageDlg), 1);
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, MsgText[56] + Zorla308Text + MsgText[57]);
    prompts.Answer(mrOk);
    form->EXIT_ButtonClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TransferCancel, 1);
}

TEST_F(Zorla308Fixture, LockingRestoresThePollFlag)
{
    {
        // DeviceOperation locks the form for its lifetime: it disables the button and main panel
        // and sets StatusPollBusy, and a second operation inside it does not start. When it leaves
        // scope the controls come back, the flag is cleared and TransferCancel is set to 1.
        TModelEditorFrm::DeviceOperation op(form.get(), form->ReadDataBtn);
        ASSERT_TRUE(op.Started());
        EXPECT_FALSE(form->ReadDataBtn->isEnabled());
        EXPECT_FALSE(form->MainPanel1->isEnabled());
        EXPECT_TRUE(StatusPollBusy);
        TModelEditorFrm::DeviceOperation nested(form.get(), form->SendDataBtn);
        EXPECT_FALSE(nested.Started());
    }
    EXPECT_TRUE(form->ReadDataBtn->isEnabled());
    EXPECT_TRUE(form->MainPanel1->isEnabled());
    EXPECT_FALSE(StatusPollBusy);
    EXPECT_EQ(TransferCancel, 1);
    // Inside a running status tick no operation starts.
    StatusPollBusy = true;
    {
        // With a status tick already running, the operation neither starts nor disables the panel,
        // and it leaves the flag as it found it.
        TModelEditorFrm::DeviceOperation op(form.get(), form->ReadDataBtn);
        EXPECT_FALSE(op.Started());
        EXPECT_TRUE(form->MainPanel1->isEnabled());
    }
    EXPECT_TRUE(StatusPollBusy);
    StatusPollBusy = false;
}

TEST_F(Zorla308Fixture, StatusTextOnlyWhileShowing)
{
    EXPECT_FALSE(Set_Zorla308_StatusText({"a", "b"}));
    form->show();
    // An empty list returns false even while the form is shown, and with items the second one,
    // "b", goes to panel 1.
    EXPECT_FALSE(Set_Zorla308_StatusText({}));
    EXPECT_TRUE(Set_Zorla308_StatusText({"a", "b"}));
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("b"));
    // With the shared pointer cleared, the call returns false although the form still exists.
    Zorla308Frm = nullptr;
    EXPECT_FALSE(Set_Zorla308_StatusText({"a"}));
}

TEST_F(Zorla308Fixture, PagesAndStepButtons)
{
    form->show();
    EXPECT_TRUE(form->Pre_Button1->isHidden());
    EXPECT_FALSE(form->Next_Button1->isHidden());
    // Next moves to the second page and swaps which step button is visible.
    form->Next_Button1Click();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_FALSE(form->Pre_Button1->isHidden());
    EXPECT_TRUE(form->Next_Button1->isHidden());
}

TEST_F(Zorla308Fixture, FontsFollowTheWindowWithinTheirLimits)
{
    const QSize design = form->size();
    const int pt = form->EXIT_Button->font().pointSize();
    ASSERT_GT(pt, 0);
    form->show();
    WaitForFrameKeeper(*form); // the user's hand from then on
    // Each resize is followed by processEvents so that the font update runs before the
    // expectation.
    const auto resizeTo = [&](QSize s) {
        form->resize(s);
        QApplication::processEvents();
    };
    resizeTo(design * 4);
    // At four times the design size the font stops at 18 points. At the design size it returns to
    // its starting size, and a 10×10 request is held to at least 640×400.
    EXPECT_EQ(form->EXIT_Button->font().pointSize(), 18);
    resizeTo(design);
    EXPECT_EQ(form->EXIT_Button->font().pointSize(), pt);
    resizeTo(QSize(10, 10));
    EXPECT_GE(form->width(), 640);
    EXPECT_GE(form->height(), 400);
}

TEST_F(Zorla308Fixture, FunctionCodeOfWrongLengthOpensNothing)
{
    // On the receiver side, a five-digit code opens no key-set dialog and leaves the text as
    // typed.
    form->TxRx_is_Change(false);
    form->DecodeFun_Edit1->setText("12345");
    form->DecodeFun_BtnClick();
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("12345"));
    EXPECT_EQ(KeySetFrm1, nullptr);
}

const SuiteCase<AdapterCase> Zorla308MainWindowAdapter{
    AdapterCase{&Zorla308Row,
                false,
                ReceiverFileOfGroup42,
                {{"GID_Combo1", "42"}},
                [](IModelEditor& editor, const RecordingPrompts& prompts) {
                    editor.Form()->show();
                    // Through the adapter the status text reaches panel 0 once the form is shown.
                    // CloseWithoutQuestion hides the form without any close question.
                    editor.SetStatusText({QStringLiteral("ready")});
                    EXPECT_EQ(Zorla308Frm->StatusBar1->PanelText(0), QStringLiteral("ready"));
                    editor.CloseWithoutQuestion();
                    EXPECT_FALSE(editor.Form()->isVisible());
                    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 0);
                },
                {}}};

// End to end against the simulated programmer: a board with firmware 04.24 is read with the flag
// fix and written back with the board's own meaning of the two bits.
TEST_F(Zorla308Fixture, ReadAndWriteABoardWithFirmware0424)
{
    sim::Board board = sim::Board::tx24(0x0808, 0x0424);
    board.bytes[132] = 0x41; // mode 1; bit 6 holds the "PBs 1~6 only" interlock on this firmware
    // Byte 140 at 3 reads as channel "03", and with byte 141 at 129 Straight_cbx reads unchecked.
    board.bytes[140] = 3;
    board.bytes[141] = 129;
    auto s = sim::installSimulator(board);
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    // The read moves bit 6 of 0x41 to bit 7, giving 0x81 in the image, and the write returns it to
    // 0x41 on the board.
    EXPECT_EQ(Zorla308TxRom[132], 0x81);
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 1);
    EXPECT_EQ(form->BtnInterlock_Cbx->currentIndex(), 1);
    EXPECT_FALSE(form->Straight_cbx->isChecked());
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("03"));
    // After the read the operation lock has cleared the poll flag and re-enabled the read button.
    EXPECT_FALSE(StatusPollBusy);
    EXPECT_TRUE(form->ReadDataBtn->isEnabled());

    // Index 4 writes channel 5 at byte 140.
    form->CH_Combo->setCurrentIndex(4);
    prompts.Answer(mrOk); // "are you sure" for a programmed board
    ASSERT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(s->board().bytes[132], 0x41);
    EXPECT_EQ(s->board().bytes[140], 5);
    EXPECT_TRUE(form->SendDataBtn->isEnabled());
}

const SuiteCase<RechargeableCase> Zorla308RechargeableList{RechargeableCase{&Zorla308Row}};

const SuiteCase<MainWindowEditCase> Zorla308EditorFromTheMainWindow{
    MainWindowEditCase{&Zorla308Row, std::nullopt, {}, {}}};
