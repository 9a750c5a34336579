// The Vanto codec through the real form: defaults, pack and unpack of each option group, the edge
// cases of the images, write lists and parameter files.
#include "VantoFixture.h"
#include "tests/editors/ModelEditorRows.h"
#include "common/ErrorMessageCheck.h"

#include "device/text/CommFunit.h"
#include "device/text/Format.h"
#include "device/files/ProgramFolder.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "shell/controls/MyRadioGroup.h"

#include <QFile>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

// A fresh form's image holds the defaults. Bytes 9 = 0x07 and 13 = 0x06 give the EEID 0x0706 the
// form shows, and byte 141 is the default power for model 706 in band 4.
TEST_F(VantoFixture, Defaults)
{
    const std::map<int, int> tx = {{9, 0x07},   {13, 0x06}, {128, 0},
                                   {132, 0x04}, {138, 4},   {139, 68},
                                   {141, TZorlaFreqRec::_Get_dBm_DefaultValue(706, 4)}};
    // The address is streamed so that a failing byte names itself.
    for (const auto& [a, v] : tx)
        EXPECT_EQ(ZorlaVantoTxRom[size_t(a)], v) << a;
    EXPECT_EQ(form->TypeKind_Combo->count(), 1);
    EXPECT_EQ(form->TypeKind_Combo->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 0);
    EXPECT_TRUE(form->POS_Check->isChecked());
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    EXPECT_EQ(form->Ch_Limit1->currentIndex(), 68);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0706);
    EXPECT_EQ(form->SelectorSW->count(), 3);
    EXPECT_EQ(form->findChild<QSpinBox*>("Hour_Edt"), form->Hour_Edt);
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);
    // Packing the defaults unchanged changes no byte but the channel (the form shows "01").
    TEeprom24lc04 expected = ZorlaVantoTxRom;
    // The default image does not hold channel 1 at byte 140, but the form shows "01", so a pack of
    // the untouched form writes 1 there.
    expected[140] = 1;
    EXPECT_EQ(PackedTx(), expected);

    // Switching to the receiver side shows that image. Words 4 and 6 both hold 0x00AA, and the
    // form joins their low bytes into the ID 0xAAAA.
    form->TxRx_is_Change(false);
    EXPECT_EQ(ZorlaVantoRxRom[4], 0x00AA);
    EXPECT_EQ(ZorlaVantoRxRom[6], 0x00AA);
    EXPECT_EQ(ZorlaVantoRxRom[9], 0x0028);
    EXPECT_EQ(form->GetEEID_MEdit(), 0xAAAA);
}

// Settings -> exact image bytes -> the same settings after unpacking.
TEST_F(VantoFixture, TransmitterSettingsToBytesAndBack)
{
    // Each case gives a change to the loaded image, then form edits, then the exact bytes expected
    // in the pack. In the first case, GID "03" gives byte 136 = 3, band index 3 gives byte 138 =
    // 6, and channel index 4 gives byte 140 = 5.
    const std::vector<TxRoundTripCase> cases = {
        {"mode 0, POS, PSSR, all PBs, 480 MHz",
         [](TEeprom24lc04&) {},
         [](TZorlaVantoFrm* f) {
             f->PSSR_check->setChecked(true);
             f->BtnInterlock_Cbx->setCurrentIndex(2);
             f->GID_Combo1->setText("03");
             f->ID_Combo1->setText("00000011");
             f->Band_Combo->setCurrentIndex(3);
             f->CH_Combo->setCurrentIndex(4);
         },
         {{132, 0x2C}, {133, 0x00}, {136, 0x03}, {137, 0x03}, {138, 6}, {140, 5}, {142, 0}}},
        {"mode 1, 7th start, EMS, one pb at a time, 10 mins",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorlaVantoFrm* f) {
             f->Start_SEL2->SetChecked(true);
             f->EMS_Check->setChecked(true);
             f->BtnInterlock_Cbx->setCurrentIndex(3);
             f->Mode1_Shutdown_Cbx->setCurrentIndex(4);
         },
         {{132, 0x13}, {133, 0x08}, {142, 8}, {144, 0}, {145, 0}}},
        {"custom time 18:12:17",
         [](TEeprom24lc04& i) { i[132] = 0x01; },
         [](TZorlaVantoFrm* f) {
             f->Mode1_Shutdown_Cbx->setCurrentIndex(8);
             f->Check_MyShutTime_M1();
             f->ShutTimePnl->SetTime(18, 12, 17);
         },
         {{132, 0x01}, {133, 0x02}, {142, 2}, {144, 0xFF}, {145, 0xFF}}},
        {"B bits other than 1 and 3 kept; A6 cleared",
         [](TEeprom24lc04& i) {
             // Byte 133 starts at 0xFF and is expected as 0xF5, so only bits 1 and 3 (0x0A) are
             // cleared. Byte 132 goes from 0x41 to 0x01 because bit 6 is cleared.
             i[132] = 0x41;
             i[133] = 0xFF;
             i[142] = 4;
         },
         [](TZorlaVantoFrm* f) {
             f->BtnInterlock_Cbx->setCurrentIndex(0);
             f->Mode1_Shutdown_Cbx->setCurrentIndex(4);
         },
         {{132, 0x01}, {133, 0xF5}, {142, 8}, {144, 0}}},
        {"three steps I, II, I+II",
         [](TEeprom24lc04& i) {
             i[129] = 2;
             i[130] = 0x12;
             i[131] = 0x30;
         },
         [](TZorlaVantoFrm*) {},
         {{129, 2}, {130, 0x12}, {131, 0x30}}},
        {"memo keeps its leading blanks",
         [](TEeprom24lc04&) {},
         [](TZorlaVantoFrm* f) { f->Customer_Memo->setText("  AB"); },
         {{192, ' '}, {193, ' '}, {194, 'A'}, {195, 'B'}, {196, 0}}},
    };
    ExpectTxRoundTrips(cases);
}

