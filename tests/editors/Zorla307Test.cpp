// The Zorla307 codec and editor window through the real form: settings to image bytes and back,
// the image repairs, the selector of three steps, the mode matrix, write lists, parameter files,
// and reading and writing boards end to end against the simulated programmer.
#include "device/files/ProgramFolder.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/zorla304_307/Z307CommFunit.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"
#include "tests/editors/EditorFixture.h"
#include "tests/editors/MainWindowScope.h"
#include "tests/editors/ModelEditorRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// The model's reset function and both ROM images go to EditorFixture, as in the Zorla304 fixture.
class Zorla307Fixture : public EditorFixture<TZorla307Frm, TEeprom93lc46> {
protected:
    Zorla307Fixture() : EditorFixture(&ResetZ307CommFunit, Zorla307TxRom, Zorla307RxRom) {}
};

TEST_F(Zorla307Fixture, DefaultTransmitter)
{
    EXPECT_EQ(form->TypeKind_Combo->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 0);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("68"));
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form->SelectorSW->currentText(), QStringLiteral("Not in use"));
    // The selector has three choices and each step box has three values, I, II and I+II, as the
    // round trips show.
    EXPECT_EQ(form->SelectorSW->count(), 3);
    EXPECT_EQ(form->SW_Step[0]->count(), 3);
    EXPECT_FALSE(form->Selector_Gpx->isHidden());
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0707);
    // PackedTx packs the default form into an image. It gives zero mode and selector bytes and
    // 0x07 at both byte 9 and byte 13, matching EEID 0x0707.
    const TEeprom24lc04 packed = PackedTx();
    EXPECT_EQ(packed[132], 0x00);
    EXPECT_EQ(packed[133], 0x00);
    EXPECT_EQ(packed[142], 0);
    EXPECT_EQ(packed[9], 0x07);
    EXPECT_EQ(packed[13], 0x07);
}

