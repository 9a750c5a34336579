// The Zorla308 codec through the real form: defaults, pack and unpack of every option group, the
// edge cases of the images, write lists and parameter files. One file: the cases share the one
// fixture and read as the model's codec from top to bottom.
#include "Zorla308Fixture.h"
#include "tests/editors/ModelEditorRows.h"
#include "common/FileSizeLimit.h"

#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/files/ProgramFolder.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/Transmitter_firmware_bug_Fix.h"
#include "editors/common/TxMemoryMap.h"

#include <QCheckBox>
#include <QFile>
#include <QTableWidget>
#include <map>

// The fixture builds the form on a fresh image, so these checks read the bytes and widgets the
// editor starts from without any LoadTx call. The EEID bytes 9 and 13 are both 0x08, and the form
// shows them as one value with byte 9 high and byte 13 low, which gives 0x0808.
TEST_F(Zorla308Fixture, TransmitterDefaults)
{
    EXPECT_EQ(Zorla308TxRom[9], 0x08);
    EXPECT_EQ(Zorla308TxRom[13], 0x08);
    EXPECT_EQ(Zorla308TxRom[138], 4);
    EXPECT_EQ(Zorla308TxRom[139], 68);
    EXPECT_EQ(Zorla308TxRom[141], 129); // -1 dBm, the 308's standard at 433 MHz
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 0);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("68"));
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    EXPECT_TRUE(form->dBm_cbx->currentText().contains(QStringLiteral("Standard")));
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0808);
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[99]);
    // Receiver defaults: no options, " 5 mins".
    EXPECT_EQ(Zorla308RxRom[4], 0x00AA);
    EXPECT_EQ(Zorla308RxRom[9], 0x0028);
}

