// The Zorla312 codec through the real form: defaults, settings -> bytes -> settings per option
// group, the images it refuses, the receiver, write lists and parameter files.
#include "Zorla312Fixture.h"
#include "tests/editors/ModelEditorRows.h"
#include "common/ErrorMessageCheck.h"

#include "device/text/CommFunit.h"
#include "device/files/ProgramFolder.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

// The fresh 312 form has EEID bytes 9 and 13 both 0x12, shown as 0x1212, and three type kinds. Its
// receiver image is also in bytes, with EEID 0xAA and shutdown byte 19 = 5.
TEST_F(Zorla312Fixture, Defaults)
{
    EXPECT_EQ(Zorla312TxRom[9], 0x12);
    EXPECT_EQ(Zorla312TxRom[13], 0x12);
    EXPECT_EQ(Zorla312TxRom[138], 4);
    EXPECT_EQ(Zorla312TxRom[139], 68);
    EXPECT_EQ(form->TypeKind_Combo->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(form->TypeKind_Combo->count(), 3);
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 0);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("68"));
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form->GetEEID_MEdit(), 0x1212);
    EXPECT_EQ(PackedTx()[140], 1); // byte 140 was 0: the first channel
    EXPECT_EQ(Zorla312RxRom[9], 0xAA);
    EXPECT_EQ(Zorla312RxRom[13], 0xAA);
    EXPECT_EQ(Zorla312RxRom[19], 5);
}