TEST_F(Zorla307Fixture, TransmitterRoundTripPerOptionGroup)
{
    // Each case has a name, an edit of the loaded image, edits of the form, and the bytes expected
    // after packing.
    const std::vector<TxRoundTripCase> cases = {
        {"3 steps II, I, I+II with SSI",
         [](TEeprom24lc04& i) {
             // Byte 129 holds the step count minus one, so 2 means three steps. Each step is a
             // nibble holding its box index plus one, with the first step in the high nibble of
             // 130, so II, I, I+II packs as 0x21 and 0x30. Bit 0x40 of byte 133 carries SSI.
             i[129] = 2;
             i[130] = 0x21;
             i[131] = 0x30;
             i[133] = 0x40;
         },
         [](TZorla307Frm*) {},
         {{129, 2}, {130, 0x21}, {131, 0x30}, {133, 0x40}}},
        {"2 steps I, II",
         [](TEeprom24lc04& i) { i[129] = 1; },
         [](TZorla307Frm* f) {
             // Index 0 and index 1 pack as nibbles 1 and 2, so byte 130 is 0x12 and the unused
             // byte 131 is 0.
             f->SW_Step[0]->setCurrentIndex(0);
             f->SW_Step[1]->setCurrentIndex(1);
         },
         {{129, 1}, {130, 0x12}, {131, 0x00}}},
        {"kind 0 mode 0, safety wake 20 secs",
         [](TEeprom24lc04&) {},
         [](TZorla307Frm* f) {
             // Entry 3 of the mode-0 list packs as 0x00 and 0x12 in bytes 144 and 145, and the
             // wake sets bit 0x01 of byte 133 while byte 142 stays 0.
             f->SafeBtnWake_M0_Chk->setChecked(true);
             f->Mode0_Shutdown_Cbx->setCurrentIndex(3);
         },
         {{133, 0x01}, {142, 0}, {144, 0x00}, {145, 0x12}}},
        {"kind 0 mode 0, safety wake custom 0:01:00, memo with a leading blank",
         [](TEeprom24lc04&) {},
         [](TZorla307Frm* f) {
             f->SafeBtnWake_M0_Chk->setChecked(true);
             // Entry 6 takes the custom time, and one minute packs as 0x00 and 0x3A. The memo
             // keeps its leading blank and ends with a 0 at byte 195.
             f->Mode0_Shutdown_Cbx->setCurrentIndex(6);
             f->ShutTimeM0_Pnl->SetTime(0, 1, 0);
             f->Customer_Memo->setText(" AB");
         },
         {{133, 0x01}, {144, 0x00}, {145, 0x3A}, {192, ' '}, {193, 'A'}, {194, 'B'}, {195, 0}}},
        {"kind 1 keeps B2 and clears B4 and B7",
         [](TEeprom24lc04& i) {
             i[13] = 0xA7;
             i[132] = 0x01;
             // For kind 1 the unpack keeps bit 0x04 of byte 133 and clears 0x10 and 0x80, which
             // leaves 0x04.
             i[133] = 0x04 | 0x10 | 0x80;
             i[142] = 8;
         },
         [](TZorla307Frm*) {},
         {{13, 0xA7}, {132, 0x01}, {133, 0x04}}},
        {"kind 1, wake list code 2 with B0",
         [](TEeprom24lc04& i) {
             // With bit 0x01 set in byte 133, wake code 2 in byte 142 is kept through the round
             // trip.
             i[13] = 0xA7;
             i[132] = 0x01;
             i[133] = 0x01;
             i[142] = 2;
         },
         [](TZorla307Frm*) {},
         {{133, 0x01}, {142, 2}}},
        {"kind 2 FIX Channel 7, rechargeable; B2 cleared",
         [](TEeprom24lc04& i) {
             i[13] = 0xB7;
             i[133] = 0x04;
         },
         [](TZorla307Frm* f) {
             // Frequency option 2 with table entry 6 packs channel 7 at byte 140 and 9 at byte
             // 138. Rechargeable sets 0x20 in byte 133 in place of the loaded 0x04, writes 255 at
             // byte 142 and writes 0 at byte 132.
             f->Frequency_Options_cbb->setCurrentIndex(2);
             f->SetFHSS_Table_cbb_Items(2, 6);
             f->Mode1_rechargeable_chk->setChecked(true);
         },
         {{132, 0x00}, {133, 0x20}, {140, 7}, {138, 9}, {142, 255}}},
    };
    ExpectTxRoundTrips(cases);
    // The rechargeable kind-2 image shows its box.
    EXPECT_TRUE(form->Mode1_rechargeable_chk->isChecked());
}

TEST_F(Zorla307Fixture, UnpackRepairsAndSelectorLimits)
{
    // Byte 13 at 0x08 disagrees with byte 9, so the unpack rewrites it to 0x07, stays on kind 0
    // and reports the pair as EEID 0708.
    LoadTx([](TEeprom24lc04& i) { i[13] = 0x08; });
    EXPECT_EQ(Zorla307TxRom[9], 0x07);
    EXPECT_EQ(Zorla307TxRom[13], 0x07);
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
    EXPECT_TRUE(AllPrompts().contains(QStringLiteral("Error Message: eeprom id error \r\nEEID = 0708")));

    // A fourth step count shows "Not in use"; the pack clears the selector.
    LoadTx([](TEeprom24lc04& i) {
        // Byte 129 at 3 would mean four steps, one more than the selector offers.
        i[129] = 3;
        i[130] = 0x12;
        i[131] = 0x33;
        i[133] = 0x40;
    });
    EXPECT_EQ(form->SelectorSW->currentIndex(), 0);
    EXPECT_TRUE(form->SelectorSW_SafePb_Chk->isHidden());
    TEeprom24lc04 packed = PackedTx();
    EXPECT_EQ(packed[129], 0);
    EXPECT_EQ(packed[130], 0);
    EXPECT_EQ(packed[131], 0);
    EXPECT_EQ(packed[133] & 0x40, 0);

    // A step nibble 0 leaves its box without a selection: saving is refused, the pack writes 0.
    LoadTx([](TEeprom24lc04& i) {
        i[129] = 1;
        i[130] = 0x10;
    });
    // Step two's nibble 0 leaves its box at -1, and Zorla307_SelectionIncomplete reports that. The
    // pack still writes 0x10, with 0 for that step.
    EXPECT_EQ(form->SW_Step[1]->currentIndex(), -1);
    EXPECT_TRUE(Zorla307_SelectionIncomplete(form.get()));
    EXPECT_EQ(PackedTx()[130], 0x10);

    // A frequency-hopping image keeps its band byte when unpacked.
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0xB7;
        i[138] = 4;
    });
    // The frequency-hopping kind 0xB7 loads band byte 4 unchanged.
    EXPECT_EQ(Zorla307TxRom[138], 4);

    // A table byte above 64 handed over by the main window's "Open File" changes nothing.
    const TEeprom24lc04 shown = Zorla307TxRom;
    TZ3hIniFile file;
    file.Buf24 = shown;
    // 65 is one above the table limit of 64, so LoadFileImage throws ErrorMessage and the shown
    // image stays as it was.
    file.Buf24[140] = 65;
    EXPECT_THROW(form->LoadFileImage(true, file), ErrorMessage);
    EXPECT_EQ(Zorla307TxRom, shown);
}