// Settings -> exact image bytes -> the same image after unpacking and packing again.
TEST_F(Zorla308Fixture, TransmitterRoundTripPerOptionGroup)
{
    // Each case gives a name, an edit to the starting image before it is unpacked, the widgets to
    // set on the form, and then only the bytes it checks. Bytes that are not listed are still held
    // to the round trip that ExpectTxRoundTrips runs.
    const std::vector<TxRoundTripCase> cases = {
        {"kind 0, mode 0, POS PSSR straight, all PBs, 418 MHz",
         [](TEeprom24lc04&) {},
         [](TZorla308Frm* f) {
             // Band index 0 is the 418 MHz entry. It packs as 8 in byte 138, where the 433 MHz
             // default packs as 4.
             f->Band_Combo->setCurrentIndex(0);
             f->POS_Check->setChecked(true);
             f->PSSR_check->setChecked(true);
             f->Straight_cbx->setChecked(true);
             f->BtnInterlock_Cbx->setCurrentIndex(2);
             f->GID_Combo1->setText("03");
             f->ID_Combo1->setText("00000011");
             // CH_Combo counts from zero and byte 140 counts from one, so index 4 becomes 5.
             f->CH_Combo->setCurrentIndex(4);
             // The memo starts at byte 192 and ends with a zero byte, here at 194 after the two
             // letters.
             f->Customer_Memo->setText("AB");
         },
         {{132, 0x6C}, {133, 0x00}, {136, 0x03}, {137, 0x03}, {138, 8}, {140, 5}, {142, 0}, {192, 'A'}, {193, 'B'}, {194, 0}}},
        {"kind 0, mode 1, 7th start, EMS, rechargeable, PBs 1~6",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorla308Frm* f) {
             // The mode bit set in byte 132 before unpacking puts the form in mode 1. The start
             // selection, EMS and rechargeable options are set there, and the expected 255 in byte
             // 142 goes with the rechargeable choice.
             f->Start_SEL2->SetChecked(true);
             f->EMS_Check->setChecked(true);
             f->Mode1_rechargeable_chk->setChecked(true);
             f->BtnInterlock_Cbx->setCurrentIndex(1);
         },
         {{132, 0x93}, {133, 0x20}, {142, 255}, {144, 0}, {145, 0}}},
        {"kind 0, mode 1, custom time 1:02:03",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorla308Frm* f) {
             // The custom time lands in bytes 144 and 145 as seconds less two. 1:02:03 is 3723 s,
             // and 0x0E89 is 3721. The 45 s and 15 s cases below store 43 and 13 the same way.
             f->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
             f->ShutTimePnl->SetTime(1, 2, 3);
         },
         {{132, 0x01}, {133, 0x02}, {142, 2}, {144, 0x0E}, {145, 0x89}}},
        {"kind 0, mode 1, 10 mins, one pb at a time",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorla308Frm* f) {
             // Shutdown index 4 is the 10-minute entry, packed as 8 in byte 142. The "one pb at a
             // time" interlock shows in byte 133 as 0x08.
             f->Mode1_Shutdown_Cbx->setCurrentIndex(4);
             f->BtnInterlock_Cbx->setCurrentIndex(3);
         },
         {{132, 0x01}, {133, 0x08}, {142, 8}}},
        {"kind 0, mode 0, safety wake 15 secs",
         [](TEeprom24lc04&) {},
         [](TZorla308Frm* f) {
             // With the mode 0 safety wake, bit 0 of byte 133 is set and byte 142 stays 0. The
             // wake time goes to bytes 144 and 145 instead.
             f->SafeBtnWake_M0_Chk->setChecked(true);
             f->Mode0_Shutdown_Cbx->setCurrentIndex(2);
         },
         {{132, 0x00}, {133, 0x01}, {142, 0}, {144, 0}, {145, 13}}},
        {"kind 0, mode 0, safety wake custom 0:00:45",
         [](TEeprom24lc04&) {},
         [](TZorla308Frm* f) {
             f->SafeBtnWake_M0_Chk->setChecked(true);
             f->Mode0_Shutdown_Cbx->setCurrentIndex(6);
             f->ShutTimeM0_Pnl->SetTime(0, 0, 45);
         },
         {{133, 0x01}, {144, 0}, {145, 43}}},
        {"kind 1, wake on the 7th pushbutton",
         [](TEeprom24lc04& i) {
             // 0xA8 in byte 13 makes the image unpack as kind 1. The expected list repeats each
             // edited byte because the form sets nothing here.
             i[13] = 0xA8;
             i[132] = 0x01;
             i[133] = 0x01;
             i[142] = 8; // 15 secs in the wake-up list
         },
         [](TZorla308Frm*) {},
         {{9, 0x08}, {13, 0xA8}, {132, 0x01}, {133, 0x01}, {142, 8}}},
        {"kind 2, FIX Channel 5, ID 123456, +17 dBm",
         [](TEeprom24lc04& i) { i[13] = 0xB8; },
         [](TZorla308Frm* f) {
             // Option index 2 with table item 4 packs byte 140 as 5. SetFHSS_Table_cbb_Items
             // stores its second argument plus one: 63 becomes 64 and 2 becomes 3 in the cases
             // below.
             f->Frequency_Options_cbb->setCurrentIndex(2);
             f->SetFHSS_Table_cbb_Items(2, 4);
             // The three ID edits pack as hex into bytes 139, 136 and 137 in that order: 0x12,
             // 0x34, 0x56.
             f->IDH_Edt->setText("12");
             f->IDM_Edt->setText("34");
             f->IDL_Edt->setText("56");
             // FHSS power index 3 is +17 dBm, stored as 17 in byte 141.
             f->FHSS_dbm_cbb->setCurrentIndex(3);
         },
         {{13, 0xB8}, {132, 0x00}, {133, 0x00}, {138, 9}, {139, 0x12}, {136, 0x34}, {137, 0x56}, {140, 5}, {141, 17}}},
        {"kind 2, FHSS FIX Table 64",
         [](TEeprom24lc04& i) { i[13] = 0xB8; },
         [](TZorla308Frm* f) {
             // Option index 1 sets bit 4 of byte 133 (0x10) and the mode bit in byte 132. Table 64
             // in byte 140 is the highest these cases pack; the out-of-range test below refuses
             // 65.
             f->Frequency_Options_cbb->setCurrentIndex(1);
             f->SetFHSS_Table_cbb_Items(1, 63);
         },
         {{132, 0x01}, {133, 0x10}, {140, 64}, {141, 129}}},
        {"kind 0 clears the unused bits 2, 4 and 7 of byte 133",
         [](TEeprom24lc04& i) {
             // 0x94 is bits 2, 4 and 7 of byte 133. Bytes 134 and 135 carry arbitrary values so
             // the check can show the pack leaves them as loaded.
             i[132] = 0x01;
             i[133] = 0x94;
             i[134] = 0x5A;
             i[135] = 0xA5;
         },
         [](TZorla308Frm*) {},
         {{133, 0x00}, {134, 0x5A}, {135, 0xA5}}},
        {"kind 1 keeps bits 2 and 4 of byte 133, clears 7",
         [](TEeprom24lc04& i) {
             // Same byte 133 as the kind 0 case above, but here 0x94 packs to 0x14, keeping bits 2
             // and 4.
             i[13] = 0xA8;
             i[132] = 0x01;
             i[133] = 0x94;
         },
         [](TZorla308Frm*) {},
         {{132, 0x01}, {133, 0x14}}},
        {"kind 2 clears bits 2 and 7 of byte 133; the option sets bit 4",
         [](TEeprom24lc04& i) {
             // 0x84 is bits 2 and 7. With option index 0 both are cleared, and bit 4 stays clear
             // too because only option index 1 sets it.
             i[13] = 0xB8;
             i[133] = 0x84;
         },
         [](TZorla308Frm* f) {
             // Option index 0 with item 2 gives table byte 3, and the pack also writes the mode
             // bit into byte 132.
             f->Frequency_Options_cbb->setCurrentIndex(0);
             f->SetFHSS_Table_cbb_Items(0, 2);
         },
         {{132, 0x01}, {133, 0x00}, {140, 3}, {142, 1}}}, // code 0 reads as 40 secs
        {"selector 3 steps with SSI (firmware 04.15)",
         [](TEeprom24lc04& i) {
             // Bytes 240 and 241 hold the firmware as major and minor. At 04.15 the selector bytes
             // 129 to 131 and bit 6 of byte 133 survive the round trip, while byte 143 is packed
             // as 0.
             i[240] = 0x04;
             i[241] = 0x15;
             i[129] = 2;
             i[130] = 0x12;
             i[131] = 0x30;
             i[133] = 0x40;
         },
         [](TZorla308Frm*) {},
         {{129, 2}, {130, 0x12}, {131, 0x30}, {133, 0x40}, {143, 0}}},
    };
    ExpectTxRoundTrips(cases);
}