TEST_F(VantoFixture, TransmitterUnpackEdgeCases)
{
    // A 307 board's device type: reported, shown as the Vanto's, kept in the image.
    LoadTx([](TEeprom24lc04& i) { i[13] = 0x07; });
    // The 307 type byte is reported once in a timed dialog. The form still shows 0706, and the
    // image keeps 0x07 at byte 13.
    EXPECT_EQ(prompts.Texts(), QStringList({"TimedDialog||Error Message: eeprom id error \r\nEEID = 0707"}));
    EXPECT_EQ(form->EE_MEdit1->text() + form->EE_MEdit2->text(), QStringLiteral("0706"));
    EXPECT_EQ(ZorlaVantoTxRom[13], 0x07);
    EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);

    // Group ID FE becomes 00 in form and image; an unknown band is reported and repaired.
    prompts.Clear();
    LoadTx([](TEeprom24lc04& i) {
        i[136] = 0xFE;
        i[138] = 5;
    });
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_EQ(ZorlaVantoTxRom[136], 0);
    // Band byte 5 has no entry: the image is set back to 4, and the band box is shown in maroon.
    EXPECT_EQ(ZorlaVantoTxRom[138], 4);
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("433 MHz"));
    EXPECT_EQ(form->Band_Combo->BoxColor(), clMaroon);
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
    EXPECT_TRUE(prompts.Texts()[0].startsWith("TimedDialog|Vanto readback data...|Error Message: Invalid band"));

    // Selector byte 3: all three steps, no step count; packs as "not in use".
    LoadTx([](TEeprom24lc04& i) {
        i[129] = 3;
        i[130] = 0x12;
        i[131] = 0x30;
    });
    // The selector list has three entries, so value 3 selects none (index -1). The third step box
    // still shows "I+II", and the pack writes 0 to bytes 129 to 131.
    EXPECT_EQ(form->SelectorSW->currentIndex(), -1);
    EXPECT_FALSE(form->SW_Step[2]->isHidden());
    EXPECT_EQ(form->SW_Step[2]->currentText(), QStringLiteral("I+II"));
    const TEeprom24lc04 img = PackedTx();
    EXPECT_EQ(img[129], 0);
    EXPECT_EQ(img[130], 0);
    EXPECT_EQ(img[131], 0);

    // Byte 143 in the record area: its decimal text read as hex.
    for (const auto& [value, shown] : std::map<int, QString>{{0x03, "3"}, {0x0A, "16"}}) {
        // For example, 0x0A is decimal 10, and the text "10" read as hex gives 16, the value shown
        // in row 4.
        LoadTx([v = value](TEeprom24lc04& i) { i[143] = quint8(v); });
        EXPECT_EQ(form->advsg1->item(4, 1)->text(), shown);
        EXPECT_EQ(form->advsg1->item(4, 0)->text(), RecordLabels307[56]);
    }
}