TEST_F(Zorla307Fixture, ReceiverRoundTrip)
{
    LoadRelayReceiver();
    EXPECT_FALSE(form->Rx_StartLV_cbx->isChecked());
    form->Customer_Memo->setText(" AB");
    Zorla307Frm_To_RxRom(form.get());
    EXPECT_EQ(Zorla307RxRom[9], 0x1328);
    EXPECT_EQ(Zorla307RxRom[7], 0x1234);
    EXPECT_EQ(Zorla307RxRom[8], 0x5600);
    // The receiver memo packs two characters per word with the first in the low byte, so " A"
    // gives ' ' | 'A' << 8 and the lone "B" gives 'B' in word 41.
    EXPECT_EQ(Zorla307RxRom[40], ' ' | 'A' << 8);
    EXPECT_EQ(Zorla307RxRom[41], 'B');

    // Word 9 at 0x0399 loads as 0x0028 and leaves both the SN and U2D2 boxes unchecked.
    LoadRx([](TEeprom93lc46& i) { i[9] = 0x0399; });
    EXPECT_EQ(Zorla307RxRom[9], 0x0028);
    EXPECT_FALSE(form->Rx_SN_cbx->isChecked());
    EXPECT_FALSE(form->Rx_U2D2_cbx->isChecked());
}

const SuiteCase<WriteListCase> Zorla307WriteLists{
    WriteListCase{&Zorla307Row,
                  {{11, 0x22}, {136, 0x33}, {137, 0x44}},
                  [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
                      // Each lambda casts the editor form back to TZorla307Frm to reach the
                      // model's own list builder, for the 24lc04 transmitter image here and the
                      // 93lc46 receiver image below.
                      return z307ep_TX_to_z307Tx_ep24datas(static_cast<TZorla307Frm*>(f), i, l);
                  },
                  TxListAddresses(),
                  // The old ID; the counter counted.
                  {{{}, 0x33, 0x40, 9, {{2, 0x40}, {5, 10}}, {}, {}, {}}},
                  std::nullopt,
                  false,
                  [](TModelEditorFrm* f, TEeprom93lc46 i, TEp93DataList& l) {
                      return Get_ep93datas_for_z307ep_RX(static_cast<TZorla307Frm*>(f), i, l);
                  },
                  nullptr,
                  Rx93ListAddresses(),
                  {{}}}};

