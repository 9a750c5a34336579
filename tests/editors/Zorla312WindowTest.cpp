// The Zorla312 editor window: the MSSI/FSI rules, the safety wake, the display-only selector, the
// side switch, its texts, its look, and reading and writing simulated boards of both sides.
#include "Zorla312Fixture.h"
#include "tests/editors/MainWindowScope.h"
#include "tests/editors/ModelEditorRows.h"

#include "device/windows/GaugeUnit1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QDir>
#include <QPushButton>

namespace {

void TwoSteps(TEeprom24lc04& i)
{
    i[129] = 1;
    i[130] = 0x12;
}

} // namespace

// MSSI_Chk is offered only while the selector has a nonzero index and none of SSI, straight layout
// or a button interlock is set, and checking it withdraws each of those options in turn.
TEST_F(Zorla312Fixture, MssiOfferedOnlyWithTheSelectorAndNoConflictingOption)
{
    // TwoSteps gives selector byte 129 the value 1; an image left at index 0 would start with
    // MSSI_Chk hidden, as the second half of this test shows.
    LoadTx(TwoSteps);
    EXPECT_TRUE(form->MSSI_Chk->isVisibleTo(form.get()));
    EXPECT_TRUE(form->MSSI_Chk->isEnabled());
    // Checking MSSI hides the SSI and straight options, disables the interlock combo and hides the
    // safety wake panel.
    Click(form->MSSI_Chk);
    ASSERT_TRUE(form->MSSI_Chk->isChecked());
    EXPECT_TRUE(form->SelectorSW_SafePb_Chk->isHidden());
    EXPECT_TRUE(form->Straight_cbx->isHidden());
    EXPECT_FALSE(form->BtnInterlock_Cbx->isEnabled());
    EXPECT_TRUE(form->Pnl_M0_Safety->isHidden()); // the safety wake is kept away too

    // The change handler is run right after setting the index; leaving the selector at index 0
    // clears MSSI, hides it and gives every withdrawn option back.
    form->SelectorSW->setCurrentIndex(0);
    form->SelectorSWChange();
    EXPECT_FALSE(form->MSSI_Chk->isChecked());
    EXPECT_TRUE(form->MSSI_Chk->isHidden());
    EXPECT_FALSE(form->Straight_cbx->isHidden());
    EXPECT_TRUE(form->BtnInterlock_Cbx->isEnabled());
    EXPECT_FALSE(form->Pnl_M0_Safety->isHidden());

    // Any of SSI, straight layout or an interlock withdraws the offer.
    for (auto set : std::vector<std::function<void()>>{
             [&] { form->SelectorSW_SafePb_Chk->setChecked(true); },
             [&] { form->Straight_cbx->setChecked(true); },
             [&] {
                 // The interlock takes effect when its change handler runs, so the handler is
                 // called here after the new index is set.
                 form->BtnInterlock_Cbx->setCurrentIndex(3);
                 form->BtnInterlock_CbxChange();
             }}) {
        // Each setter starts from a freshly loaded image, so the check before it proves that MSSI
        // was enabled and only that one setter withdraws it.
        LoadTx(TwoSteps);
        ASSERT_TRUE(form->MSSI_Chk->isEnabled());
        set();
        EXPECT_FALSE(form->MSSI_Chk->isEnabled());
        EXPECT_TRUE(form->MSSI_Chk->isHidden());
    }
}