// An EN13849 or frequency-hopping image cannot be shown: the unpack refuses it before anything
// changes.
TEST_F(VantoFixture, KindOneOrTwoImageChangesNothing)
{
    // Group ID 0x42 is loaded first so that an unpack which wrote anything would show in
    // GID_Combo1.
    LoadTx([](TEeprom24lc04& i) { i[136] = 0x42; });
    // Byte 13 = 0xA6 marks kind 1 and 0xB6 kind 2. The error reads "TypeKind -1<>1" (or 2), and
    // the image, kind box, EEID, hopping panel and group ID stay as they were.
    for (const auto& [low, kind] : std::map<int, int>{{0xA6, 1}, {0xB6, 2}}) {
        TEeprom24lc04 img = ZorlaVantoTxRom;
        img[13] = quint8(low);
        ZorlaVantoTxRom = img;
        EXPECT_TRUE(RaisesErrorMessage([&] { ZorlaVantoTxRom_To_Frm(form.get()); },
                                       Format("Error Message: \r\nTypeKind %d<>%d ", {-1, kind})));
        EXPECT_EQ(ZorlaVantoTxRom, img);
        EXPECT_EQ(form->TypeKind_Combo->currentIndex(), 0);
        EXPECT_EQ(form->GetEEID_MEdit(), 0x0706);
        EXPECT_TRUE(form->FHSS_pnl->isHidden());
        EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("42"));
    }
}

TEST_F(VantoFixture, PackRaisesForMissingChannel)
{
    // With no channel limit chosen, the pack throws before changing the image, and the
    // incomplete-selection check agrees. A missing channel then fails with an empty "CH: " text.
    form->Ch_Limit1->setCurrentIndex(-1);
    const TEeprom24lc04 before = ZorlaVantoTxRom;
    EXPECT_THROW(PackedTx(), ErrorMessage);
    EXPECT_EQ(ZorlaVantoTxRom, before);
    EXPECT_TRUE(ZorlaVanto_SelectionIncomplete(form.get()));
    form->Ch_Limit1->setCurrentIndex(0);
    form->CH_Combo->setCurrentIndex(-1);
    EXPECT_TRUE(RaisesErrorMessage([&] { PackedTx(); }, QStringLiteral("Error Message: Channel error!!\r\nCH: ")));
}

