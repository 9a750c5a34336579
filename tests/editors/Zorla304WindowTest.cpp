// The Zorla304 editor window: mode and rechargeable rules, sides, function code, the main window's
// adapter, and reading and writing boards end to end against the simulated programmer.
#include "Zorla304Fixture.h"
#include "tests/editors/MainWindowScope.h"
#include "tests/editors/ModelEditorRows.h"

#include "device/text/CommFunit.h"
#include "device/windows/GaugeUnit1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/FrameEditorAdapter.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The form is checked as built before any image is loaded, so these first expectations show the
// kind-0 defaults.
TEST_F(Zorla304Fixture, ModeRules)
{
    // Kind 0 starts in mode 1: EMS and the shutdown group shown, PSSR disabled.
    EXPECT_FALSE(form->Mode1_Shutdown_Gpx->isHidden());
    EXPECT_FALSE(form->EMS_Check->isHidden());
    EXPECT_FALSE(form->PSSR_check->isEnabled());
    // Rechargeable is checked before item 0 is chosen, which shows that leaving mode 1 unchecks
    // the box as well as hiding it, so a hidden box never keeps a checked state.
    form->Mode1_rechargeable_chk->setChecked(true);
    form->Mode_RGp->SetItemIndex(0);
    // Item 0 resets the mode-1 list to its first entry, and returning to item 1 picks the table's
    // default index for kind 0.
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), 0);
    EXPECT_TRUE(form->Mode1_Shutdown_Gpx->isHidden());
    EXPECT_TRUE(form->EMS_Check->isHidden());
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isChecked());
    EXPECT_TRUE(form->Mode1_rechargeable_chk->isHidden());
    EXPECT_TRUE(form->PSSR_check->isEnabled());
    // The POS tooltip is rewritten on each mode switch: FuncNoteText[1] for item 0 and
    // FuncNoteText[2] for item 1.
    EXPECT_EQ(form->POS_Check->toolTip(), FuncNoteText[1]);
    form->Mode_RGp->SetItemIndex(1);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetDefaultIndex(0, false));
    EXPECT_EQ(form->POS_Check->toolTip(), FuncNoteText[2]);

    // Rechargeable selects "no shutdown" and disables the list; unchecking enables it and keeps it.
    form->Mode1_rechargeable_chk->setChecked(true);
    // Indexes come from TTXMode1_ShutdownTimes with kind 0 rather than fixed numbers, so the
    // expectations follow the table's own order.
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetNoShutdownIndex(0));
    EXPECT_FALSE(form->Mode1_Shutdown_Cbx->isEnabled());
    EXPECT_FALSE(form->Mode1_Shutdown_Gpx->isEnabled());
    form->Mode1_rechargeable_chk->setChecked(false);
    EXPECT_TRUE(form->Mode1_Shutdown_Cbx->isEnabled());
    // Unchecking does not restore the earlier entry: the list stays on "no shutdown" until another
    // entry is picked.
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetNoShutdownIndex(0));
    EXPECT_TRUE(form->DeadMan_Chk->isHidden());

    // Kinds 1 and 2: mode 1 fixed, the kind-0 options hidden, the kind's EEID.
    LoadTx([](TEeprom24lc04& i) { i[13] = 0xB4; });
    // After the load the kind comes from the image, so the mode group and the kind combo are both
    // locked.
    EXPECT_FALSE(form->Mode_RGp->isEnabled());
    EXPECT_TRUE(form->POS_Check->isHidden());
    EXPECT_TRUE(form->tx_Left_pnl->isHidden());
    EXPECT_FALSE(form->FHSS_pnl->isHidden());
    // The EEID read back is 0x04B4, and its low byte is the 0xB4 just written to byte 13.
    EXPECT_EQ(form->GetEEID_MEdit(), 0x04B4);
    EXPECT_FALSE(form->TypeKind_Combo->isEnabled());
}