TEST_F(Zorla308Fixture, UnpackShowsTheImage)
{
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0xA8;
        i[132] = 0x01 | 0x02 | 0x40;
        i[133] = 0x01;
        i[136] = 0x42;
        i[137] = 0x05;
        i[139] = 10;
        i[140] = 7;
        // The serial-number bytes 0 to 3 are shown as their hex digits, so 0x12 0x34 0x56 0x78
        // reads "12345678".
        i[0] = 0x12;
        i[1] = 0x34;
        i[2] = 0x56;
        i[3] = 0x78;
    });
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 1);
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 1);
    // Kind 1 disables the mode group while it shows mode 1.
    EXPECT_FALSE(form->Mode_RGp->isEnabled());
    EXPECT_EQ(form->GetEEID_MEdit(), 0x08A8);
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("12345678"));
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    // The ID shows as the 8-bit binary of byte 137: 0x05 is "00000101".
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000101"));
    EXPECT_EQ(form->Get_Start_Activate_method(), 2);
    EXPECT_TRUE(form->Straight_cbx->isChecked());
    EXPECT_TRUE(form->StartBtnWakup_Chk->isChecked());
    EXPECT_TRUE(form->Mode1_rechargeable_chk->isHidden());
    // Byte 139, the channel limit, sets the length of the channel list. 10 gives ten entries, and
    // byte 140 = 7 selects "07".
    EXPECT_EQ(form->CH_Combo->count(), 10);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("07"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("10"));
    // Record area: heading, then the rows of the map.
    ASSERT_GT(form->advsg1->rowCount(), 30);
    // Row 0 pairs the first record label with the heading text L[0]. Row 8 shows the firmware from
    // bytes 240 and 241, which reads "V 00.00" in this image.
    EXPECT_EQ(form->advsg1->item(0, 0)->text(), RecordLabels308[1]);
    EXPECT_EQ(form->advsg1->item(8, 1)->text(), QStringLiteral("V 00.00"));
}

