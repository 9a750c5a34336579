// The Zorla304 codec through the real form: defaults, pack and unpack of every option group, the
// image repairs, write lists and parameter files.
#include "Zorla304Fixture.h"
#include "tests/editors/ModelEditorRows.h"

#include "device/text/CommFunit.h"
#include "device/files/ProgramFolder.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

TEST_F(Zorla304Fixture, DefaultTransmitterUnpacksAndPacksBack)
{
    EXPECT_EQ(form->TypeKind_Combo->currentText(), QStringLiteral("Normal"));
    // Mode item 1 is the default, which the pack below writes as byte 132 = 0x01.
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 1);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    // Byte 139 holds the band's default limit 68, so the limit box shows "68" (not "Max Channels").
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("68"));
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    // Byte 141 holds the table's default power for the 304 at band byte 4, which shows as 433 MHz.
    EXPECT_EQ(Zorla304TxRom[141], TZorlaFreqRec::_Get_dBm_DefaultValue(304, 4));
    EXPECT_GE(form->dBm_cbx->currentIndex(), 0);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetIndexOfValue(0, false, 2));
    // The EEID combines bytes 9 and 13: 0x04 and 0x04 give 0x0404.
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0404);
    for (TCheckBox* c : {form->POS_Check, form->PSSR_check, form->EMS_Check, form->BtnInterlock_Check, form->Mode1_rechargeable_chk})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    const TEeprom24lc04 packed = PackedTx();
    // 0x01 carries mode 1 with no option bits.
    EXPECT_EQ(packed[132], 0x01);
    EXPECT_EQ(packed[133], 0x00);
    EXPECT_EQ(packed[142], 2);
    EXPECT_EQ(packed[9], 0x04);
    EXPECT_EQ(packed[13], 0x04);
    // The receiver image holds 0x00AA in words 4 and 6 and 0x0028 in word 9.
    EXPECT_EQ(Zorla304RxRom[4], 0x00AA);
    EXPECT_EQ(Zorla304RxRom[6], 0x00AA);
    EXPECT_EQ(Zorla304RxRom[9], 0x0028);
}