// TxRx_is_Change(false) switches the same form to the receiver side without loading another image.
TEST_F(Zorla304Fixture, SidesAndFunctionCode)
{
    EXPECT_TRUE(form->Rx_Gpx01->isHidden());
    EXPECT_TRUE(form->DecodeFun_Btn->isHidden());
    EXPECT_FALSE(form->Options_Pnl->isHidden());
    form->TxRx_is_Change(false);
    EXPECT_FALSE(form->Rx_Gpx01->isHidden());
    EXPECT_TRUE(form->Options_Pnl->isHidden());
    EXPECT_TRUE(form->Mode_RGp->isHidden());
    EXPECT_FALSE(form->DecodeFun_Btn->isHidden());
    EXPECT_FALSE(form->DecodeFun_Edit1->isEnabled());
    EXPECT_TRUE(form->Rx13849_Act_Label->isHidden());
    // On the receiver, panel 2 of the status bar holds MsgText[110].
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[110]);
    // On the receiver the EEID field shows 0xAAAA.
    EXPECT_EQ(form->GetEEID_MEdit(), 0xAAAA);

    // A code that is not four digits opens nothing.
    form->DecodeFun_Edit1->setText("123");
    // With three digits the click returns before any dialog opens, so no timer is needed and the
    // text stays as typed.
    form->DecodeFun_BtnClick();
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("123"));

    // The dialog gets the four digits padded with "00"; OK stores the first four of its code.
    form->DecodeFun_Edit1->setText("1234");
    QString shown;
    // DecodeFun_BtnClick runs the key-set dialog modally, so the checks are queued on a zero-delay
    // timer that fires inside the dialog's event loop. The lambda reads the code the dialog was
    // given, then presses OK to end that loop.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(KeySetFrm1, nullptr);
        shown = KeySetFrm1->Code();
        EXPECT_TRUE(KeySetFrm1->Switch_Cbx->isHidden());
        KeySetFrm1->OkBtn->click();
    });
    form->DecodeFun_BtnClick();
    // The typed "1234" plus "00" gives the six characters "123400" the dialog was shown.
    EXPECT_EQ(shown, QStringLiteral("123400"));
    // The dialog is told model 304, and once it closes KeySetFrm1 is null again.
    EXPECT_EQ(KeySetModelNumber, 304);
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("1234"));
    EXPECT_EQ(KeySetFrm1, nullptr);
}

TEST_F(Zorla304Fixture, PowerHintIsTheSelectedItem)
{
    // The change handler is called by hand because setCurrentIndex alone is not relied on. The
    // tooltip copies the selected item's text, and with no selection (index -1) the mouse-enter
    // handler clears it.
    form->dBm_cbx->setCurrentIndex(1);
    form->dBm_cbxChange();
    EXPECT_EQ(form->dBm_cbx->toolTip(), form->dBm_cbx->itemText(1));
    form->dBm_cbx->setCurrentIndex(-1);
    form->dBm_cbxMouseEnter();
    EXPECT_EQ(form->dBm_cbx->toolTip(), QString());
}

// The status text is written only while the editor shows.
const SuiteCase<AdapterCase> Zorla304MainWindowAdapter{
    AdapterCase{
        &Zorla304Row,
        false,
        ReceiverFileOfGroup42,
        {{"GID_Combo1", "42"}},
        [](IModelEditor& editor, const RecordingPrompts&) {
            // While the form is not shown, the call returns false.
            EXPECT_FALSE(Set_Zorla304_StatusText({QStringLiteral("ready")})); // not showing
            editor.Form()->show();
            // The call succeeds with four items, and the second one, "board", lands in panel 1.
            EXPECT_TRUE(Set_Zorla304_StatusText({QStringLiteral("ready"), QStringLiteral("board"), QStringLiteral("x"), QStringLiteral("dropped")}));
            EXPECT_EQ(Zorla304Frm->StatusBar1->PanelText(1), QStringLiteral("board"));
            // An empty list returns false even while the form is shown.
            EXPECT_FALSE(Set_Zorla304_StatusText({}));
            editor.CloseWithoutQuestion();
        },
        [] { EXPECT_FALSE(Set_Zorla304_StatusText({QStringLiteral("ready")})); }}};