TEST_F(Zorla308Fixture, UnpackRepairsForeignEeidBandAndFlags)
{
    // Three faults are loaded at once: a foreign low EEID byte, a band code the 308 does not
    // offer, and group ID byte 0xFE. Each one is repaired in the image itself, not only on the
    // form.
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0x12;
        i[138] = 5; // 350 MHz is no 308 band
        i[136] = 0xFE;
    });
    EXPECT_EQ(Zorla308TxRom[9], 0x08);
    EXPECT_EQ(Zorla308TxRom[13], 0x08);
    EXPECT_EQ(Zorla308TxRom[138], 4);
    EXPECT_EQ(Zorla308TxRom[136], 0);
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    // The substituted band is shown in a maroon box.
    EXPECT_EQ(form->Band_Combo->BoxColor(), clMaroon);
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    const QStringList texts = prompts.Texts();
    // The two timed dialogs carry the EEID and band messages. The EEID text shows both bytes as
    // found, byte 9 then byte 13, so 0x08 and 0x12 give "0812".
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 2) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.join("\n").contains(QStringLiteral("Error Message: eeprom id error \r\nEEID = 0812")));
    EXPECT_TRUE(texts.join("\n").contains(QStringLiteral("Error Message: Invalid band 350 MHz (0x05)... \r\nFix to default band 433MHz...")));

    // Clearing the log makes the next count cover this load only.
    prompts.log.clear();
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0xA8;
        // On a kind 1 image the bits 0x04 and 0x10 of byte 132 are dropped, leaving only the mode
        // bit. This load again raises two timed dialogs.
        i[132] = 0x01 | 0x04 | 0x10;
    });
    EXPECT_EQ(Zorla308TxRom[132], 0x01);
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 2);
}

TEST_F(Zorla308Fixture, UnpackWithTableByteOutOfRangeChangesNothing)
{
    // A good first load with group ID 0x21 gives the form a state to compare against after the
    // refused load.
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x21; });
    const TEeprom24lc04 before = Zorla308TxRom;
    TEeprom24lc04 bad = before;
    // Kind 2 with table byte 65, one above the table 64 that the round trips accept.
    bad[13] = 0xB8;
    bad[140] = 65;
    Zorla308TxRom = bad;
    // The unpack throws before it changes what the form shows: the form keeps kind 0 and group ID
    // 21.
    EXPECT_THROW(Zorla308TxRom_To_Frm(form.get()), ErrorMessage);
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("21"));
    EXPECT_EQ(Zorla308TxRom, bad); // the caller's image is left to the caller
    // The main window's "Open File" hands the file's image over: refused before it replaces ours.
    Zorla308TxRom = before;
    TZ3hIniFile file;
    file.Buf24 = bad;
    EXPECT_THROW(form->LoadFileImage(true, file), ErrorMessage);
    EXPECT_EQ(Zorla308TxRom, before);
}

TEST_F(Zorla308Fixture, PackRefusesInconsistentForms)
{
    // Channel index -1 means no channel is selected, and the pack refuses it.
    form->CH_Combo->setCurrentIndex(-1);
    EXPECT_THROW(Zorla308Frm_To_TxRom(form.get()), ErrorMessage);
    form->CH_Combo->setCurrentIndex(0);
    // The ID text here has four digits instead of the eight used elsewhere. The copy is taken
    // after this edit, so the check below covers only the failing pack that follows.
    form->ID_Combo1->setText("0102");
    const TEeprom24lc04 before = Zorla308TxRom;
    form->GID_Combo1->setText("55");
    EXPECT_THROW(Zorla308Frm_To_TxRom(form.get()), ErrorMessage);
    EXPECT_EQ(Zorla308TxRom, before); // nothing half-packed
    form->ID_Combo1->setText("00000001");
    // A missing power selection is refused too, even with a valid ID and channel set.
    form->dBm_cbx->setCurrentIndex(-1);
    EXPECT_THROW(Zorla308Frm_To_TxRom(form.get()), ErrorMessage);
}

TEST_F(Zorla308Fixture, ErasedRepairDatesStayAsTheyAre)
{
    LoadTx([](TEeprom24lc04& i) {
        // 0xFF across bytes 160 to 191 leaves every repair date erased except the second. That
        // date is written as 10 29 20 21 and shown as "2021/10/29": month, day, then the two
        // halves of the year.
        std::fill(i.begin() + 160, i.begin() + 192, 0xFF);
        i[164] = 0x10;
        i[165] = 0x29;
        i[166] = 0x20;
        i[167] = 0x21;
    });
    EXPECT_EQ(form->SDate[1]->text(), QStringLiteral("2021/10/29"));
    // Packing writes the erased dates back as 0xFF, checked at bytes 160 and 188, and not as a
    // zero date.
    const TEeprom24lc04 packed = PackedTx();
    EXPECT_EQ(packed[160], 0xFF);
    EXPECT_EQ(packed[188], 0xFF);
    EXPECT_EQ(packed[164], 0x10);
    EXPECT_EQ(packed[167], 0x21);
}