// Settings -> exact image bytes -> the same image after unpacking and packing again.
TEST_F(Zorla312Fixture, TransmitterRoundTripPerOptionGroup)
{
    // Same case layout as the 308 suite: name, image edit, form edit, checked bytes.
    const std::vector<TxRoundTripCase> cases = {
        {"kind 0, mode 0, POS PSSR straight, all PBs, untrimmed ANSI memo",
         [](TEeprom24lc04&) {},
         [](TZorla312Frm* f) {
             f->POS_Check->setChecked(true);
             f->PSSR_check->setChecked(true);
             f->Straight_cbx->setChecked(true);
             f->BtnInterlock_Cbx->setCurrentIndex(2);
             f->GID_Combo1->setText("03");
             f->ID_Combo1->setText("00000011");
             f->CH_Combo->setCurrentIndex(4);
             // The memo keeps its leading and trailing blanks and packs é as the single Latin-1
             // byte 0xE9. The bytes after it are zero up to 207, the end of the 16-byte field.
             f->Customer_Memo->setText(QStringLiteral(" \u00e9x "));
         },
         {{9, 0x12}, {13, 0x12}, {132, 0x6C}, {133, 0x00}, {136, 0x03}, {137, 0x03}, {140, 5}, {142, 0},
          {192, ' '}, {193, 0xE9}, {194, 'x'}, {195, ' '}, {196, 0}, {207, 0}}},
        {"kind 0, mode 1, 11th start, EMS, rechargeable, PBs 1~6",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorla312Frm* f) {
             f->Start_SEL2->SetChecked(true);
             f->EMS_Check->setChecked(true);
             f->Mode1_rechargeable_chk->setChecked(true);
             f->BtnInterlock_Cbx->setCurrentIndex(1);
         },
         {{132, 0x93}, {133, 0x20}, {142, 255}}},
        {"kind 0, mode 1, custom time 1:02:03",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorla312Frm* f) {
             // Same encoding as the 308: 1:02:03 is 3723 s, packed as 3721 = 0x0E89 in bytes 144
             // and 145.
             f->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
             f->ShutTimePnl->SetTime(1, 2, 3);
         },
         {{132, 0x01}, {133, 0x02}, {142, 2}, {144, 0x0E}, {145, 0x89}}},
        {"kind 0, mode 0, safety wake custom 0:00:45",
         [](TEeprom24lc04&) {},
         [](TZorla312Frm* f) {
             f->SafeBtnWake_M0_Chk->setChecked(true);
             // Index 6 is the custom mode 0 entry, and 45 s packs as 43.
             f->Mode0_Shutdown_Cbx->setCurrentIndex(6);
             f->ShutTimeM0_Pnl->SetTime(0, 0, 45);
         },
         {{133, 0x01}, {142, 0}, {144, 0}, {145, 43}}},
        {"kind 0, mode 0, safety wake 20 secs, one PB at a time",
         [](TEeprom24lc04&) {},
         [](TZorla312Frm* f) {
             // Index 3 is 20 s, packed as 18. The "one PB at a time" interlock adds 0x08 to the
             // wake bit 0x01, which gives 0x09 in byte 133.
             f->SafeBtnWake_M0_Chk->setChecked(true);
             f->Mode0_Shutdown_Cbx->setCurrentIndex(3);
             f->BtnInterlock_Cbx->setCurrentIndex(3);
         },
         {{132, 0x00}, {133, 0x09}, {142, 0}, {144, 0}, {145, 18}}},
        {"kind 0, mode 1 clears the wake, bit 2, the table bit and the time word",
         [](TEeprom24lc04& i) {
             // Mode 1 on kind 0 clears bits 0, 2 and 4 of byte 133 (0x15) and zeroes bytes 144 and
             // 145, but keeps byte 142 = 8.
             i[132] = 0x01;
             i[133] = 0x01 | 0x04 | 0x10;
             i[142] = 8;
             i[144] = 0x12;
             i[145] = 0x34;
         },
         [](TZorla312Frm*) {},
         {{132, 0x01}, {133, 0x00}, {142, 8}, {144, 0}, {145, 0}}},
        {"kind 1, rechargeable keeps the time word",
         [](TEeprom24lc04& i) {
             // On kind 1 (0xA2) with rechargeable set and 142 = 255, the time word 0x1234 stays as
             // loaded, which mode 1 on kind 0 would clear.
             i[13] = 0xA2;
             i[132] = 0x01;
             i[133] = 0x20;
             i[142] = 255;
             i[144] = 0x12;
             i[145] = 0x34;
         },
         [](TZorla312Frm*) {},
         {{132, 0x01}, {133, 0x20}, {142, 255}, {144, 0x12}, {145, 0x34}}},
        {"kind 2, FHSS FIX Table 7",
         [](TEeprom24lc04& i) {
             // 0xB2 makes the image kind 2. With bit 4 of byte 133 set, table 7 in byte 140 packs
             // back as loaded and byte 138 packs as 9.
             i[13] = 0xB2;
             i[132] = 0x01;
             i[133] = 0x10;
             i[140] = 7;
         },
         [](TZorla312Frm*) {},
         {{132, 0x01}, {133, 0x10}, {138, 9}, {140, 7}}},
        {"kind 1, wake on the 11th pushbutton, bit 2 kept",
         [](TEeprom24lc04& i) {
             // Unlike kind 0, kind 1 keeps bit 2 of byte 133: 0x15 packs to 0x05 and loses only
             // bit 4.
             i[13] = 0xA2;
             i[132] = 0x01;
             i[133] = 0x01 | 0x04 | 0x10;
             i[142] = 8;
         },
         [](TZorla312Frm*) {},
         {{9, 0x12}, {13, 0xA2}, {132, 0x01}, {133, 0x05}, {142, 8}}},
        {"kind 2, FIX Channel 5, ID 123456, +17 dBm, MSSI bit never set",
         [](TEeprom24lc04& i) {
             // Selector byte 129 and bit 7 of byte 133 are set before loading. On kind 2 the pack
             // clears byte 133 to 0x00.
             i[13] = 0xB2;
             i[129] = 1;
             i[133] = 0x80;
         },
         [](TZorla312Frm* f) {
             // Same packing as the 308 kind 2 case: item 4 gives channel 5, the three edits give
             // bytes 139, 136 and 137, and power index 3 gives 17 in byte 141.
             f->Frequency_Options_cbb->setCurrentIndex(2);
             f->SetFHSS_Table_cbb_Items(2, 4);
             f->IDH_Edt->setText("12");
             f->IDM_Edt->setText("34");
             f->IDL_Edt->setText("56");
             f->FHSS_dbm_cbb->setCurrentIndex(3);
         },
         {{13, 0xB2}, {132, 0x00}, {133, 0x00}, {138, 9}, {139, 0x12}, {136, 0x34}, {137, 0x56}, {140, 5}, {141, 17}}},
        {"selector 3 steps with SSI, selector memory kept",
         [](TEeprom24lc04& i) {
             // Byte 143 = 2 is kept here, where the 308 selector case packs it as 0.
             i[129] = 2;
             i[130] = 0x12;
             i[131] = 0x30;
             i[133] = 0x40;
             i[143] = 2;
         },
         [](TZorla312Frm*) {},
         {{129, 2}, {130, 0x12}, {131, 0x30}, {133, 0x40}, {143, 2}}},
        {"kind 0, 2 steps with MSSI/FSI",
         [](TEeprom24lc04& i) {
             // On kind 0 with two steps, bit 7 stays set in byte 133 and byte 129 stays 1.
             i[129] = 1;
             i[130] = 0x12;
             i[133] = 0x80;
         },
         [](TZorla312Frm*) {},
         {{129, 1}, {133, 0x80}}},
        {"kind 1, 4 steps with MSSI/FSI",
         [](TEeprom24lc04& i) {
             // On kind 1, four steps keep byte 129 = 3, byte 131 and bit 7 of byte 133.
             i[13] = 0xA2;
             i[132] = 0x01;
             i[129] = 3;
             i[130] = 0x12;
             i[131] = 0x30;
             i[133] = 0x80;
         },
         [](TZorla312Frm*) {},
         {{129, 3}, {131, 0x30}, {133, 0x80}}},
    };
    ExpectTxRoundTrips(cases);
}