// ---- End to end against the simulated programmer

TEST_F(Zorla304Fixture, ReadEditWriteTransmitter)
{
    // tx24 takes the board's EEID and firmware, here 0x0404 and 04.23, which the gate message
    // below prints. Bytes 38 and 39 give an ID-change counter of 7, and bytes 132 and 142 make a
    // mode-1 image.
    sim::Board board = sim::Board::tx24(0x0404, 0x0423);
    board.bytes[132] = 0x01;
    board.bytes[142] = 8;
    board.bytes[38] = 0x00;
    board.bytes[39] = 0x07;
    auto s = sim::installSimulator(board);
    form->show();
    // If the read fails, every recorded prompt is printed to show which step refused.
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("12"));
    // LastID holds the ID that was read, 0x33, and the later write stores it at byte 11 as the
    // previous ID.
    EXPECT_EQ(LastID, 0x33);
    EXPECT_EQ(IDChangeCount, 7);
    const PromptRecord* ok = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->title, QStringLiteral("Zorla304 TX Reading"));
    // The success dialog is timed. Its ticks are 3 when the form is shown during the read and 4
    // when it is hidden, as the receiver read shows.
    EXPECT_EQ(ok->ticks, 3);

    // The custom mode-1 time needs firmware 04.24: refused on 04.23, nothing written.
    form->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
    // SetTime(0, 1, 0) enters a custom time of one minute.
    form->ShutTimePnl->SetTime(0, 1, 0);
    EXPECT_FALSE(form->SendDataBtnClick());
    const PromptRecord* gate = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->title, QStringLiteral("Zorla 304"));
    EXPECT_TRUE(gate->text.startsWith(QStringLiteral("[Advanced Mode1 Shutdown Time] Function, \r\n")));
    EXPECT_TRUE(gate->text.endsWith(QStringLiteral(" 04.23 < 04.24")));
    // Byte 133 on the board is still 0, so the refusal came before any cell was written.
    EXPECT_EQ(s->board().bytes[133], 0);

    // Another entry and a new ID: asked, written, read back.
    form->Mode1_Shutdown_Cbx->setCurrentIndex(4);
    // The ID "00110111" is 0x37, which the board receives at byte 137.
    form->ID_Combo1->setText("00110111");
    form->Customer_Memo->setText("HOIST 7");
    // The OK answer is queued before the send for the "are you sure" question that comes for a
    // board already programmed.
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    // The question joins MsgText[92], the model text, MsgText[127] and a question mark.
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, MsgText[92] + Zorla304Text + " " + MsgText[127] + "?");
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla304 TX Writing"));
    EXPECT_EQ(s->board().bytes[137], 0x37);
    EXPECT_EQ(s->board().bytes[11], 0x33); // the previous ID
    // The counter read as 7 from byte 39 is written back one higher.
    EXPECT_EQ(s->board().bytes[39], 8);    // the counter counted
    // Byte 142 gets the code GetValueOfIndex gives for entry 4 of the kind-0 list.
    EXPECT_EQ(s->board().bytes[142], TTXMode1_ShutdownTimes::GetValueOfIndex(0, false, 4));
    // The memo starts at byte 192, so "HOIST 7" puts 'H' there.
    EXPECT_EQ(s->board().bytes[192], 'H');
    EXPECT_EQ(s->board().bytes[240], 0x04); // not in the write list
}