// With the wake bytes set, StartBtnWakup_Chk loads checked and hides MSSI and the rechargeable
// option. Unchecking it brings both back, and checking MSSI then hides the wake and the
// rechargeable option again, so the exclusion holds both ways.
TEST_F(Zorla312Fixture, En13849WakeKeepsMssiAndRechargeableAway)
{
    LoadTx([](TEeprom24lc04& i) {
        TwoSteps(i);
        i[13] = 0xA2;
        i[132] = 0x01;
        i[133] = 0x01;
    });
    EXPECT_TRUE(form->StartBtnWakup_Chk->isChecked());
    EXPECT_TRUE(form->MSSI_Chk->isHidden());
    EXPECT_TRUE(form->Mode1_rechargeable_chk->isHidden());
    Click(form->StartBtnWakup_Chk);
    ASSERT_FALSE(form->StartBtnWakup_Chk->isChecked());
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isHidden());
    EXPECT_TRUE(form->MSSI_Chk->isEnabled());
    EXPECT_FALSE(form->MSSI_Chk->isHidden());
    Click(form->MSSI_Chk);
    EXPECT_TRUE(form->StartBtnWakup_Chk->isHidden());
    EXPECT_TRUE(form->Mode1_rechargeable_chk->isHidden());
}

// With byte 13 set to 0xB2, FHSS_pnl takes the place of the left and normal ID panels, and MSSI
// stays hidden and disabled even though the selector has steps.
TEST_F(Zorla312Fixture, FhssNeverShowsMssi)
{
    LoadTx([](TEeprom24lc04& i) {
        TwoSteps(i);
        i[13] = 0xB2;
    });
    EXPECT_TRUE(form->MSSI_Chk->isHidden());
    EXPECT_FALSE(form->MSSI_Chk->isEnabled());
    EXPECT_FALSE(form->FHSS_pnl->isHidden());
    EXPECT_TRUE(form->tx_Left_pnl->isHidden());
    EXPECT_TRUE(form->ID_Normal_Panel->isHidden());
}

// Worked cases: firmware 0x0427 never shows the safety panel; 0x0428 shows it when byte 133 is
// 0x00, but not when 0x80 checks MSSI_Chk.
TEST_F(Zorla312Fixture, SafetyWakeNeedsFirmware0428AndNoMssi)
{
    struct Case {
        quint16 firmware;
        bool mssi;
        bool shown;
    };
    for (const Case& c : {Case{0x0427, false, false}, Case{0x0428, false, true}, Case{0x0428, true, false}}) {
        SCOPED_TRACE(c.firmware);
        // The firmware value is set before each load so that the load sees the case's value.
        TxFirmwareVersion = c.firmware;
        LoadTx([&](TEeprom24lc04& i) {
            TwoSteps(i);
            i[133] = c.mssi ? 0x80 : 0x00;
        });
        EXPECT_EQ(form->MSSI_Chk->isChecked(), c.mssi);
        EXPECT_EQ(!form->Pnl_M0_Safety->isHidden(), c.shown);
        EXPECT_EQ(form->SafeBtnWake_M0_Chk->isEnabled(), c.shown);
    }
    // Checking the safety wake withdraws MSSI/FSI.
    LoadTx(TwoSteps);
    // Checking the wake disables MSSI and shows the shutdown group.
    form->SafeBtnWake_M0_Chk->setChecked(true);
    EXPECT_FALSE(form->MSSI_Chk->isEnabled());
    EXPECT_FALSE(form->Mode0_Shutdown_Gpx->isHidden());
}

// The steps read from bytes 130 and 131 show in SW_Step. Choosing index 3 writes 3 back to byte
// 129 of Zorla312TxRom and replaces the steps with the fixed set I, II, I+II, None, all shown but
// disabled, with the reset button hidden.
TEST_F(Zorla312Fixture, SelectorStepsArePresetAndDisplayOnly)
{
    LoadTx([](TEeprom24lc04& i) {
        i[129] = 2;
        i[130] = 0x33;
        i[131] = 0x10;
    });
    EXPECT_EQ(form->SW_Step[0]->currentText(), QStringLiteral("I+II"));
    form->SelectorSW->setCurrentIndex(3);
    form->SelectorSWChange();
    EXPECT_EQ(Zorla312TxRom[129], 3);
    const QStringList expected{"I", "II", "I+II", "None"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->SW_Step[size_t(i)]->currentText(), expected[i]);
        EXPECT_FALSE(form->SW_Step[size_t(i)]->isEnabled());
        EXPECT_FALSE(form->SW_Step[size_t(i)]->isHidden());
    }
    EXPECT_TRUE(form->SelectorResetBtn->isHidden());
}