TEST_F(Zorla312Fixture, UnpackShowsTheImageAndItsRecordArea)
{
    // Only serial-number bytes 0 and 3 are set, so the middle digits show as zeros: "12000078".
    LoadTx([](TEeprom24lc04& i) {
        i[0] = 0x12;
        i[3] = 0x78;
        i[13] = 0xA2;
        i[132] = 0x01 | 0x02 | 0x40;
        i[136] = 0x42;
        i[137] = 0x05;
        i[139] = 10;
        i[140] = 7;
        i[143] = 3;
        i[80] = 0x01; // AUX South 1st speed: 0x0102
        i[81] = 0x02;
        i[104] = 0x00; // AUX South lock: 7
        i[105] = 0x07;
    });
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 1);
    // Kind 1 disables both the type box and the mode group.
    EXPECT_FALSE(form->TypeKind_Combo->isEnabled());
    EXPECT_FALSE(form->Mode_RGp->isEnabled());
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("12000078"));
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000101"));
    EXPECT_EQ(form->Get_Start_Activate_method(), 2);
    EXPECT_TRUE(form->Straight_cbx->isChecked());
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("07"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("10"));
    // Each row's label and value are joined with "|" so that rows can be found by content as well
    // as by position.
    QStringList rows;
    for (int r = 0; r < form->advsg1->rowCount(); ++r)
        rows << (form->advsg1->item(r, 0) ? form->advsg1->item(r, 0)->text() : QString()) + "|"
                + (form->advsg1->item(r, 1) ? form->advsg1->item(r, 1)->text() : QString());
    // The 312 grid has 46 rows. Byte 143 = 3 appears under label 56 twice, on row 4 as the raw
    // number and on row 5 as "I+II".
    EXPECT_EQ(rows.size(), 46);
    EXPECT_EQ(rows[4], RecordLabels312[56] + "|3");
    EXPECT_EQ(rows[5], RecordLabels312[56] + "|I+II");
    // Bytes 80 and 81, 0x01 0x02, show as 258 under label 38.
    EXPECT_TRUE(rows.contains(RecordLabels312[38] + "|258"));
    EXPECT_TRUE(rows.contains(RecordLabels312[53] + "|7"));
}

TEST_F(Zorla312Fixture, RefusedImagesLeaveTheEditorAsItWas)
{
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x21; });
    // Each refused image has a name, an edit to the shown image, and the expected error text.
    struct Bad {
        const char* name;
        std::function<void(TEeprom24lc04&)> edit;
        QString text;
    };
    const std::vector<Bad> bad = {
        {"EN13849 with the mode bit clear", [](TEeprom24lc04& i) { i[13] = 0xA2; },
         QStringLiteral("Error Message: \r\n EN13849 in mode 1, but mode = 0 ")},
        {"frequency hopping table 65", [](TEeprom24lc04& i) {
             i[13] = 0xB2;
             i[140] = 65;
         }, QString()},
    };
    // This is the image the form now shows, and each bad case starts from a copy of it.
    const TEeprom24lc04 shown = Zorla312TxRom;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        TEeprom24lc04 image = shown;
        b.edit(image);
        Zorla312TxRom = image;
        // The unpack must throw, leave the form on kind 0 with group ID 21, and leave the refused
        // image in Zorla312TxRom.
        EXPECT_TRUE(RaisesErrorMessage([&] { Zorla312TxRom_To_Frm(form.get()); }, b.text)); // empty: any text
        EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
        EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("21"));
        EXPECT_EQ(Zorla312TxRom, image);
        // The main window's "Open File" hands a file's image over: refused before it replaces ours.
        const TEeprom24lc04 before = Zorla312TxRom = shown;
        TZ3hIniFile file;
        file.Buf24 = image;
        EXPECT_THROW(form->LoadFileImage(true, file), ErrorMessage);
        EXPECT_EQ(Zorla312TxRom, before);
    }
}