TEST_F(Zorla304Fixture, KovraBoardReadsButIsNotWritten)
{
    // A board with EEID 0x04A5 and firmware 04.24 reads as kind 1, and the EEID field shows
    // 0x04A4.
    auto s = sim::installSimulator(sim::Board::tx24(0x04A5, 0x0424));
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 1);
    EXPECT_EQ(form->GetEEID_MEdit(), 0x04A4);
    // A copy of the board is kept so the refused send can be shown to leave every byte as it was.
    const sim::Board before = s->board();
    EXPECT_FALSE(form->SendDataBtnClick());
    const PromptRecord* r = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->title, QStringLiteral("Zorla 304 Transmitter"));
    EXPECT_EQ(r->text, QStringLiteral("EEPROM ID Diffence!\r\n(Transmitter TypeID Diffence!)"));
    EXPECT_EQ(s->board().bytes, before.bytes);

    // A 307 transmitter is refused when reading.
    prompts.Clear();
    // A board with EEID 0x0707 is refused on read, under the reader's title "Z304 Tx Reading"
    // rather than the send refusal's title.
    auto s307 = sim::installSimulator(sim::Board::tx24(0x0707, 0x0424));
    EXPECT_FALSE(form->ReadDataBtnClick());
    r = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->title, QStringLiteral("Z304 Tx Reading"));
    EXPECT_EQ(r->text, MsgText[100] + " " + Zorla304Text + " " + MsgText[127] + "!!");
}

TEST_F(Zorla304Fixture, ReadGivesUpAfterSixFailuresInARow)
{
    sim::Board board = sim::Board::tx24(0x0404, 0x0424);
    auto s = sim::installSimulator(board);
    // The reply to R24 at address 300 is dropped five times. The read retries and still succeeds,
    // because it gives up only after six failures in a row.
    s->addFault(sim::Fault::noReply("R24").at(300).times(5));
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();

    // The value 0x55 is loaded at byte 136 first, so the failed read can be shown to leave both
    // the image and the form on it.
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x55; });
    const TEeprom24lc04 before = Zorla304TxRom;
    s->addFault(sim::Fault::noReply("R24").at(300).times(6));
    prompts.Clear();
    EXPECT_FALSE(form->ReadDataBtnClick());
    // A read that ends early leaves the gauge below 100.
    EXPECT_LT(GaugePercent, 100);
    const PromptRecord* r = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->title, QStringLiteral("Zorla 304 TX Reading"));
    // Address 300 is 0x012C, the value shown in the error text.
    EXPECT_EQ(r->text, MsgText[139] + "\r\nRead for ox012C error...");
    EXPECT_EQ(Zorla304TxRom, before);
    // GID still shows "55", the byte-136 value loaded before the failed read.
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("55"));
}

TEST_F(Zorla304Fixture, ReadEditWriteReceiver)
{
    // rx93(0x12) builds a receiver board whose group ID reads as "12".
    auto s = sim::installSimulator(sim::Board::rx93(0x12));
    form->TxRx_is_Change(false);
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("12"));
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla304 RX Reading"));
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->ticks, 4); // read while the editor is hidden

    form->GID_Combo1->setText("3C");
    form->DecodeFun_Edit1->setText("7654");
    form->Rx_U2D2_chk->setChecked(true);
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, MsgText[92] + "Zorla 304 " + MsgText[126] + "?");
    // Word 4 holds the new group ID 0x3C in its high byte and 0xAA in its low byte.
    EXPECT_EQ(s->board().words[4], 0x3CAA);
    EXPECT_EQ(s->board().words[5] >> 8, 0x12); // the previous group ID
    // The four digits "7654" are written as the hex word 0x7654. Word 8 would take digits five and
    // six in its high byte, and there are none here.
    EXPECT_EQ(s->board().words[7], 0x7654);
    EXPECT_EQ(s->board().words[8], 0x0000);
    // Rx_U2D2_chk sets bit 1 of word 9's high byte.
    EXPECT_EQ(s->board().words[9] >> 8 & 0x02, 0x02);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla304 RX Writing"));
}

// Its mode-1 list is the one without pushbutton wake-up whatever the wake bit.
const SuiteCase<RechargeableCase> Zorla304RechargeableList{Zorla304Row,
                                                           NotApplicable{"no mode-1 list with pushbutton wake-up"}};

const SuiteCase<MainWindowEditCase> Zorla304EditorFromTheMainWindow{
    MainWindowEditCase{&Zorla304Row, std::nullopt, {}, {}}};