TEST_F(Zorla308Fixture, SelectorNeedsFirmware415)
{
    // Firmware 04.14 is one step below 04.15. The selector group is hidden, and the pack clears
    // byte 129 even though the image had a selector set.
    LoadTx([](TEeprom24lc04& i) {
        i[240] = 0x04;
        i[241] = 0x14;
        i[129] = 2;
        i[130] = 0x12;
    });
    EXPECT_TRUE(form->Selector_Gpx->isHidden());
    EXPECT_EQ(PackedTx()[129], 0);
    // The expected results match a comparison of major * 256 + minor against 0x0415. 0x4A00 and
    // 0x0500 pass; 0x0399 and 0 fail.
    for (auto [major, minor, expected] : {std::tuple{0x04, 0x15, true}, {0x05, 0x00, true}, {0x03, 0x99, false}, {0x4A, 0x00, true}, {0x00, 0x00, false}}) {
        Zorla308TxRom[240] = quint8(major);
        Zorla308TxRom[241] = quint8(minor);
        EXPECT_EQ(Zorla308_IsSelectorFirmware(form.get()), expected) << major << "." << minor;
    }
}

TEST_F(Zorla308Fixture, Firmware0424BoardGetsTheFlagFix)
{
    // The read sequence: fix the image from a 04.24 board before unpacking it.
    TxFirmwareVersion = 0x0424;
    form->TxRx_is_Change(true);
    Zorla308TxRom[132] = 0x41;
    // The fix runs once before unpacking, and 0x41 in byte 132 then unpacks as mode 1, interlock
    // index 1 and no straight option.
    Fix_Tx_Firmware0424_Flags(Zorla308TxRom);
    Zorla308TxRom_To_Frm(form.get());
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 1);
    EXPECT_EQ(form->BtnInterlock_Cbx->currentIndex(), 1);
    EXPECT_FALSE(form->Straight_cbx->isChecked());
    // The write sequence: pack, then fix again: the board gets its own meaning back.
    Zorla308Frm_To_TxRom(form.get());
    // A second fix on the packed image gives back 0x41, so fix, unpack, pack and fix again returns
    // the board's byte unchanged.
    Fix_Tx_Firmware0424_Flags(Zorla308TxRom);
    EXPECT_EQ(Zorla308TxRom[132], 0x41);
}

TEST_F(Zorla308Fixture, ReceiverRoundTrip)
{
    // Relay-receiver images are 93lc46 words. Word 40 starts the memo with the low byte first, so
    // 0x4241 reads "A" then "B".
    LoadRelayReceiver([](TEeprom93lc46& i) {
        i[6] = 0x77AA;
        i[40] = 0x4241;
    });
    EXPECT_FALSE(form->Rx_StartLV_cbx->isChecked());
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    EXPECT_EQ(form->Customer_Memo->text(), QStringLiteral("AB"));
    const TEeprom93lc46 before = Zorla308RxRom;
    // Packing an image that was just unpacked must give it back word for word.
    Zorla308Frm_To_RxRom(form.get());
    EXPECT_EQ(Zorla308RxRom, before); // bit 2 of the relay byte and word 6's high byte kept

    // Shutdown index 7, the serial-number option off and an all-zero decode text pack as 0x12C1 in
    // word 9 and zeros in words 7 and 8.
    form->Rx_M0_ShutDownTime_cbx->setCurrentIndex(7);
    form->Rx_SN_cbx->setChecked(false);
    form->DecodeFun_Edit1->setText("000000");
    // "ABC" fills word 40 with "AB" and puts "C" in the low byte of word 41, with the high byte
    // zero.
    form->Customer_Memo->setText("ABC");
    Zorla308Frm_To_RxRom(form.get());
    EXPECT_EQ(Zorla308RxRom[9], 0x12C1);
    EXPECT_EQ(Zorla308RxRom[7], 0x0000);
    EXPECT_EQ(Zorla308RxRom[8], 0x0000);
    EXPECT_EQ(Zorla308RxRom[40], 0x4241);
    EXPECT_EQ(Zorla308RxRom[41], 0x0043);

    // The load does not accept 0x0399 in word 9 and resets it to the default 0x0028, which the box
    // shows as " 5 mins".
    LoadRx([](TEeprom93lc46& i) { i[9] = 0x0399; });
    EXPECT_EQ(Zorla308RxRom[9], 0x0028);
    EXPECT_EQ(form->Rx_M0_ShutDownTime_cbx->currentText(), QStringLiteral(" 5 mins"));
    EXPECT_FALSE(form->Rx_SN_cbx->isChecked());
}

