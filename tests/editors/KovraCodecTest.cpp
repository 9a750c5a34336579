// The Kovra 304 codec through the real form: defaults, settings to bytes and back, the unpack's
// reports and repairs, the write list and the parameter files.
#include "KovraFixture.h"
#include "tests/editors/ModelEditorRows.h"
#include "common/ErrorMessageCheck.h"

#include "device/text/CommFunit.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

// The fixture has already unpacked the default image into the form, so these checks read the state
// it was opened in.
TEST_F(KovraFixture, DefaultsUnpackWithoutAnError)
{
    // Expected default cells of the image, checked byte by byte. The failure message prints the
    // address.
    const std::map<int, int> bytes = {{9, 0x04},  {13, 0x05}, {128, 0}, {132, 0x01}, {142, 1},
                                      {138, 4},   {139, 68},  {140, 1}, {141, 0}};
    for (const auto& [a, v] : bytes)
        EXPECT_EQ(ZKovra304TxRom[size_t(a)], v) << a;
    EXPECT_EQ(form->TypeKind_Combo->count(), 1);
    EXPECT_EQ(form->TypeKind_Combo->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(form->Mode(), 1);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentText(), QStringLiteral("40 secs"));
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("68")); // byte 139 of the defaults
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    for (TNumberComboBox* list : {form->CH_Combo, form->Mode1_Shutdown_Cbx, form->Band_Combo, form->dBm_cbx})
        EXPECT_EQ(list->BoxColor(), clWhite) << list->objectName().toStdString(); // nothing marked not found
    // Matches only the start of the text because the power list's item adds more after the dBm
    // string for code 0.
    EXPECT_TRUE(form->dBm_cbx->currentText().startsWith(TFreqPackRec::GetFreq_dBm_Str(0))) << form->dBm_cbx->currentText().toStdString();
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isChecked());
    // The shown EEPROM ID is byte 9 as high and byte 13 as low: 0x04 and 0x05 give 0x0405.
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0405);
    EXPECT_EQ(prompts.log.size(), 0u) << AllPrompts().toStdString();
    // Packing the defaults changes no byte.
    const TEeprom24lc04 expected = ZKovra304TxRom;
    EXPECT_EQ(PackedTx(), expected);
}