// An all-zero image loads mode 0 with Pnl_M1 hidden and PSSR shown. SetItemIndex(1) swaps the two,
// shows the rechargeable option, hides the wake and the safety panel, and sets the POS tooltip
// from FuncNoteText[2].
TEST_F(Zorla312Fixture, ModeMatrixOfKindNormal)
{
    LoadTx([](TEeprom24lc04&) {});
    EXPECT_TRUE(form->Mode_RGp->isEnabled());
    EXPECT_TRUE(form->Pnl_M1->isHidden());
    EXPECT_FALSE(form->PSSR_check->isHidden());
    form->Mode_RGp->SetItemIndex(1);
    EXPECT_FALSE(form->Pnl_M1->isHidden());
    EXPECT_TRUE(form->PSSR_check->isHidden());
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isHidden());
    EXPECT_TRUE(form->StartBtnWakup_Chk->isHidden());
    EXPECT_TRUE(form->Pnl_M0_Safety->isHidden());
    EXPECT_EQ(form->POS_Check->toolTip(), FuncNoteText[2]);
}

TEST_F(Zorla312Fixture, SideSwitchAndTexts)
{
    // Switching to the receiver clears Zorla312_IsTxFlag, shows the Rx group and hides the
    // transmitter's RF and selector groups. The shutdown combo's default text keeps its leading
    // blank.
    form->TxRx_is_Change(false);
    EXPECT_FALSE(Zorla312_IsTxFlag);
    EXPECT_FALSE(form->Rx_Gpx01->isHidden());
    EXPECT_TRUE(form->Rx13849_Act_Label->isHidden());
    EXPECT_TRUE(form->TX_RF_Gpx->isHidden());
    EXPECT_FALSE(form->Selector_Gpx->isVisibleTo(form.get()));
    EXPECT_EQ(form->Rx_M0_ShutDownTime_cbx->currentText(), QStringLiteral(" 5 mins"));
    // The close question puts the model name between MsgText[56] and MsgText[57].
    EXPECT_EQ(form->CloseQuestionText(), MsgText[56] + "Zorla 312" + MsgText[57]);
    form->TxRx_is_Change(true);
    EXPECT_TRUE(form->Selector_Gpx->isVisibleTo(form.get()));
    EXPECT_EQ(form->Start_SEL2->text(), QStringLiteral("11th pushbutton activated(power start)"));
    EXPECT_EQ(form->StartBtnWakup_Chk->text(), QStringLiteral("Assign 11th pushbutton wake"));
}

// End to end against the simulated programmer: read a transmitter, change it, write it back.
TEST_F(Zorla312Fixture, ReadEditAndWriteATransmitter)
{
    // Byte 140 holds 3 and shows as "03"; byte 143 holds 2 and must survive the write untouched.
    sim::Board board = sim::Board::tx24(0x1212, 0x0428);
    board.bytes[129] = 1;
    board.bytes[130] = 0x12;
    board.bytes[140] = 3;
    board.bytes[143] = 2;
    auto s = sim::installSimulator(board);
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("03"));
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla312 TX Reading"));
    ASSERT_TRUE(form->MSSI_Chk->isEnabled());

    form->CH_Combo->setCurrentIndex(4);
    form->MSSI_Chk->setChecked(true);
    form->Customer_Memo->setText(QStringLiteral("Kran 7"));
    // The answer is queued before the send so the type confirmation prompt it raises is accepted.
    prompts.Answer(mrOk); // the board's type is the editor's: confirm
    ASSERT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    // The expected image is the read board with only the edits: bit 0x80 of byte 133 for MSSI,
    // byte 140 set to 5 from combo index 4, and the memo bytes from 192 on.
    std::array<std::uint8_t, 512> expected = board.bytes;
    expected[133] = 0x80;
    expected[140] = 5;
    const char memo[] = "Kran 7";
    std::copy(memo, memo + 6, expected.begin() + 192);
    // Byte 141 is copied from the written board, so its value is not checked here.
    expected[141] = s->board().bytes[141]; // the power code the form packs for the band
    EXPECT_EQ(s->board().bytes, expected);
    EXPECT_EQ(s->board().bytes[143], 2);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla312 TX Writing"));
}