// Each write-list case pairs image cells and values with the list entries it expects. The builder
// lambdas cast back to the 308 form because the suite passes every builder a TModelEditorFrm.
const SuiteCase<WriteListCase> Zorla308WriteLists{
    WriteListCase{&Zorla308Row,
                  {},
                  [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
                      return z308ep_TX_to_z308Tx_ep24datas(static_cast<TZorla308Frm*>(f), i, l);
                  },
                  TxListAddresses(),
                  // The board's old group ID; ID unchanged: the image's previous ID.
                  {{{{136, 0x12}, {137, 0x01}, {10, 0x77}, {11, 0x66}},
                    0x10,
                    0x01,
                    5,
                    {{1, 0x10}, {2, 0x66}, {4, 0}, {5, 5}},
                    0x12,
                    {},
                    {}},
                   // Built again without a new read: the image's byte 10.
                   {{}, {}, {}, {}, {{1, 0x77}}, {}, {}, {}},
                   // A new ID counts one change.
                   {{{137, 0x02}}, {}, {}, {}, {{2, 0x01}, {5, 6}}, {}, 0x02, {}}},
                  std::nullopt,
                  true,
                  [](TModelEditorFrm* f, TEeprom93lc46 i, TEp93DataList& l) {
                      // The receiver builder works on 93lc46 words, so its expected entries are
                      // 16-bit values such as 0x2204.
                      return Get_ep93datas_for_z308ep_RX(static_cast<TZorla308Frm*>(f), i, l);
                  },
                  nullptr,
                  Rx93ListAddresses(),
                  {{{{4, 0x33AA}, {5, 0x1104}}, 0x22, {}, {}, {{1, 0x2204}}, 0x33, {}, {}}}}};

// Combines the form fixture with a folder for parameter files, which the Path, Write and Read
// calls below use.
class Zorla308FileTest : public Zorla308Fixture, protected ParamFileFolder {};

// The smallest transmitter head: type, transmitter side, ROM kind, and the section with byte 9 =
// 0x08. Cases append cells such as 0x00D (byte 13), 0x084 (byte 132), and 0x08C=41, which is byte
// 140 = 65, the table the unpack refuses.
const QByteArray Head308 = "[fileComm]\r\nmType=Zorla308TX\r\ntxrx=1\r\nrom=24\r\n[e_rom_308tx]\r\n0x009=08\r\n";

// File cells use three-digit hex addresses, so image bytes 255 and 511 appear as 0x0FF=AB and
// 0x1FF=FE. Receiver word 63 appears as 0x03F with a four-digit value. The cell 0x100=1FF in one
// case carries a three-digit value for a byte.
const SuiteCase<ParamFileCase> Zorla308ParameterFile{ParamFileCase{
    &Zorla308Row,
    {{13, 0xA8}, {132, 0x01}, {255, 0xAB}, {511, 0xFE}},
    nullptr,
    "[fileComm]\r\nWDate= "
    "2024-05-17\r\nmType=Zorla308TX\r\nmCode=00\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_308tx]\r\n0x000=00\r\n",
    {"\r\n0x0FF=AB\r\n"},
    "0x1FF=FE\r\n",
    nullptr,
    ParamFileCase::Receiver{{{9, 0x13A0}, {63, 0xBEEF}},
                            "mType=Zorla308RX\r\nmCode=00\r\ntxrx=0\r\nrom=93\r\n\r\n\r\n[e_rom_308rx]\r\n",
                            "0x03F=BEEF\r\n"},
    {{nullptr, Head308 + "0x00D=A2\r\n"},
     {nullptr, "[fileComm]\r\nmType=Zorla312TX\r\ntxrx=1\r\n[e_rom_308tx]\r\n0x009=08\r\n0x00D=08\r\n"}},
    {{nullptr, Head308 + "0x00D=A8\r\n0x100=1FF\r\n"}, {nullptr, Head308 + "0x00D=B8\r\n0x08C=41\r\n"}},
    nullptr,
    ParamFileCase::Variant{nullptr, Head308 + "0x00D=A2\r\n"},
    [] { return MsgText[52] + " " + Zorla308Text + " " + MsgText[53]; }}};