// Byte 300 set to 0xCD appears in the file as "0x12C=CD" because 300 is 0x12C, and receiver word
// 63 appears as "0x03F=BEEF".
const SuiteCase<ParamFileCase> Zorla307ParameterFile{ParamFileCase{
    &Zorla307Row,
    {{13, 0xA7}, {132, 0x01}, {300, 0xCD}},
    nullptr,
    "[fileComm]\r\nWDate= 2024-05-17\r\nmType=Zorla307TX\r\nmCode=00\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_307tx]\r\n",
    {"\r\n0x12C=CD\r\n"},
    "",
    nullptr,
    ParamFileCase::Receiver{{{9, 0x13A0}, {63, 0xBEEF}},
                            "mType=Zorla307RX\r\nmCode=00\r\ntxrx=0\r\nrom=93\r\n\r\n\r\n[e_rom_307rx]\r\n",
                            "0x03F=BEEF\r\n"},
    {{nullptr, "[fileComm]\r\nmType=Zorla308TX\r\ntxrx=1\r\n[e_rom_307tx]\r\n0x009=07\r\n0x00D=07\r\n"}},
    {{nullptr, "[fileComm]\r\nmType=Zorla307TX\r\ntxrx=1\r\n[e_rom_307tx]\r\n0x009=07\r\n0x00D=07\r\n0x010=100\r\n"}},
    nullptr,
    std::nullopt,
    nullptr}};

// The side comes from txrx alone; another model's file opened through the editor gives the "not
// ... board" box.
TEST_F(Zorla307Fixture, FileSideFromTxrxAndOpenRefusal)
{
    // QTemporaryDir removes its folder and both files when it goes out of scope.
    QTemporaryDir dir;
    auto path = [&](const char* n) { return dir.filePath(QString::fromLatin1(n)); };
    auto write = [&](const QString& p, const QByteArray& text) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // mType says RX but txrx=1, and the cells load into the transmitter image, so byte 13 becomes
    // 0xB7.
    write(path("rx-as-tx.ini"), "[fileComm]\r\nmType=Zorla307RX\r\ntxrx=1\r\n[e_rom_307tx]\r\n0x009=07\r\n0x00D=B7\r\n0x08C=05\r\n");
    ASSERT_TRUE(Load_Zorla307Rom_File(form.get(), path("rx-as-tx.ini")));
    EXPECT_EQ(Zorla307TxRom[13], 0xB7);
    const TEeprom24lc04 now = Zorla307TxRom;
    write(path("308.ini"), "[fileComm]\r\nmType=Zorla308TX\r\ntxrx=1\r\n[e_rom_307tx]\r\n0x009=07\r\n0x00D=07\r\n");
    // AnswerFile queues the path for the open-file dialog that Open1Click shows.
    prompts.AnswerFile(path("308.ini"));
    form->Open1Click();
    // The box joins MsgText[52], the model text and MsgText[53], and the loaded image is
    // untouched.
    EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, MsgText[52] + " " + Zorla307Text + " " + MsgText[53]);
    EXPECT_EQ(Zorla307TxRom, now);
}

TEST_F(Zorla307Fixture, ModeMatrixAndSafetyWake)
{
    // Firmware 04.27 hides the mode-0 safety panel and 04.28 shows it. Going to mode 1 and back
    // after each change of version makes the form apply its mode rules again.
    TxFirmwareVersion = 0x0427;
    form->Mode_RGp->SetItemIndex(1);
    form->Mode_RGp->SetItemIndex(0);
    EXPECT_TRUE(form->Pnl_M0_Safety->isHidden());
    EXPECT_FALSE(form->PSSR_check->isHidden());
    EXPECT_TRUE(form->Start_SEL1->isChecked());
    TxFirmwareVersion = 0x0428;
    form->Mode_RGp->SetItemIndex(1);
    form->Mode_RGp->SetItemIndex(0);
    EXPECT_FALSE(form->Pnl_M0_Safety->isHidden());
    EXPECT_TRUE(form->SafeBtnWake_M0_Chk->isEnabled());

    // Mode 1: PSSR gone, rechargeable disables the whole mode-1 group; kind 0 has no wake box.
    form->Mode_RGp->SetItemIndex(1);
    EXPECT_TRUE(form->PSSR_check->isHidden());
    EXPECT_TRUE(form->StartBtnWakup_Chk->isHidden());
    EXPECT_TRUE(form->Pnl_M0_Safety->isHidden());
    // With rechargeable checked, the whole mode-1 group is disabled and the list is forced to the
    // kind-0 no-shutdown entry.
    form->Mode1_rechargeable_chk->setChecked(true);
    EXPECT_FALSE(form->Mode1_Shutdown_Gpx->isEnabled());
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetNoShutdownIndex(0));
    form->Mode1_rechargeable_chk->setChecked(false);
    EXPECT_TRUE(form->Mode1_Shutdown_Gpx->isEnabled());

    // Kinds 1 and 2 show the wake box while rechargeable is unchecked.
    LoadTx([](TEeprom24lc04& i) {
        // Kind byte 0xA7 with mode 1 at byte 132 shows the wake box, and checking rechargeable
        // hides it.
        i[13] = 0xA7;
        i[132] = 0x01;
    });
    EXPECT_FALSE(form->StartBtnWakup_Chk->isHidden());
    form->Mode1_rechargeable_chk->setChecked(true);
    EXPECT_TRUE(form->StartBtnWakup_Chk->isHidden());
}