// Settings -> exact image bytes -> the same image after unpacking into a fresh form and packing.
TEST_F(Zorla304Fixture, TransmitterRoundTripPerOptionGroup)
{
    const std::vector<TxRoundTripCase> cases = {
        {"kind 0, mode 0: POS, PSSR, interlock; EMS is not packed; B0 kept",
         [](TEeprom24lc04& i) {
             // Byte 132 = 0 unpacks as mode 0. Byte 133 has bits 0, 2 and 7 set, and only bit 0
             // survives the pack.
             i[132] = 0x00;
             i[133] = 0x01 | 0x04 | 0x80;
             // Byte 134 passes through the pack unchanged.
             i[134] = 0x5A;
         },
         [](TZorla304Frm* f) {
             // 0x2C = 0x04 (POS) | 0x08 (PSSR) | 0x20 (interlock). EMS's 0x10 is left out in mode
             // 0.
             f->POS_Check->setChecked(true);
             f->PSSR_check->setChecked(true);
             f->EMS_Check->setChecked(true);
             f->BtnInterlock_Check->setChecked(true);
             // Band index 0 packs as band byte 8.
             f->Band_Combo->setCurrentIndex(0);
             // The group ID text is hex, so "03" packs to 0x03 in byte 136; the binary ID packs to
             // byte 137.
             f->GID_Combo1->setText("03");
             f->ID_Combo1->setText("00000011");
             // Channel index 6 packs as 7 in byte 140.
             f->CH_Combo->setCurrentIndex(6);
             // The leading space is kept, so bytes 192-194 hold ' ', 'A', 'B'.
             f->Customer_Memo->setText(" AB");
         },
         {{132, 0x2C}, {133, 0x01}, {134, 0x5A}, {136, 0x03}, {137, 0x03}, {138, 8}, {140, 7}, {192, ' '}, {193, 'A'}, {194, 'B'}, {195, 0}}},
        {"kind 0, mode 1: EMS packed, rechargeable keeps the custom time bytes",
         [](TEeprom24lc04& i) {
             // These custom time bytes are set in the image first. With the rechargeable box
             // checked, the pack keeps them, writes 255 to byte 142 and writes 0x20 to byte 133.
             i[144] = 0x12;
             i[145] = 0x34;
         },
         [](TZorla304Frm* f) {
             // Default mode 1 plus EMS packs byte 132 as 0x01 | 0x10 = 0x11.
             f->EMS_Check->setChecked(true);
             f->Mode1_rechargeable_chk->setChecked(true);
         },
         {{132, 0x11}, {133, 0x20}, {142, 255}, {144, 0x12}, {145, 0x34}}},
        {"custom mode-1 time 18:12:17",
         [](TEeprom24lc04&) {},
         [](TZorla304Frm* f) {
             // The custom entry packs byte 133 as 0x02 and byte 142 as 2.
             f->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
             // Bytes 144-145 store the time in seconds minus 2. 18:12:17 is 65537 s, giving
             // 0xFFFF.
             f->ShutTimePnl->SetTime(18, 12, 17);
         },
         {{133, 0x02}, {142, 2}, {144, 0xFF}, {145, 0xFF}}},
        {"custom mode-1 time 0:00:02",
         [](TEeprom24lc04&) {},
         [](TZorla304Frm* f) {
             f->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
             // The smallest time: 2 s - 2 = 0.
             f->ShutTimePnl->SetTime(0, 0, 2);
         },
         {{133, 0x02}, {142, 2}, {144, 0x00}, {145, 0x00}}},
        {"kind 1 keeps B2, clears B0 and the kind-0 options",
         [](TEeprom24lc04& i) {
             // Byte 13 = 0xA4 is kind 1, and byte 9 still packs as 0x04.
             i[13] = 0xA4;
             i[132] = 0x21;
             // 0x05 packs as 0x04: bit 2 is kept and bit 0 cleared. Byte 132 = 0x21 passes
             // through.
             i[133] = 0x04 | 0x01;
         },
         [](TZorla304Frm*) {},
         {{9, 0x04}, {13, 0xA4}, {132, 0x21}, {133, 0x04}}},
        {"kind 2 FIX Channel, seventh channel: B0 and B2 cleared",
         [](TEeprom24lc04& i) {
             i[13] = 0xB4;
             i[133] = 0x05;
         },
         [](TZorla304Frm* f) {
             f->Frequency_Options_cbb->setCurrentIndex(2);
             // With FIX Channel, item 6 packs 7 into byte 140, and band byte 138 becomes 9.
             f->SetFHSS_Table_cbb_Items(2, 6);
             // The three hex ID fields fill bytes 139, 136 and 137 in that order: 0x12, 0x34,
             // 0x56.
             f->IDH_Edt->setText("12");
             f->IDM_Edt->setText("34");
             f->IDL_Edt->setText("56");
         },
         {{13, 0xB4}, {132, 0x00}, {133, 0x00}, {138, 9}, {139, 0x12}, {136, 0x34}, {137, 0x56}, {140, 7}}},
        {"kind 2 FHSS FIX Table with rechargeable",
         [](TEeprom24lc04& i) { i[13] = 0xB4; },
         [](TZorla304Frm* f) {
             // FIX Table item 63 packs table 64 into byte 140, and byte 132 becomes 0x01.
             f->Frequency_Options_cbb->setCurrentIndex(1);
             f->SetFHSS_Table_cbb_Items(1, 63);
             f->Mode1_rechargeable_chk->setChecked(true);
         },
         {{132, 0x01}, {133, 0x30}, {140, 64}, {142, 255}}},
    };
    // Every case also requires bytes 128-131 and 143 to pack as zero.
    ExpectTxRoundTrips(cases, [](const TEeprom24lc04& packed) {
        for (int a : {128, 129, 130, 131, 143})
            EXPECT_EQ(packed[size_t(a)], 0) << "byte " << a;
    });
}