// A valid EN13849 file opens as such; receiver files need "AA" as characters 3 and 4 of words 4
// and 6.
TEST_F(Zorla308FileTest, ValidFilesOpenAsSuch)
{
    // A first load with group ID 0x31 gives the editor a state that the refused files must leave
    // alone.
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x31; });
    // The cells 0x00D=A8 and 0x084=01 set kind 1 and the mode bit, so opening this file switches
    // the form to kind 1.
    Write(Path("a8.ini"), Head308 + "0x00D=A8\r\n0x084=01\r\n");
    prompts.AnswerFile(Path("a8.ini"));
    form->Open1Click();
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 1);

    const QByteArray rxHead = "[fileComm]\r\nmType=Zorla308RX\r\ntxrx=0\r\nrom=93\r\n[e_rom_308rx]\r\n";
    const TEeprom24lc04 txNow = Zorla308TxRom;
    // These three receiver files fail the check in different ways. In the first, word 4 ends in
    // AB. In the second, word 6 is missing. In the third, "AA" alone has no third and fourth
    // characters, so the check is on the cell text and not on the value.
    for (const char* cells : {"0x004=42AB\r\n0x006=00AA\r\n", "0x004=42AA\r\n", "0x004=AA\r\n0x006=AA\r\n"}) {
        Write(Path("rx.ini"), rxHead + cells);
        EXPECT_FALSE(Load_Zorla308Rom_File(form.get(), Path("rx.ini"))) << cells;
        // A refused file leaves the editor on the transmitter side with its image unchanged.
        EXPECT_TRUE(Zorla308_IsTxFlag);
        EXPECT_EQ(Zorla308TxRom, txNow);
    }
    // Both words end in AA, so this file opens and switches the editor to the receiver side.
    Write(Path("rx.ini"), rxHead + "0x004=42AA\r\n0x006=17AA\r\n0x009=1328\r\n");
    prompts.AnswerFile(Path("rx.ini"));
    form->Open1Click();
    EXPECT_FALSE(Zorla308_IsTxFlag);
    EXPECT_EQ(Zorla308RxRom[6], 0x17AA);
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    EXPECT_TRUE(form->Rx_SN_cbx->isChecked());
}

TEST_F(Zorla308FileTest, SaveThroughTheEditorPacksAndReportsAFailure)
{
    // Group ID 0x5A and a full eight-digit ID give a form that packs, so the save reaches the
    // file.
    form->GID_Combo1->setText("5A");
    form->ID_Combo1->setText("00000011");
    prompts.AnswerFile(Path("saved.ini"));
    form->Save1Click();
    ASSERT_TRUE(QFile::exists(Path("saved.ini")));
    form->TxRx_is_Change(false);
    // Reading the file back shows that byte 136 was packed from the form at save time.
    ASSERT_TRUE(Load_Zorla308Rom_File(form.get(), Path("saved.ini")));
    EXPECT_EQ(Zorla308TxRom[136], 0x5A);

    // A path inside a folder that does not exist makes the write fail. The failure is reported in
    // a timed dialog titled with the model text.
    prompts.AnswerFile(Path("no/such/folder/x.ini"));
    form->Save1Click();
    ASSERT_NE(prompts.Last(PromptKind::TimedDialog), nullptr);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, Zorla308Text);
}

TEST_F(Zorla308FileTest, ASaveThatRunsOutOfSpaceKeepsTheOldFileAndShowsTheErrorBox)
{
    form->GID_Combo1->setText("5A");
    form->ID_Combo1->setText("00000011");
    // The old file is a short transmitter head, and after each failed save it must read back
    // unchanged.
    const QByteArray old = "[fileComm]\r\nmType=Zorla308TX\r\n";
    // Limits of 0 and 1000 bytes both stop the save before it finishes writing.
    for (rlim_t limit : {rlim_t(0), rlim_t(1000)}) {
        Write(Path("full.ini"), old);
        EXPECT_TRUE(RunWithFileSizeLimit(limit, [&] {
            prompts.AnswerFile(Path("full.ini"));
            form->Save1Click();
            const PromptRecord* box = prompts.Last(PromptKind::TimedDialog);
            return box != nullptr && box->title == Zorla308Text && box->text.contains("full.ini");
        })) << limit;
        EXPECT_EQ(Read(Path("full.ini")), old) << limit;
    }
}