// Settings -> exact image bytes -> the same settings after unpacking.
TEST_F(KovraFixture, SettingsToBytesAndBack)
{
    // Each case patches the default image before loading, changes the form, and lists the exact
    // bytes the pack must write.
    const std::vector<TxRoundTripCase> cases = {
        {"group ID, ID, channel, power, 10 mins, memo",
         [](TEeprom24lc04& i) {
             i[144] = 0x12; // no custom time: cleared
             i[145] = 0x34;
         },
         [](TZKovra304Frm* f) {
             f->GID_Combo1->setText("03");
             f->ID_Combo1->setText("00000011");
             f->CH_Combo->setCurrentIndex(4);
             f->dBm_cbx->setCurrentIndex(f->dBm_cbx->findText(TFreqPackRec::GetFreq_dBm_Str(131), Qt::MatchStartsWith));
             // List position 4 packs as byte 142 = 8, as the expected bytes show.
             f->Mode1_Shutdown_Cbx->setCurrentIndex(4);
             // The memo is stored one byte per character, spaces included, with ä as 0xE4 and a
             // zero after it. So 192 is ' ', 193 is 'K', 195 is 0xE4, 197 is ' ' and 198 is 0.
             f->Customer_Memo->setText(QStringLiteral(" Kr\u00e4n "));
         },
         {{132, 0x01}, {133, 0x00}, {136, 0x03}, {137, 0x03}, {138, 4}, {139, 68}, {140, 5}, {141, 131},
          {142, 8}, {144, 0}, {145, 0}, {192, ' '}, {193, 'K'}, {195, 0xE4}, {197, ' '}, {198, 0}}},
        {"rechargeable keeps the custom time bytes",
         [](TEeprom24lc04& i) {
             i[144] = 0x12;
             i[145] = 0x34;
             // Byte 139 = 0 is loaded and still packs as 0, so the channel limit comes from the
             // image, not a fixed default.
             i[139] = 0;
         },
         [](TZKovra304Frm* f) { f->Mode1_rechargeable_chk->setChecked(true); },
         {{133, 0x20}, {139, 0}, {142, 255}, {144, 0x12}, {145, 0x34}}},
        {"custom time 18:12:17",
         [](TEeprom24lc04&) {},
         [](TZKovra304Frm* f) {
             // The custom entry is chosen and Check_MyShutTime runs before SetTime, so the time
             // panel is set up before the time is typed. The pack then writes 133 = 0x02, 142 = 2
             // and both time bytes 0xFF.
             f->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
             f->Check_MyShutTime();
             f->ShutTimePnl->SetTime(18, 12, 17);
         },
         {{133, 0x02}, {142, 2}, {144, 0xFF}, {145, 0xFF}}},
        {"odd bits of 132 and 133 cleared, unused bits kept, fixed bytes zero",
         [](TEeprom24lc04& i) {
             i[128] = 0x0F;
             i[129] = 2;
             i[130] = 0x12;
             i[131] = 0x30;
             // 0x3D packs as 0x01 and 133's 0xD3 as 0xD1. The odd bits 0x3C and 0x02 are dropped,
             // 0xD0 of 133 and all of 134 and 143 are kept, and 128 to 131 are zeroed.
             i[132] = 0x3D;
             i[133] = 0xD3;
             i[134] = 0x77;
             i[143] = 0x03;
         },
         [](TZKovra304Frm* f) { f->Mode1_Shutdown_Cbx->setCurrentIndex(2); },
         {{128, 0}, {129, 0}, {130, 0}, {131, 0}, {132, 0x01}, {133, 0xD1}, {134, 0x77}, {143, 0x03}}},
    };
    // Unpacked again, the form shows the same group ID, ID, memo and shutdown time.
    ExpectTxRoundTrips({[this](const auto& edit) { LoadTx(edit); }, [this] { return PackedTx(); }}, cases, nullptr,
                       [](const TZKovra304Frm& f) {
                           return QStringList{f.GID_Combo1->text(), f.ID_Combo1->text(), f.Customer_Memo->text(),
                                              QString::number(f.Mode1_Shutdown_Cbx->currentIndex())};
                       });
}