TEST_F(Zorla304Fixture, UnpackShowsTheImage)
{
    LoadTx([](TEeprom24lc04& i) {
        i[0] = 0x12;
        i[1] = 0x34;
        i[2] = 0x56;
        i[3] = 0x78;
        // 0x35 is the mode bit plus POS, EMS and interlock, without PSSR.
        i[132] = 0x01 | 0x04 | 0x10 | 0x20;
        // 0x02 in byte 133 selects the custom mode-1 time.
        i[133] = 0x02;
        // 0x0E89 = 3721, plus 2 gives 3723 s = 1:02:03.
        i[144] = 0x0E;
        i[145] = 0x89; // 1:02:03
        // Group ID 0x42 shows as "42", and ID 0x05 as "00000101".
        i[136] = 0x42;
        i[137] = 0x05;
        // Limit 10 gives a ten-entry channel list, showing channel 7.
        i[139] = 10;
        i[140] = 7;
        // Version bytes 0x04, 0x21 show as "V 04.21".
        i[240] = 0x04;
        i[241] = 0x21;
        // Words at 48-49 (0x0102 = 258) and 88-89 (9) are record counters.
        i[48] = 0x01;
        i[49] = 0x02;
        i[88] = 0x00;
        i[89] = 0x09;
    });
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("12345678"));
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000101"));
    EXPECT_TRUE(form->POS_Check->isChecked());
    EXPECT_FALSE(form->PSSR_check->isChecked());
    EXPECT_TRUE(form->EMS_Check->isChecked());
    EXPECT_TRUE(form->BtnInterlock_Check->isChecked());
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetCustomIndex(0));
    EXPECT_EQ(form->Hour_Edt->value(), 1);
    EXPECT_EQ(form->Minute_Edt->value(), 2);
    EXPECT_EQ(form->Second_Edt->value(), 3);
    // A custom time shows the time panel.
    EXPECT_FALSE(form->ShutTimePnl->isHidden());
    EXPECT_EQ(form->CH_Combo->count(), 10);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("07"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("10"));
    // Record area: no selector row, six pressing counters, four lock counters.
    QStringList left, right;
    for (int r = 0; r < form->advsg1->rowCount(); ++r) {
        left << (form->advsg1->item(r, 0) ? form->advsg1->item(r, 0)->text() : QString());
        right << (form->advsg1->item(r, 1) ? form->advsg1->item(r, 1)->text() : QString());
    }
    EXPECT_EQ(form->advsg1->rowCount(), 25);
    EXPECT_EQ(left[0], RecordLabels304[1]);
    EXPECT_FALSE(left.contains(RecordLabels304[56]));
    EXPECT_EQ(right[left.indexOf(QStringLiteral("F/W version"))], QStringLiteral("V 04.21"));
    EXPECT_EQ(right[left.indexOf(RecordLabels304[22])], QStringLiteral("258"));
    EXPECT_EQ(right[left.indexOf(RecordLabels304[45])], QStringLiteral("9"));
}

TEST_F(Zorla304Fixture, UnpackRepairsTheImage)
{
    // A Kovra 304 device type is a 304 of kind 0; the pack writes the 304's own byte.
    LoadTx([](TEeprom24lc04& i) { i[13] = 0x05; });
    // The unpack leaves byte 13 at 0x05 in the image; only the pack rewrites it to 0x04.
    EXPECT_EQ(Zorla304TxRom[13], 0x05);
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
    EXPECT_EQ(PackedTx()[13], 0x04);
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);

    // A foreign device type, an unknown band and group ID 0xFE.
    LoadTx([](TEeprom24lc04& i) {
        // Device bytes 07/07, band 5 and group 0xFE are rewritten in the image to 04/04, 4 and 0.
        i[9] = 0x07;
        i[13] = 0x07;
        i[138] = 5;
        i[136] = 0xFE;
    });
    EXPECT_EQ(Zorla304TxRom[9], 0x04);
    EXPECT_EQ(Zorla304TxRom[13], 0x04);
    EXPECT_EQ(Zorla304TxRom[138], 4);
    EXPECT_EQ(Zorla304TxRom[136], 0);
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    // The replaced band is shown in maroon.
    EXPECT_EQ(form->Band_Combo->BoxColor(), clMaroon);
    EXPECT_TRUE(AllPrompts().contains(QStringLiteral("|Error Message: eeprom id error \r\nEEID = 0707")));
    EXPECT_TRUE(AllPrompts().contains(QStringLiteral("Zorla 304 readback data...|Error Message: Invalid band")));

    // EN13849 in mode 0 with POS and EMS: reported, cleared, shown in mode 1.
    prompts.Clear();
    LoadTx([](TEeprom24lc04& i) {
        // Kind 1 with mode 0 (bit 0 clear) and POS and EMS set.
        i[13] = 0xA4;
        i[132] = 0x04 | 0x10;
    });
    // The unpack clears the whole byte and then shows mode 1, so the pack writes 0x01.
    EXPECT_EQ(Zorla304TxRom[132], 0x00);
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 1);
    // Three timed dialogs are raised, one of them the EN13849 report.
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 3);
    EXPECT_TRUE(AllPrompts().contains(QStringLiteral("EN13849|Error Message: EN13849  mode = 0 ")));
    EXPECT_EQ(PackedTx()[132], 0x01);

    // An unknown mode-1 code leaves the list without a selection, in maroon.
    LoadTx([](TEeprom24lc04& i) { i[142] = 0x77; });
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), -1);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->BoxColor(), clMaroon);
}