// Bytes -> the record-area grid, row by row.
TEST_F(Zorla308Fixture, RecordAreaRowsFollowTheMaps)
{
    // rows() reads both columns of the grid and uses an empty string for cells without an item, so
    // blank separator rows compare as ("", "").
    auto rows = [&] {
        std::vector<std::pair<QString, QString>> r;
        for (int i = 0; i < form->advsg1->rowCount(); ++i) {
            auto text = [&](int c) { return form->advsg1->item(i, c) ? form->advsg1->item(i, c)->text() : QString(); };
            r.emplace_back(text(0), text(1));
        }
        return r;
    };
    const auto& L = RecordLabels308;
    LoadTx([](TEeprom24lc04& i) {
        i[32] = 0x00, i[33] = 0x01, i[34] = 0x00, i[35] = 5; // 256 minutes and 5 seconds
        // Two-byte counters are big-endian: 0x0102 is 258, 0x0007 is 7 and 0x1000 is 4096.
        i[36] = 0x01, i[37] = 0x02;
        i[38] = 0x00, i[39] = 0x07;
        i[40] = 0x10, i[41] = 0x00;
        i[42] = 0x00, i[43] = 0x30;
        // Byte 10 shows in hex as "A5", byte 11 in binary as "10000001", and byte 143 = 3 as
        // "I+II".
        i[10] = 0xA5, i[11] = 0x81, i[143] = 3;
        // Bytes 240 and 241 give the firmware row "V 04.28".
        i[240] = 0x04, i[241] = 0x28;
        i[48] = 0x00, i[49] = 0x0B;  // Up 1st speed
        i[68] = 0x01, i[69] = 0x00;  // AUX Down 1st speed
        i[82] = 0x00, i[83] = 0x2A;  // lock: Up
        i[96] = 0xFF, i[97] = 0xFF;  // lock: AUX Down
    });
    auto tx = rows();
    // There are 35 rows: 14 head rows checked in order, then the speed and lock sections with a
    // blank separator row.
    ASSERT_EQ(tx.size(), 35u);
    const std::vector<std::pair<QString, QString>> head = {
        {L[1], L[0]},
        {L[2], MinutesToText(256) + "  5" + MsgText[83]},
        {L[3], "258"},
        {L[6], "4096"},
        {L[56], "I+II"},
        {L[8], "A5"},
        {L[9], "10000001"},
        {L[10], "7"},
        {"F/W version", "V 04.28"},
        {Translate("Maximum operating temperature record"), TemperatureText(0x30, 0x00)},
        {Translate("Minimum operating temperature record"), TemperatureText(0x00, 0x00)},
        {"", ""},
        {L[21], L[0]},
        {L[22], "11"},
    };
    for (size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(tx[i], head[i]) << "row " << i;
    // AUX Down 1st speed 0x0100 shows as 256 on row 23. Lock Up 0x002A is 42 on row 26, and lock
    // AUX Down 0xFFFF is 65535 on row 33.
    EXPECT_EQ(tx[23], std::pair(L[32], QStringLiteral("256")));
    EXPECT_EQ(tx[24], std::pair(QString(), QString()));
    EXPECT_EQ(tx[25], std::pair(L[41], L[0]));
    EXPECT_EQ(tx[26], std::pair(L[42], QStringLiteral("42")));
    EXPECT_EQ(tx[33], std::pair(L[49], QStringLiteral("65535")));
    // Status 4 has no name of its own and shows "--".
    for (auto [status, text] : {std::pair{0, "None"}, {1, "I"}, {2, "II"}, {4, "--"}}) {
        LoadTx([s = status](TEeprom24lc04& i) { i[143] = quint8(s); });
        EXPECT_EQ(rows()[4].second, QString::fromLatin1(text)) << status;
    }

    LoadRx([](TEeprom93lc46& i) {
        // Words 16 and 17 form one 32-bit count: its top 24 bits hold 256 minutes and its low byte
        // holds 5 seconds.
        i[16] = 0x0001, i[17] = 0x0005; // 256 minutes and 5 seconds
        // Word 5 = 0x5A81 gives the hex row "5A" from its high byte and the binary row from its
        // low byte.
        i[18] = 300, i[30] = 12, i[5] = 0x5A81;
        i[37] = 1, i[38] = 2, i[39] = 3;
    });
    const std::vector<std::pair<QString, QString>> rx = {
        {L[1], L[0]}, {L[2], MinutesToText(256) + "  5" + MsgText[83]}, {L[3], "300"}, {L[5], "12"},
        {L[8], "5A"}, {L[9], "10000001"}, {"", ""}, {L[11], L[0]}, {L[14], "1"}, {L[15], "2"}, {L[16], "3"}, {"", ""},
    };
    // The receiver grid has 12 rows and is compared whole.
    EXPECT_EQ(rows(), rx);
}