TEST_F(KovraFixture, UnpackReportsAndRepairs)
{
    // Group ID FE is shown and stored as 0.
    LoadTx([](TEeprom24lc04& i) { i[136] = 0xFE; });
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_EQ(ZKovra304TxRom[136], 0);
    EXPECT_EQ(prompts.log.size(), 0u);

    // 480 MHz: reported, 433 MHz in the image and the box.
    LoadTx([](TEeprom24lc04& i) { i[138] = 0x06; });
    EXPECT_EQ(ZKovra304TxRom[138], 0x04);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    // ASSERT stops here if there is no timed dialog, so that log.back() below never reads an empty
    // log.
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
    EXPECT_EQ(prompts.log.back().title, QStringLiteral("Kovra 304 readback data..."));
    EXPECT_TRUE(prompts.log.back().text.startsWith("Error Message: Invalid band 480"));
    EXPECT_TRUE(prompts.log.back().text.endsWith("(0x06)... \r\nFix to default band 433MHz..."));

    // Mode 0 and a device type of no Kovra kind: both reported, the unpack goes on.
    prompts.Clear();
    // Byte 13 = 0x04 gives EEID 0x0404, which is no Kovra kind, and 132 = 0 is mode 0. Both are
    // reported, and the unpack still fills the channel and the rechargeable box.
    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0x04;
        i[132] = 0x00;
        i[133] = 0x20;
        i[140] = 70;
    });
    // The ID error is reported before the mode message.
    EXPECT_EQ(prompts.Texts(), QStringList({"TimedDialog||Error Message: eeprom id error \r\nEEID = 0404",
                                            "TimedDialog|Kovra 304 Reading data...|Mode = 0 !"}));
    // The form shows 0x0405 whatever ID the image holds, and the pack below writes that low byte.
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0405);
    EXPECT_EQ(ZKovra304TxRom[13], 0x04); // the image keeps it; the pack writes 0x05
    // Bit 0x20 of 133 is set, but the box stays unchecked.
    EXPECT_FALSE(form->Mode1_rechargeable_chk->isChecked());
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01")); // channel 70 is not in the list
    EXPECT_EQ(form->CH_Combo->BoxColor(), clMaroon);
    EXPECT_EQ(PackedTx()[13], 0x05);

    // An unknown shutdown code leaves the list without a selection, maroon.
    LoadTx([](TEeprom24lc04& i) {
        i[140] = 1;
        i[142] = 3;
    });
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), -1);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->BoxColor(), clMaroon);
    // Each load colours the lists afresh; the channel list from the previous load is white again.
    EXPECT_EQ(form->CH_Combo->BoxColor(), clWhite);
    EXPECT_EQ(form->dBm_cbx->BoxColor(), clWhite);

    // A power code the band does not offer (+20 dBm) leaves the power list empty and maroon.
    LoadTx([](TEeprom24lc04& i) { i[141] = 20; });
    EXPECT_EQ(form->dBm_cbx->currentIndex(), -1);
    EXPECT_EQ(form->dBm_cbx->BoxColor(), clMaroon);
    // Reloading the defaults shows that the maroon colour is not kept between unpacks.
    LoadTx([](TEeprom24lc04&) {});
    EXPECT_EQ(form->dBm_cbx->BoxColor(), clWhite);
}