TEST_F(Zorla312Fixture, UnpackRepairsForeignEeidAndFlags)
{
    LoadTx([](TEeprom24lc04& i) {
        // 0x08 in byte 13 is repaired to 0x12. The message shows byte 9 then byte 13 as found,
        // "1208".
        i[13] = 0x08;
        i[136] = 0xFE;
    });
    EXPECT_EQ(Zorla312TxRom[13], 0x12);
    EXPECT_EQ(Zorla312TxRom[136], 0);
    EXPECT_EQ(form->GetEEID_MEdit(), 0x1212);
    EXPECT_TRUE(prompts.Texts().join("\n").contains(QStringLiteral("Error Message: eeprom id error \r\nEEID = 1208")));
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0xA2;
        // 0x08 in byte 132 is dropped on a kind 1 image, and the drop is reported with a "PSSR =
        // true" message.
        i[132] = 0x01 | 0x08;
    });
    EXPECT_EQ(Zorla312TxRom[132], 0x01);
    EXPECT_TRUE(prompts.Texts().join("\n").contains(QStringLiteral("Error Message: PSSR = true ")));
}

TEST_F(Zorla312Fixture, ReceiverRoundTripKeepsTheMemoBytes)
{
    // Sixteen bytes, including 0xC4, 0xB0, 0xE9 and 0xFF, are copied raw into bytes 192 to 207 and
    // must survive an unpack and pack unchanged.
    const QByteArray memo("\xC4rger Nr.\xB0 12\xE9\xFF", 16);
    // Load with false edits the receiver image. Byte 8 is shown as the group ID, byte 19 as the
    // shutdown minutes, and bytes 96 to 99 as the first repair date in month, day, year order.
    Load(false, [&](TEeprom24lc04& i) {
        i[8] = 0x42;
        i[19] = 10;
        i[14] = 0x77;
        std::copy(memo.begin(), memo.end(), i.begin() + 192);
        i[96] = 0x10; // repair date 2023/10/29
        i[97] = 0x29;
        i[98] = 0x20;
        i[99] = 0x23;
    });
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    EXPECT_EQ(form->Rx_M0_ShutDownTime_cbx->currentText(), QStringLiteral("10 mins"));
    EXPECT_EQ(form->SDate[0]->text(), QStringLiteral("2023/10/29"));
    EXPECT_EQ(form->GetEEID_MEdit(), 0xAAAA);
    const TEeprom24lc04 before = Zorla312RxRom;
    Zorla312Frm_To_RxRom(form.get());
    EXPECT_EQ(Zorla312RxRom, before);

    // Group ID "5" packs as 0x05, shutdown index 0 packs byte 19 as 0, and "AB" ends the memo with
    // a zero at byte 194.
    form->GID_Combo1->setText("5");
    form->Rx_M0_ShutDownTime_cbx->setCurrentIndex(0);
    form->Customer_Memo->setText("AB");
    Zorla312Frm_To_RxRom(form.get());
    EXPECT_EQ(Zorla312RxRom[8], 0x05);
    EXPECT_EQ(Zorla312RxRom[19], 0);
    EXPECT_EQ(Zorla312RxRom[194], 0);

    // 0xFF in byte 19 is repaired to the 5-minute default, both in the image and in the box.
    Load(false, [](TEeprom24lc04& i) { i[19] = 0xFF; });
    EXPECT_EQ(form->Rx_M0_ShutDownTime_cbx->currentText(), QStringLiteral(" 5 mins"));
    EXPECT_EQ(Zorla312RxRom[19], 5);
}

// The receiver write list covers bytes 8 to 19 and the memo bytes 192 to 207, 28 addresses in all.
std::vector<int> Rx312ListAddresses()
{
    std::vector<int> a = {8, 9, 10};
    for (int k = 11; k <= 19; ++k)
        a.push_back(k);
    for (int k = 192; k <= 207; ++k)
        a.push_back(k);
    return a;
}