TEST_F(VantoFixture, ReceiverRoundTrip)
{
    LoadRelayReceiver();
    EXPECT_TRUE(form->Rx_StopLV_cbx->isHidden());
    const TEeprom93lc46 before = ZorlaVantoRxRom;
    // Packing the loaded relay receiver unchanged reproduces its image word for word.
    ZorlaVantoFrm_To_RxRom(form.get());
    EXPECT_EQ(ZorlaVantoRxRom, before);
    // The memo is stored as the edit holds it; a group-ID character that is not hex reads as "0".
    struct Case {
        const char* gid;
        const char* memo;
        std::map<int, int> words;
    };
    // The memo takes two characters per word, the first in the low byte, so "AB" is 0x4241. In
    // "1G" the 'G' counts as 0, which gives high byte 0x10 over the kept 0xAA in word 4. An empty
    // GID gives 0x00AA.
    const std::vector<Case> cases = {
        {"1G", "  AB", {{4, 0x10AA}, {40, 0x2020}, {41, 0x4241}, {42, 0}}},
        {"A", "AB  ", {{4, 0x0AAA}, {40, 0x4241}, {41, 0x2020}, {42, 0}}},
        {"", "", {{4, 0x00AA}, {40, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gid);
        form->GID_Combo1->setText(c.gid);
        form->Customer_Memo->setText(c.memo);
        ZorlaVantoFrm_To_RxRom(form.get());
        for (const auto& [w, v] : c.words)
            EXPECT_EQ(ZorlaVantoRxRom[size_t(w)], v) << "word " << w;
    }
    // An unknown mode-0 code becomes " 5 mins" without the relay options.
    LoadRx([](TEeprom93lc46& w) { w[9] = 0x1377; });
    // Mode-0 code 0x1377 is not known; word 9 becomes 0x0028, and the relay option is left
    // unchecked.
    EXPECT_EQ(ZorlaVantoRxRom[9], 0x0028);
    EXPECT_FALSE(form->Rx_SN_cbx->isChecked());
}

// Write-list expectations for the shared suite. The transmitter list is built by
// Vanto_TX_to_ep24datas and the receiver list by Get_ep93datas_for_Vantoep_RX, each after casting
// the generic form to the Vanto form.
const SuiteCase<WriteListCase> ZorlaVantoWriteLists{
    WriteListCase{&ZorlaVantoRow,
                  {},
                  [](TModelEditorFrm* f, TEeprom24lc04 i, TEp24DataList& l) {
                      return Vanto_TX_to_ep24datas(static_cast<TZorlaVantoFrm*>(f), i, l);
                  },
                  TxListAddresses(),
                  // The group ID as read; the ID did not change. Second build: the image's own byte 10.
                  {{{{10, 0x01}, {11, 0x02}, {136, 0x12}}, 0x10, 0, 7, {{1, 0x10}, {2, 0x02}, {5, 7}}, 0x12, {}, {}},
                   {{}, {}, {}, {}, {{1, 0x01}}, {}, {}, {}}},
                  std::nullopt,
                  false,
                  [](TModelEditorFrm* f, TEeprom93lc46 i, TEp93DataList& l) {
                      return Get_ep93datas_for_Vantoep_RX(static_cast<TZorlaVantoFrm*>(f), i, l);
                  },
                  nullptr,
                  Rx93ListAddresses(),
                  {{{{4, 0x33AA}, {5, 0x0044}}, {}, {}, {}, {{1, 0x1244}}, 0x33, {}, {}}}}};

// Parameter-file expectations. Addresses are written as three hex digits, so byte 300 appears as
// "0x12C=AB" and receiver word 63 as "0x03F=BEEF".
const SuiteCase<ParamFileCase> ZorlaVantoParameterFile{ParamFileCase{
    &ZorlaVantoRow,
    {{0, 0x21}, {300, 0xAB}, {143, 0x03}},
    nullptr,
    "[fileComm]\r\nWDate= ",
    {"mType=ZorlaVantoTX\r\nmCode=00\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_Vantotx]\r\n", "\r\n0x12C=AB\r\n"},
    "",
    nullptr,
    ParamFileCase::Receiver{{{9, 0x13A0}, {63, 0xBEEF}},
                            "mType=ZorlaVantoRX\r\nmCode=00\r\ntxrx=0\r\nrom=93\r\n\r\n\r\n[e_rom_Vantorx]\r\n",
                            "0x03F=BEEF\r\n"},
    {{"0x00D=06", "0x00D=07"},
     {nullptr, "[fileComm]\r\nmType=ZorlaVantoRX\r\ntxrx=0\r\n[e_rom_Vantorx]\r\n0x004=12aa\r\n0x006=00AA\r\n"}},
    {{"0x00D=06", "0x00D=A6"},
     {"0x12C=AB", "0x12C=1AB"},
     {"0x009=07", "0x009=107"}}, // too large, not another model
    nullptr,
    std::nullopt,
    nullptr}};

// The receiver side: 64 words of four digits each, read back the same.
TEST_F(VantoFixture, ReceiverParameterFiles)
{
    // The file is written from the receiver side and loaded while the form is on the transmitter
    // side. The load must switch the side flag and restore every word.
    QTemporaryDir dir;
    // Word 40 holds the memo characters "AB", so the memo survives the file.
    LoadRx([](TEeprom93lc46& w) { w[40] = 0x4241; });
    const TEeprom93lc46 rxSaved = ZorlaVantoRxRom;
    const QString rx = dir.filePath("vanto_rx.ini");
    QString error;
    ASSERT_TRUE(Save_ZorlaVantoRom_File(form.get(), rx, &error));
    QFile rf(rx);
    ASSERT_TRUE(rf.open(QIODevice::ReadOnly));
    const QString rtext = QString::fromLatin1(rf.readAll());
    EXPECT_TRUE(rtext.contains("mType=ZorlaVantoRX\r\nmCode=00\r\ntxrx=0\r\nrom=93\r\n"));
    // Every one of the 64 words must appear as a three-digit address with a four-digit value.
    EXPECT_EQ(rtext.count(QRegularExpression("\\r\\n0x[0-9A-F]{3}=[0-9A-F]{4}(?=\\r\\n)")), 64);
    form->TxRx_is_Change(true);
    ASSERT_TRUE(Load_ZorlaVantoRom_File(form.get(), rx));
    EXPECT_FALSE(ZorlaVanto_IsTxFlag);
    EXPECT_EQ(ZorlaVantoRxRom, rxSaved);
}