TEST_F(Zorla312Fixture, ReadEditAndWriteAReceiverWithStatus3)
{
    sim::Board board = sim::Board::rx312();
    // The memo holds byte 0xC4, which must read back as the single character U+00C4.
    const QByteArray memo("Halle \xC4 2", 9);
    std::copy(memo.begin(), memo.end(), board.bytes.begin() + 192);
    // Byte 300 is read into Zorla312RxRom but never written, so the board keeps it.
    board.bytes[300] = 0x99; // not in the write list
    auto s = sim::installSimulator(board);
    form->TxRx_is_Change(false);
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(Zorla312RxRom[300], 0x99);
    EXPECT_EQ(form->Customer_Memo->text(), QStringLiteral("Halle \u00c4 2"));
    form->GID_Combo1->setText("3C");
    form->Rx_M0_ShutDownTime_cbx->setCurrentIndex(8);
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    std::array<std::uint8_t, 512> expected = board.bytes;
    // The GID text "3C" is written as byte 8 = 0x3C, and shutdown index 8 is written as 30 in byte
    // 19.
    expected[8] = 0x3C;
    expected[19] = 30;
    EXPECT_EQ(s->board().bytes, expected); // the untouched memo keeps its bytes
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla312 RX Writing"));
}

// A receiver board of another status makes the read return false with a dialog naming "Zorla
// 312/212", and leaves Zorla312RxRom byte for byte as it was.
TEST_F(Zorla312Fixture, ReceiverOfAnotherStatusIsRefused)
{
    auto s = sim::installSimulator(sim::Board::rx93());
    form->TxRx_is_Change(false);
    const TEeprom24lc04 before = Zorla312RxRom;
    EXPECT_FALSE(form->ReadDataBtnClick());
    ASSERT_NE(prompts.Last(PromptKind::TimedDialog), nullptr);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, MsgText[52] + "Zorla 312/212" + MsgText[126] + "!!");
    EXPECT_EQ(Zorla312RxRom, before);
}

TEST_F(Zorla312Fixture, MainWindowFactoryOpensBothSides)
{
    // The fixture's form is released first so that the factory builds its own; Zorla312Frm points
    // at that form until the editor is destroyed.
    form.reset();
    auto s = sim::installSimulator(sim::Board::rx312());
    std::unique_ptr<IModelEditor> editor = MakeFrameEditor(RowZorla312);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<QDialog*>(Zorla312Frm), editor->Form());
    editor->TxRx_is_Change(false);
    EXPECT_TRUE(editor->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    editor->TxRx_is_Change(true);
    TZ3hIniFile file;
    file.Buf24[9] = 0x12;
    file.Buf24[13] = 0x12;
    // Loading this file image onto the transmitter side shows byte 136, 0x42, as the GID text
    // "42".
    file.Buf24[136] = 0x42;
    file.Buf24[138] = 4;
    editor->LoadFileImage(true, file);
    EXPECT_EQ(Zorla312Frm->GID_Combo1->text(), QStringLiteral("42"));
    editor.reset();
    EXPECT_EQ(Zorla312Frm, nullptr);
}

// A cell at address 511 that fails five times still completes the read, while six failures end it
// with the gauge short of 100 and an error naming 0x01FF.
TEST_F(Zorla312Fixture, ReadGivesUpAfterSixFailedTriesOfOneCell)
{
    for (int failures : {5, 6}) {
        SCOPED_TRACE(failures);
        // The log is cleared so that the second round's prompts are not mixed with the first.
        prompts.log.clear();
        auto s = sim::installSimulator(sim::Board::tx24(0x1212, 0x0428));
        s->addFault(sim::Fault::noReply("R24").at(511).times(failures));
        const bool complete = form->ReadDataBtnClick();
        EXPECT_EQ(complete, failures == 5) << prompts.Texts().join("\n").toStdString();
        if (!complete) {
            EXPECT_LT(GaugePercent, 100);
            EXPECT_TRUE(prompts.Texts().join("\n").contains(QStringLiteral("Read for ox01FF error...")));
        }
    }
}