// Boards of the EN13849 and FHSS kinds: the one-item list has no selection, the EEPROM ID and the
// panels follow the board's kind, the pack writes a normal Kovra 304.
TEST_F(KovraFixture, OtherKindsOfTheModel)
{
    // Low ID byte 0xA5 is another kind of the model. The type list has no matching item, the shown
    // ID follows the board, and nothing is reported.
    LoadTx([](TEeprom24lc04& i) { i[13] = 0xA5; });
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), -1);
    EXPECT_EQ(form->GetEEID_MEdit(), 0x04A5);
    EXPECT_TRUE(form->FHSS_pnl->isHidden());
    EXPECT_EQ(prompts.log.size(), 0u);
    EXPECT_EQ(PackedTx()[13], 0x05);

    LoadTx([](TEeprom24lc04& i) {
        i[13] = 0xB5;
        // 0xB5 shows the FHSS panels, and band 9 is reported once and replaced by 4 in the image.
        i[138] = 9;
    });
    EXPECT_EQ(form->GetEEID_MEdit(), 0x04B5);
    EXPECT_FALSE(form->FHSS_pnl->isHidden());
    EXPECT_TRUE(form->tx_Left_pnl->isHidden());
    EXPECT_EQ(form->FHSS_dbm_cbb->currentIndex(), 10);
    EXPECT_EQ(ZKovra304TxRom[138], 4); // the 915 MHz band is reported and replaced
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 1);

    // The FHSS board's shutdown list (no "00 secs", custom at 7) packs what it shows.
    struct Case {
        const char* name;
        std::function<void(TZKovra304Frm*)> settings;
        std::map<int, int> bytes;
    };
    const std::vector<Case> cases = {
        {"40 secs as read", [](TZKovra304Frm*) {}, {{133, 0x00}, {142, 1}}},
        {"no shutdown", [](TZKovra304Frm* f) { f->Mode1_Shutdown_Cbx->setCurrentIndex(6); }, {{142, 255}}},
        {"custom 1:00:00",
         [](TZKovra304Frm* f) {
             f->Mode1_Shutdown_Cbx->setCurrentIndex(7);
             // Calls the list's change handler directly, which shows the time panel that the next
             // line checks.
             f->Mode1_Shutdown_CbxChange();
             EXPECT_FALSE(f->ShutTimePnl->isHidden());
             f->ShutTimePnl->SetTime(1, 0, 0);
         },
         {{133, 0x02}, {142, 2}, {144, 0x0E}, {145, 0x0E}}},
        {"rechargeable",
         [](TZKovra304Frm* f) {
             f->Mode1_rechargeable_chk->setChecked(true);
             // Checking rechargeable moves the list to "no shutdown", which packs as 142 = 255.
             EXPECT_EQ(f->Mode1_Shutdown_Cbx->currentText(), QStringLiteral("no shutdown"));
         },
         {{133, 0x20}, {142, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reloads the FHSS image with 142 = 1, so no case inherits the previous one's
        // settings.
        LoadTx([](TEeprom24lc04& i) {
            i[13] = 0xB5;
            i[142] = 1;
        });
        // ASSERT ensures every case starts from the "40 secs" entry.
        ASSERT_EQ(form->Mode1_Shutdown_Cbx->currentText(), QStringLiteral("40 secs"));
        c.settings(form.get());
        const TEeprom24lc04 img = PackedTx();
        // Every case packs byte 13 as 0x05, a normal Kovra 304, whatever kind was read.
        EXPECT_EQ(img[13], 0x05);
        for (const auto& [a, v] : c.bytes)
            EXPECT_EQ(img[size_t(a)], v) << a;
    }
}

TEST_F(KovraFixture, PackRaisesAndChangesNothing)
{
    // With no channel limit selected the selection is incomplete, and the pack raises "Channel
    // limit error!!".
    form->Ch_Limit1->setCurrentIndex(-1);
    EXPECT_TRUE(ZKovra304_SelectionIncomplete(form.get()));
    // The group ID is changed before the failing packs so that an unchanged image shows nothing at
    // all was written.
    form->GID_Combo1->setText("55");
    const TEeprom24lc04 before = ZKovra304TxRom;
    EXPECT_TRUE(RaisesErrorMessage([&] { PackedTx(); }, QStringLiteral("Error Message: Channel limit error!!")));
    EXPECT_EQ(ZKovra304TxRom, before);
    form->Ch_Limit1->setCurrentIndex(0);
    form->CH_Combo->setCurrentIndex(-1);
    EXPECT_TRUE(ZKovra304_SelectionIncomplete(form.get()));
    EXPECT_TRUE(RaisesErrorMessage([&] { PackedTx(); }, QStringLiteral("Error Message: Channel error!!\r\nCH: ")));
    EXPECT_EQ(ZKovra304TxRom, before);
    // The group-ID and ID texts take "0" for every character that is no hex digit.
    form->CH_Combo->setCurrentIndex(0);
    // "1 " becomes "10", giving 0x10. The ID "1 1" becomes "101", giving 0x05, just as the text
    // "00000011" gave 0x03 above.
    form->GID_Combo1->setText("1 ");
    form->ID_Combo1->setText("1 1");
    const TEeprom24lc04 img = PackedTx();
    EXPECT_EQ(img[136], 0x10);
    EXPECT_EQ(img[137], 0x05);
}

// The transmitter's cells with the counter before the group ID and the ID.
std::vector<int> KovraTxListAddresses()
{
    std::vector<int> a = TxListAddresses();
    a.erase(a.begin(), a.begin() + 6);
    a.insert(a.begin(), {9, 13, 38, 39, 10, 11});
    return a;
}

// Entries: 2 and 3 the counter (bytes 38, 39), 4 the group ID (byte 10), 5 the ID (byte 11),
// 32 byte 200.
const SuiteCase<WriteListCase> ZKovra304WriteLists{
    WriteListCase{&ZKovra304Row,
                  {},
                  [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
                      // Casts the frame to the Kovra form for the packer. The image parameter is
                      // taken by value.
                      return ZKovra304_TX_to_ep24datas(static_cast<TZKovra304Frm*>(f), i, l);
                  },
                  KovraTxListAddresses(),
                  // The group ID is the one read.
                  {{{{10, 0x21}, {11, 0x22}, {137, 0x11}, {200, 'x'}},
                    0,
                    0x10,
                    7,
                    {{2, 0x00}, {3, 0x08}, {5, 0x10}, {4, 0x21}, {32, 'x'}},
                    {},
                    0x11,
                    8},
                   {{{137, 0x10}}, {}, 0x10, 7, {{3, 0x07}, {5, 0x22}}, {}, {}, {}}},
                  std::nullopt,
                  false,
                  nullptr,
                  nullptr,
                  {},
                  {}}};

// Shows the image cells as three-digit hex addresses: byte 0 = 0x21 as "0x000=21", byte 300 as
// "0x12C=AB" and byte 511 as "0x1FF=FF".
const SuiteCase<ParamFileCase> ZKovra304ParameterFile{
    ParamFileCase{&ZKovra304Row,
                  {{0, 0x21}, {240, 0x04}, {300, 0xAB}, {511, 0xFF}},
                  [](TModelEditorFrm& f) { f.CH_Combo->setCurrentIndex(9); },
                  "[fileComm]\r\nWDate= ",
                  {"\r\nmType=Kovra304TX\r\nmCode=00\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_Kovra304tx]\r\n0x000=21\r\n",
                   "\r\n0x12C=AB\r\n", "\r\n0x1FF=FF\r\n"},
                  "",
                  nullptr,
                  std::nullopt,
                  {{"0x00D=05", "0x00D=A5"}, // EN13849
                   {"0x00D=05", "0x00D=04"}, // a Zorla304
                   {"mType=Kovra304TX", "mType=Kovra304RX"},
                   {"txrx=1", "txrx=0"},
                   {"mType=Kovra304TX", "mType=Zorla304TX"}},
                  {{"0x12C=AB", "0x12C=1AB"}},
                  nullptr,
                  std::nullopt,
                  nullptr}};

TEST_F(KovraFixture, RecordArea)
{
    LoadTx([](TEeprom24lc04& i) {
        i[10] = 0x3C;
        i[11] = 0x05;
        i[38] = 0x01;
        i[39] = 0x02;
        i[48] = 0x00;
        i[49] = 0x09;
        i[88] = 0x01;
        i[89] = 0x00;
        i[240] = 0x04;
        i[241] = 0x24;
    });
    // The record grid is read column by column. Cells with no item become empty strings, so the
    // checks index both columns by row.
    const QTableWidget* g = form->advsg1;
    QStringList left, right;
    for (int r = 0; r < g->rowCount(); ++r) {
        left << (g->item(r, 0) ? g->item(r, 0)->text() : QString());
        right << (g->item(r, 1) ? g->item(r, 1)->text() : QString());
    }
    // Without exactly 25 rows the indexes below would not point at the expected records.
    ASSERT_EQ(g->rowCount(), 25);
    EXPECT_EQ(left[0], RecordLabels304[1]);
    EXPECT_EQ(left[4], RecordLabels304[8]);
    // Byte 10 = 0x3C is shown in hex, and byte 11 = 0x05 as the eight binary digits "00000101".
    EXPECT_EQ(right[4], QStringLiteral("3C"));
    EXPECT_EQ(right[5], QStringLiteral("00000101"));
    // Bytes 38 and 39 = 0x01, 0x02 read as one number, 1 × 256 + 2 = 258. Bytes 240 and 241 give
    // "V 04.24".
    EXPECT_EQ(right[6], QStringLiteral("258"));
    EXPECT_EQ(right[7], QStringLiteral("V 04.24"));
    EXPECT_EQ(left[12], RecordLabels304[22]);
    // Bytes 48 and 49 = 0x00, 0x09 give 9, and bytes 88 and 89 = 0x01, 0x00 give 256 in row 23.
    EXPECT_EQ(right[12], QStringLiteral("9"));
    EXPECT_EQ(left[20], RecordLabels304[42]);
    EXPECT_EQ(left[23], RecordLabels304[45]);
    EXPECT_EQ(right[23], QStringLiteral("256"));
}