// A hopping table byte above 64, in the 304's own image or a Kovra 304's (0xB5), whether
// unpacked, handed over by the main window's "Open File" or loaded by the editor's Open.
TEST_F(Zorla304Fixture, UnpackWithTableByteOutOfRangeChangesNothing)
{
    for (quint8 modelByte : {quint8(0xB4), quint8(0xB5)}) {
        SCOPED_TRACE(modelByte);
        // Group ID 0x21 marks the form's state before the bad unpack.
        LoadTx([](TEeprom24lc04& i) { i[136] = 0x21; });
        const TEeprom24lc04 shown = Zorla304TxRom;
        TEeprom24lc04 bad = shown;
        bad[13] = modelByte;
        bad[140] = 65;
        Zorla304TxRom = bad;
        // The unpack throws before changing the form: kind and group ID keep the earlier values,
        // while the global image keeps the bad bytes.
        EXPECT_THROW(Zorla304TxRom_To_Frm(form.get()), ErrorMessage);
        EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
        EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("21"));
        EXPECT_EQ(Zorla304TxRom, bad);

        Zorla304TxRom = shown;
        TZ3hIniFile file;
        file.Buf24 = bad;
        // Loading the same bytes as a file image also throws, and leaves the global image as it
        // was shown.
        EXPECT_THROW(form->LoadFileImage(true, file), ErrorMessage);
        EXPECT_EQ(Zorla304TxRom, shown);
        EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("21"));

        // Table 64 is the last one.
        bad[140] = 64;
        Zorla304TxRom = bad;
        Zorla304TxRom_To_Frm(form.get());
        EXPECT_EQ(form->FHSS_Table_cbb->currentText(), QStringLiteral("Table64"));
        // Table 64 packs back as 64.
        EXPECT_EQ(PackedTx()[140], 64);
    }
}

TEST_F(Zorla304Fixture, PackRefusesInconsistentForms)
{
    const TEeprom24lc04 before = Zorla304TxRom;
    form->Ch_Limit1->setCurrentIndex(-1);
    EXPECT_TRUE(Zorla304_SelectionIncomplete(form.get()));
    // An empty limit makes the pack throw.
    EXPECT_THROW(Zorla304Frm_To_TxRom(form.get()), ErrorMessage);
    form->Ch_Limit1->setCurrentIndex(0);
    form->CH_Combo->setCurrentIndex(-1);
    EXPECT_TRUE(Zorla304_SelectionIncomplete(form.get()));
    EXPECT_THROW(Zorla304Frm_To_TxRom(form.get()), ErrorMessage);
    // Neither refused pack wrote any byte.
    EXPECT_EQ(Zorla304TxRom, before); // nothing half-packed
    form->CH_Combo->setCurrentIndex(0);
    EXPECT_FALSE(Zorla304_SelectionIncomplete(form.get()));
    form->Mode_RGp->SetItemIndex(-1);
    // Clearing the mode choice also makes the pack throw.
    EXPECT_THROW(Zorla304Frm_To_TxRom(form.get()), ErrorMessage);
}