TEST_F(Zorla307Fixture, SelectorStepsAndReset)
{
    // SelectorSWChange is called by hand to apply index 2. Byte 129 becomes 2, step three appears
    // with its default "I+II" and step four stays hidden.
    form->SelectorSW->setCurrentIndex(2);
    form->SelectorSWChange();
    EXPECT_EQ(Zorla307TxRom[129], 2);
    EXPECT_EQ(form->SW_Step[2]->currentText(), QStringLiteral("I+II"));
    EXPECT_FALSE(form->SW_Step[2]->isHidden());
    EXPECT_TRUE(form->SW_Step[3]->isHidden());
    EXPECT_FALSE(form->SelectorSW_SafePb_Chk->isHidden());
    form->SW_Step[0]->setCurrentIndex(2);
    // The reset button puts step one back to its default "I".
    form->SelectorResetBtnClick();
    EXPECT_EQ(form->SW_Step[0]->currentText(), QStringLiteral("I"));
    form->SelectorSW_SafePb_Chk->setChecked(true);
    // "Not in use" hides the steps and the SSI box, and it unchecks that box as well.
    form->SelectorSW->setCurrentIndex(0);
    form->SelectorSWChange();
    EXPECT_TRUE(form->SW_Step[0]->isHidden());
    EXPECT_TRUE(form->SelectorSW_SafePb_Chk->isHidden());
    EXPECT_FALSE(form->SelectorSW_SafePb_Chk->isChecked());
    form->TxRx_is_Change(false);
    // On the receiver side the selector group is hidden.
    EXPECT_TRUE(form->Selector_Gpx->isHidden());
    // "SET" with five characters opens nothing.
    form->DecodeFun_Edit1->setText("12345");
    form->DecodeFun_BtnClick();
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("12345"));
}

TEST_F(Zorla307Fixture, StatusTextAndAdapter)
{
    form->show();
    EXPECT_TRUE(Set_Zorla307_StatusText({QStringLiteral("ready")}));
    EXPECT_EQ(form->StatusBar1->PanelText(0), QStringLiteral("ready"));
    // Once the form is destroyed the status call returns false. MakeFrameEditor then points
    // Zorla307Frm at the new editor's form, and releasing the editor sets it back to null.
    form.reset();
    EXPECT_FALSE(Set_Zorla307_StatusText({QStringLiteral("ready")}));
    std::unique_ptr<IModelEditor> editor = MakeFrameEditor(RowZorla307);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<QDialog*>(Zorla307Frm), editor->Form());
    editor.reset();
    EXPECT_EQ(Zorla307Frm, nullptr);
}