// Entries 1 and 2 take image bytes 10 and 11 (0x77 and 0x66), and entries 4 and 5 take the high
// and low bytes of 0x0102.
const SuiteCase<WriteListCase> Zorla312WriteLists{WriteListCase{
    &Zorla312Row,
    {},
    [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
        return z312ep_TX_to_z312Tx_ep24datas(static_cast<TZorla312Frm*>(f), i, l);
    },
    TxListAddresses(),
    {{{{10, 0x77}, {11, 0x66}},
      ListStep::FromImage,
      ListStep::FromImage,
      0x0102,
      {{1, 0x77}, {2, 0x66}, {4, 0x01}, {5, 0x02}},
      {},
      {},
      {}}},
    std::nullopt,
    false,
    nullptr,
    [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
        // The 312 receiver is a 24lc04 image, so its list builder takes bytes, unlike the 308's
        // 93lc46 words.
        return z312ep_RX_to_z312Rx_ep24datas(static_cast<TZorla312Frm*>(f), i, l);
    },
    Rx312ListAddresses(),
    // The board's old group ID, then the image's.
    {{{{8, 0x33}, {10, 0x44}}, 0x22, {}, {}, {{2, 0x22}}, 0x33, {}, {}}, {{}, {}, {}, {}, {{2, 0x44}}, {}, {}, {}}}}};

// Combines the 312 form fixture with the parameter-file folder.
class Zorla312FileTest : public Zorla312Fixture, protected ParamFileFolder {};

// The smallest 312 transmitter head. Unlike Head308 it has no rom line and no EEID cell, and the
// cases append their own.
const QByteArray Head312 = "[fileComm]\r\nmType=Zorla312TX\r\ntxrx=1\r\n[e_rom_312tx]\r\n";

// The type decides before the cells: another model's file is refused, not an error. The refusal
// box has no blanks between its parts.
const SuiteCase<ParamFileCase> Zorla312ParameterFile{ParamFileCase{
    &Zorla312Row,
    {{13, 0xB2}, {255, 0xAB}, {511, 0xFE}},
    nullptr,
    "[fileComm]\r\nWDate= "
    "2024-05-17\r\nmType=Zorla312TX\r\nmCode=00\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_312tx]\r\n0x000=00\r\n",
    {"\r\n0x0FF=AB\r\n"},
    "0x1FF=FE\r\n",
    nullptr,
    ParamFileCase::Receiver{
        {{19, 25}, {300, 0x5A}}, "mType=Zorla312RX\r\nmCode=00\r\ntxrx=0\r\nrom=24\r\n\r\n\r\n[e_rom_312rx]\r\n", ""},
    {{nullptr, "[fileComm]\r\nmType=Zorla312RX\r\ntxrx=0\r\n[e_rom_312rx]\r\n0x009=aa\r\n0x00D=AA\r\n"},
     {nullptr, "[fileComm]\r\nmType=Zorla312RX\r\n[e_rom_312rx]\r\n0x009=AA\r\n0x00D=AA\r\n"},
     {nullptr, Head312 + "0x009=08\r\n0x00D=08\r\n"},
     {nullptr, Head312 + "0x009=08\r\n0x00D=08\r\n0x080=100\r\n"},
     {nullptr, "[fileComm]\r\nmType=Zorla312RX\r\ntxrx=0\r\n[e_rom_312rx]\r\n0x009=aa\r\n0x00D=AA\r\n0x020=100\r\n"}},
    {{nullptr, "[fileComm]\r\nmType=Zorla312RX\r\ntxrx=0\r\n[e_rom_312rx]\r\n0x009=AA\r\n0x00D=AA\r\n0x020=100\r\n"},
     {nullptr, Head312 + "0x009=112\r\n0x00D=12\r\n"},
     {nullptr, Head312 + "0x009=12\r\n0x00D=12\r\n0x080=100\r\n"},
     {nullptr, Head312 + "0x009=12\r\n0x00D=A2\r\n0x084=00\r\n"}},
    nullptr,
    ParamFileCase::Variant{nullptr, Head312 + "0x009=08\r\n0x00D=08\r\n"},
    [] { return MsgText[52] + "Zorla 312/212" + MsgText[53]; }}};

// The pack fails before any path is asked for, and the refusal comes as a message box, not a timed
// dialog.
TEST_F(Zorla312FileTest, SaveRefusesAMissingChannel)
{
    form->CH_Combo->setCurrentIndex(-1);
    form->Save1Click(); // no file dialog

    ASSERT_NE(prompts.Last(PromptKind::MessageBox), nullptr);
    EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, "Zorla 312/212" + MsgText[48]);
}