TEST_F(Zorla304Fixture, ReceiverRoundTrip)
{
    LoadRx([](TEeprom93lc46& i) {
        // Words 0 and 1 give the serial "21100044".
        i[0] = 0x2110;
        i[1] = 0x0044;
        // The high byte 0x42 is the group ID. The low bytes of words 4 and 6 (0xAA, 0xAA) form the
        // EEID.
        i[4] = 0x42AA;
        i[6] = 0x77AA;
        i[7] = 0x1234;
        // Word 8 = 0x5600 packs back as 0.
        i[8] = 0x5600;
        // The unpack turns the low byte 0x99 into 0x28, shown as " 5 mins". The high byte 0x13
        // checks U2D2.
        i[9] = 0x1399;
        // Memo characters go low byte first, so word 40 gives 'A' then ' ', and word 41 gives 'B'.
        i[40] = 'A' | ' ' << 8;
        i[41] = 'B';
    });
    EXPECT_EQ(Zorla304RxRom[9], 0x1328);
    EXPECT_EQ(form->Rx_M0_ShutDownTime_cbx->currentText(), QStringLiteral(" 5 mins"));
    EXPECT_TRUE(form->Rx_U2D2_chk->isChecked());
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("1234"));
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("21100044"));
    EXPECT_EQ(form->Customer_Memo->text(), QStringLiteral("A B"));
    EXPECT_EQ(form->GetEEID_MEdit(), 0xAAAA);
    EXPECT_EQ(form->advsg1->item(0, 0)->text(), RecordLabels304[1]);

    // Clearing U2D2 takes the high byte of word 9 from 0x13 to 0x01, and the low byte 0x28 stays.
    form->Rx_U2D2_chk->setChecked(false);
    form->Customer_Memo->setText(" AB");
    const TEeprom93lc46 packed = PackedRx();
    EXPECT_EQ(packed[9], 0x0128); // bit 4 cleared, bit 0 kept
    EXPECT_EQ(packed[7], 0x1234);
    EXPECT_EQ(packed[8], 0x0000);
    EXPECT_EQ(packed[4], 0x42AA);
    EXPECT_EQ(packed[6], 0x77AA);
    EXPECT_EQ(packed[40], ' ' | 'A' << 8);
    EXPECT_EQ(packed[41], 'B');
    EXPECT_EQ(packed[42], 0);

    // Shutdown item 8 packs as low byte 0xF0, and with U2D2 set the high byte is 0x03.
    form->Rx_M0_ShutDownTime_cbx->setCurrentIndex(8);
    form->Rx_U2D2_chk->setChecked(true);
    // "G1" packs as group 0x01 in the high byte of word 4.
    form->GID_Combo1->setText("G1");
    const TEeprom93lc46 again = PackedRx();
    EXPECT_EQ(again[9], 0x03F0);
    EXPECT_EQ(again[4], 0x01AA); // a character that is not hex reads as "0"
}

const SuiteCase<WriteListCase> Zorla304WriteLists{
    WriteListCase{&Zorla304Row,
                  {{10, 0x11}, {11, 0x22}, {38, 0x00}, {39, 0x05}, {136, 0x33}, {137, 0x44}},
                  [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
                      // Adapts the suite's form pointer to the 304 transmitter list builder.
                      return z304ep_TX_to_z304Tx_ep24datas(static_cast<TZorla304Frm*>(f), i, l);
                  },
                  TxListAddresses(),
                  {{{}, 0x33, 0x44, 5, {{1, 0x11}, {2, 0x22}, {5, 5}}, {}, {}, {}},
                   // Only the ID changed: the old ID goes into byte 11 and the counter counts.
                   {{{137, 0x45}}, {}, {}, {}, {{1, 0x11}, {2, 0x44}, {5, 6}}, {}, 0x45, {}}},
                  std::map<int, int>{{4, 0x55AA}, {5, 0x2204}},
                  false,
                  [](TModelEditorFrm* f, TEeprom93lc46 i, TEp93DataList& l) {
                      // Adapts the suite's form pointer to the 304 receiver list builder.
                      return Get_ep93datas_for_z304ep_RX(static_cast<TZorla304Frm*>(f), i, l);
                  },
                  nullptr,
                  Rx93ListAddresses(),
                  {{{}, 0x33, {}, {}, {{1, 0x3304}}, 0x55, {}, {}}}}};

// The 304 fixture plus a folder for parameter files written during the test.
class Zorla304FileTest : public Zorla304Fixture, protected ParamFileFolder {};