TEST_F(Zorla307Fixture, ReadAndWriteATransmitterWithFirmware0424)
{
    sim::Board board = sim::Board::tx24(0x0707, 0x0424);
    board.bytes[132] = 0x41; // mode 1; bit 6 holds the "PBs 1~6 only" interlock on this firmware
    auto s = sim::installSimulator(board);
    // Five failures in a row at address 300 are overcome by retries.
    s->addFault(sim::Fault::noReply("R24").at(300).times(5));
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    // Bit 6 of the board's 0x41 moves to bit 7 in the image, giving 0x81, and shows as interlock
    // item 1. The write moves it back to bit 6.
    EXPECT_EQ(Zorla307TxRom[132], 0x81);
    EXPECT_EQ(form->BtnInterlock_Cbx->currentIndex(), 1);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla307 TX Reading"));
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->ticks, 4); // read before the editor is shown

    form->show();
    // Channel index 4 is written as byte 140 = 5, one above the index.
    form->CH_Combo->setCurrentIndex(4);
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(s->board().bytes[132], 0x41);
    EXPECT_EQ(s->board().bytes[140], 5);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla307 TX Writing"));

    // Six failures of one cell in a row end the read; a 308 board is refused.
    s->addFault(sim::Fault::noReply("R24").at(300).times(6));
    EXPECT_FALSE(form->ReadDataBtnClick());
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla 307 TX Reading"));
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, MsgText[139] + "\r\nRead for ox012C error...");
    // A board with EEID 0x0808 is refused under the title "Zorla 307 Transmitter".
    auto s308 = sim::installSimulator(sim::Board::tx24(0x0808, 0x0424));
    EXPECT_FALSE(form->ReadDataBtnClick());
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla 307 Transmitter"));
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, MsgText[100] + " " + Zorla307Text + " " + MsgText[127] + "!!");
}

TEST_F(Zorla307Fixture, SafetyWakeNeedsFirmware0428AndBlankBoardsAreNotAsked)
{
    auto s = sim::installSimulator(sim::Board::tx24(0x0707, 0x0427));
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    TxFirmwareVersion = 0x0428; // the form offers the wake; the board's firmware refuses it
    form->Mode_RGp->SetItemIndex(1);
    form->Mode_RGp->SetItemIndex(0);
    form->SafeBtnWake_M0_Chk->setChecked(true);
    // The send is refused with a "Zorla 307" box that names the safety button wake.
    EXPECT_FALSE(form->SendDataBtnClick());
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla 307"));
    EXPECT_TRUE(prompts.Last(PromptKind::TimedDialog)->text.startsWith(QStringLiteral("[safety button wake] Function")));

    sim::Board blank = sim::Board::blank24(0xFF);
    // 0x8A is byte 138, the band byte, set here to match the editor.
    blank.bytes[0x8A] = 4; // the editor's band
    auto b = sim::installSimulator(blank);
    form->SafeBtnWake_M0_Chk->setChecked(false);
    prompts.Clear();
    prompts.Answer(mrOk); // the differing serial
    // The queued OK answers the serial prompt, and the loop then checks that no prompt starts with
    // the MsgText[92] question.
    EXPECT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    for (const PromptRecord& r : prompts.log)
        EXPECT_FALSE(r.text.startsWith(MsgText[92])) << r.text.toStdString();
    // The write puts 0x07 at byte 13 of the blank board.
    EXPECT_EQ(b->board().bytes[13], 0x07);
}

TEST_F(Zorla307Fixture, ReadAndWriteAReceiver)
{
    auto s = sim::installSimulator(sim::Board::rx93(0x12));
    form->TxRx_is_Change(false);
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("12"));
    // From "765432", the first four digits become word 7 = 0x7654 and the last two become the high
    // byte of word 8, 0x3200.
    form->DecodeFun_Edit1->setText("765432");
    form->Rx_SN_cbx->setChecked(true);
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, MsgText[92] + Zorla307Text + " " + MsgText[126] + "?");
    EXPECT_EQ(s->board().words[7], 0x7654);
    EXPECT_EQ(s->board().words[8], 0x3200);
    // Rx_SN_cbx sets bit 0 of word 9's high byte.
    EXPECT_EQ(s->board().words[9] >> 8 & 0x01, 0x01);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, QStringLiteral("Zorla307 RX Writing"));
}

// This row runs the shared rechargeable-list checks, unlike the Zorla304 row, which is marked not
// applicable.
const SuiteCase<RechargeableCase> Zorla307RechargeableList{RechargeableCase{&Zorla307Row}};

const SuiteCase<AdapterCase> Zorla307MainWindowAdapter{
    AdapterCase{&Zorla307Row, false, ReceiverFileOfGroup42, {{"GID_Combo1", "42"}}, {}, {}}};

const SuiteCase<MainWindowEditCase> Zorla307EditorFromTheMainWindow{
    MainWindowEditCase{&Zorla307Row, std::nullopt, {}, {}}};