TEST_F(Zorla312Fixture, WakeNeedsFirmware0423ToBeWritten)
{
    // This board reads with the wake checked, but the write is refused with a dialog titled "Zorla
    // 312" that starts with the function's name, and no byte of the board changes.
    sim::Board board = sim::Board::tx24(0x12A2, 0x0422);
    board.bytes[132] = 0x01;
    board.bytes[133] = 0x01;
    auto s = sim::installSimulator(board);
    ASSERT_TRUE(form->ReadDataBtnClick());
    ASSERT_TRUE(form->StartBtnWakup_Chk->isChecked());
    const auto before = s->board().bytes;
    EXPECT_FALSE(form->SendDataBtnClick());
    ASSERT_NE(prompts.Last(PromptKind::TimedDialog), nullptr);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla 312"));
    EXPECT_TRUE(prompts.Last(PromptKind::TimedDialog)->text.startsWith(QStringLiteral("[Assign 11th pushbutton wake] Function, \r\n")));
    EXPECT_EQ(s->board().bytes, before);
}

// Runs the shared rechargeable suite on Zorla312Row.
const SuiteCase<RechargeableCase> Zorla312RechargeableList{RechargeableCase{&Zorla312Row}};

// A step count the selector does not offer shows "Not in use", whatever board was read before:
// writing board B unchanged after reading board A gives B no selector of A's.
TEST_F(Zorla312Fixture, UnknownSelectorStepCountShowsNotInUseAfterAnotherBoard)
{
    // Board A selects index 2 with SSI set; board B stores step count 5, which the selector does
    // not offer.
    sim::Board a = sim::Board::tx24(0x1212, 0x0428);
    a.bytes[129] = 2;
    a.bytes[130] = 0x12;
    a.bytes[131] = 0x30;
    a.bytes[133] = 0x40; // SSI
    auto s = sim::installSimulator(a);
    ASSERT_TRUE(form->ReadDataBtnClick());
    ASSERT_EQ(form->SelectorSW->currentIndex(), 2);

    sim::Board b = sim::Board::tx24(0x1212, 0x0428);
    b.bytes[129] = 5;
    b.bytes[130] = 0x21;
    b.bytes[131] = 0x03;
    // The simulator swaps in board B, so the same form reads B straight after A.
    s->insertBoard(b);
    ASSERT_TRUE(form->ReadDataBtnClick());
    EXPECT_EQ(form->SelectorSW->currentIndex(), 0);
    EXPECT_FALSE(form->SelectorSW_SafePb_Chk->isChecked());
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    // After B is read, the selector falls to index 0 and SSI is cleared, so the write stores zeros
    // in bytes 129–131 and clears bit 0x40 of byte 133 rather than keeping A's values.
    EXPECT_EQ(s->board().bytes[129], 0);
    EXPECT_EQ(s->board().bytes[130], 0);
    EXPECT_EQ(s->board().bytes[131], 0);
    EXPECT_EQ(s->board().bytes[133] & 0x40, 0);
}

// A receiver file (a 24LC04 image) of group ID 0x42.
const SuiteCase<AdapterCase> Zorla312MainWindowAdapter{
    AdapterCase{&Zorla312Row, false, {{8, 0x42}, {9, 0xAA}, {13, 0xAA}}, {{"GID_Combo1", "42"}}, {}, {}}};

// Opens the Zorla312 row from the main window with no overrides.
const SuiteCase<MainWindowEditCase> Zorla312EditorFromTheMainWindow{
    MainWindowEditCase{&Zorla312Row, std::nullopt, {}, {}}};