TEST_F(Zorla304FileTest, OtherModelsFiles)
{
    // A 307 receiver file loads into the 304 receiver; a 307 transmitter file is refused silently.
    Write(Path("r307.ini"), "[fileComm]\r\nmType=Zorla307RX\r\ntxrx=0\r\nrom=93\r\n[e_rom_307rx]\r\n0x004=12AA\r\n0x006=00AA\r\n0x009=0028\r\n");
    Write(Path("t307.ini"), "[fileComm]\r\nmType=Zorla307TX\r\ntxrx=1\r\nrom=24\r\n[e_rom_307tx]\r\n0x009=07\r\n0x00D=07\r\n");
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x31; });
    const TEeprom24lc04 tx = Zorla304TxRom;
    // The 307 transmitter file is refused with false and no message box. The image and the
    // transmitter flag stay as they were.
    EXPECT_FALSE(Load_Zorla304Rom_File(form.get(), Path("t307.ini")));
    EXPECT_EQ(prompts.Count(PromptKind::MessageBox), 0);
    EXPECT_EQ(Zorla304TxRom, tx);
    EXPECT_TRUE(Zorla304_IsTxFlag);
    // The receiver file switches the editor to its receiver image.
    ASSERT_TRUE(Load_Zorla304Rom_File(form.get(), Path("r307.ini")));
    EXPECT_FALSE(Zorla304_IsTxFlag);
    EXPECT_EQ(Zorla304RxRom[4], 0x12AA);
}

// A 304 transmitter file head that ends at byte 9 = 04; cases append byte 13 and more.
const QByteArray Head304 = "[fileComm]\r\nmType=Zorla304TX\r\ntxrx=1\r\nrom=24\r\n[e_rom_304tx]\r\n0x009=04\r\n";

// A 307 transmitter file opened through the editor gives the 304's "not ... (Special Edition)
// board" box.
const SuiteCase<ParamFileCase> Zorla304ParameterFile{ParamFileCase{
    &Zorla304Row,
    {{13, 0xA4}, {255, 0xAB}, {511, 0xFE}},
    nullptr,
    "[fileComm]\r\nWDate= "
    "2024-05-17\r\nmType=Zorla304TX\r\nmCode=00\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_304tx]\r\n0x000=00\r\n",
    {"\r\n0x0FF=AB\r\n"},
    "0x1FF=FE\r\n",
    nullptr,
    ParamFileCase::Receiver{{{9, 0x13A0}, {63, 0xBEEF}},
                            "mType=Zorla304RX\r\nmCode=00\r\ntxrx=0\r\nrom=93\r\n\r\n\r\n[e_rom_304rx]\r\n",
                            "0x03F=BEEF\r\n"},
    {},
    {{nullptr, Head304 + "0x00D=04\r\n0x100=1FF\r\n"},
     {nullptr, Head304 + "0x00D=B4\r\n0x08C=41\r\n"},
     {nullptr, "[fileComm]\r\nmType=Kovra304TX\r\ntxrx=1\r\nrom=24\r\n[e_rom_Kovra304tx]\r\n0x009=04\r\n"
               "0x00D=B5\r\n0x08C=41\r\n"}},
    nullptr,
    ParamFileCase::Variant{
        nullptr, "[fileComm]\r\nmType=Zorla307TX\r\ntxrx=1\r\nrom=24\r\n[e_rom_307tx]\r\n0x009=07\r\n0x00D=07\r\n"},
    [] { return MsgText[52] + " " + Zorla304Text + " (" + SpecialEditionText + ")" + MsgText[53]; }}};

TEST_F(Zorla304FileTest, AValidFrequencyHoppingFileOpensAsSuch)
{
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x31; });
    // Kind byte 0xB4, byte 132 = 0x01 and table 3.
    Write(Path("b4.ini"), Head304 + "0x00D=B4\r\n0x084=01\r\n0x08C=03\r\n");
    // Queues the path as the answer to the open dialog that Open1Click shows.
    prompts.AnswerFile(Path("b4.ini"));
    form->Open1Click();
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 2);
    EXPECT_EQ(form->FHSS_Table_cbb->currentText(), QStringLiteral("Table03"));
}
