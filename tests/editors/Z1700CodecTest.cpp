// The Zorla1700 codec: defaults, settings -> image bytes -> settings, the unpack's checks and repairs,
// the record area, the save check and the parameter files.
#include "Zorla1700Fixture.h"
#include "tests/editors/ModelEditorRows.h"
#include "common/ErrorMessageCheck.h"


#include "device/text/Errors.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

namespace {

// What the form shows of the settings the codec packs.
struct Shown {
    // Type and interlock are list indexes, where -1 means no selection.
    int type, interlock;
    // speedShown is true while the double-speed group is visible; a Z1700E unpack hides it.
    bool b12, b34, b56, led, speedShown;
    QString id;
    // Band and limit are indexes, while the channel is compared by its text, such as "01".
    int band, limit;
    QString channel;
    int power;
    QString memo;
    // The defaulted comparison covers every field, so any one control that differs after the
    // unpack fails the round trip.
    bool operator==(const Shown&) const = default;
};

// Collects the controls in Shown's field order; the group's visibility is read as not hidden.
Shown ShownOf(const TZorla1700Frm& f)
{
    return {f.Type_Combo->currentIndex(),  f.BtnInterlock_Cbx->currentIndex(), f.btn12_2sp_chk->isChecked(),
            f.btn34_2sp_chk->isChecked(),  f.btn56_2sp_chk->isChecked(),       f.BtnDsLedChk->isChecked(),
            !f.Speed_2nd_Gpx->isHidden(),  f.ID_Combo1->text(),                f.Band_Combo->currentIndex(),
            f.Ch_Limit1->currentIndex(),   f.CH_Combo->currentText(),          f.dBm_cbx->currentIndex(),
            f.Customer_Memo->text()};
}

// Joins cells 0 and 1 of a grid row with "|". A missing cell counts as empty, so a separator row
// reads "|".
QString GridRow(const QTableWidget* g, int row)
{
    auto text = [&](int c) { return g->item(row, c) ? g->item(row, c)->text() : QString(); };
    return text(0) + "|" + text(1);
}

} // namespace

TEST_F(Zorla1700Fixture, DefaultImageAndForm)
{
    // The main window's preparation left the default image unpacked, without a complaint.
    EXPECT_TRUE(form->ImageValid);
    // Preparing the default image logged no prompt of any kind.
    EXPECT_EQ(prompts.log.size(), 0u);
    // Only these bytes of the default image are nonzero. 0x0A and 0x01 at bytes 9 and 13 are the
    // EEPROM ID bytes the unpack checks; a bad byte 13 reports "0A02". Byte 0x8C holds 0 here, yet
    // the form shows channel "01", and packing the defaults writes 1 there.
    const std::map<int, int> bytes = {{9, 0x0A}, {13, 0x01}, {0x80, 0}, {0x8A, 2}, {0x8B, 68}, {0x8C, 0}, {0x8D, 0}};
    // Every address from 0 to 511 is checked, so any stray nonzero byte outside the map fails.
    for (int a = 0; a < 512; ++a) {
        const auto it = bytes.find(a);
        // Streaming the address names the failing byte.
        EXPECT_EQ(Zorla1700TxRom[size_t(a)], it == bytes.end() ? 0 : it->second) << a;
    }
    EXPECT_EQ(form->Type_Combo->currentText(), QStringLiteral("Z1700(S, T, A)"));
    EXPECT_EQ(form->BtnInterlock_Cbx->currentText(), QStringLiteral("Not in use"));
    EXPECT_FALSE(form->btn12_2sp_chk->isChecked() || form->btn34_2sp_chk->isChecked() || form->btn56_2sp_chk->isChecked());
    EXPECT_FALSE(form->Speed_2nd_Gpx->isHidden());
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    EXPECT_EQ(form->Band_Combo->currentText(), QStringLiteral("301 MHz"));
    // Band byte 2 shows as 301 MHz, with its channel label CH.2.
    EXPECT_EQ(form->Band_CH_Lab->text(), QStringLiteral("CH.2"));
    // The default stores 68 channels in byte 0x8B, which the list shows as "68".
    EXPECT_EQ(form->Ch_Limit1->currentText(), QStringLiteral("68"));
    // Entry 0 of the limit list is a message text rather than a number, and selecting it packs
    // byte 0x8B as 0.
    EXPECT_EQ(form->Ch_Limit1->itemText(0), MsgText[43]);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("01"));
    // Power 0 at band 2 maps to a list index. The next check makes sure that index is a real
    // selection, since two -1 values would also compare equal.
    EXPECT_EQ(form->dBm_cbx->currentIndex(), TZorlaFreqRec::_Get_dBm_Index(1700, 2, 0));
    EXPECT_GE(form->dBm_cbx->currentIndex(), 0);
    // The serial comes from bytes 1-3, all zero here.
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("000000"));
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[99]);
    // The default image is a transmitter image.
    EXPECT_TRUE(Zorla1700_IsTxFlag);
}

// Settings -> bytes -> settings: the packed image unpacks to the same controls and packs again to
// the same bytes.
TEST_F(Zorla1700Fixture, SettingsToBytesToSettings)
{
    struct Case {
        const char* name;
        // The edit applied to the form before it is packed.
        std::function<void(TZorla1700Frm&)> set;
        // The bytes expected in the packed image; bytes not listed are checked only by the repack
        // at the end.
        std::map<int, int> bytes;
    };
    // Expected byte 0x8D for power index 3 at band byte 4, which is what band index 2 packs to.
    const quint8 power433 = TZorlaFreqRec::_Get_dBm_Value(1700, 4, 3);
    const std::vector<Case> cases = {
        {"defaults", [](TZorla1700Frm&) {},
         {{0x80, 0}, {0x84, 0}, {0x85, 0x60}, {0x89, 0}, {0x8A, 2}, {0x8B, 68}, {0x8C, 1}, {0x8D, 0}, {192, 0}}},
        {"Z2200, six-button interlock, double speed 1,2 and 5,6, LED, 433 MHz",
         [](TZorla1700Frm& f) {
             // Type index 2 is Z2200, packed as 0x80 = 2.
             f.Type_Combo->setCurrentIndex(2);
             // Interlock index 1 packs bit 7 of byte 0x84.
             f.BtnInterlock_Cbx->setCurrentIndex(1);
             // Byte 0x85 = 0x60 kept | 0x01 (buttons 1,2) | 0x04 (buttons 5,6) | 0x10 (LED) =
             // 0x75.
             f.btn12_2sp_chk->setChecked(true);
             f.btn56_2sp_chk->setChecked(true);
             f.BtnDsLedChk->setChecked(true);
             // The eight binary digits 10100101 pack to 0xA5 in byte 0x89.
             f.ID_Combo1->setText("10100101");
             // Band index 2 packs as band byte 4, not 2.
             f.Band_Combo->setCurrentIndex(2);
             f.Ch_Limit1->setCurrentIndex(0);
             // Channel indexes are 0-based and the byte is 1-based, so index 6 packs as 7.
             f.CH_Combo->setCurrentIndex(6);
             f.dBm_cbx->setCurrentIndex(3);
             // "ABC" takes bytes 192-194, and the pack zeroes byte 195 after it.
             f.Customer_Memo->setText("ABC");
         },
         {{0x80, 2}, {0x84, 0x80}, {0x85, 0x75}, {0x89, 0xA5}, {0x8A, 4}, {0x8B, 0}, {0x8C, 7}, {0x8D, power433},
          {192, 'A'}, {194, 'C'}, {195, 0}}},
        {"Z1700E clears the double-speed bits whatever the boxes show; all pushbuttons; limit 10",
         [](TZorla1700Frm& f) {
             // Type index 1 is Z1700E. Byte 0x85 stays at the preloaded 0x60 even though all three
             // boxes are checked.
             f.Type_Combo->setCurrentIndex(1);
             // Interlock index 2 packs bit 5, giving 0x84 = 0x20.
             f.BtnInterlock_Cbx->setCurrentIndex(2);
             for (TCheckBox* c : {f.btn12_2sp_chk, f.btn34_2sp_chk, f.btn56_2sp_chk})
                 c->setChecked(true);
             f.ID_Combo1->setText("11111111");
             // Limit index 10 packs as 10, and channel index 9 packs as 10.
             f.Ch_Limit1->setCurrentIndex(10);
             f.CH_Combo->setCurrentIndex(9);
         },
         {{0x80, 1}, {0x84, 0x20}, {0x85, 0x60}, {0x89, 0xFF}, {0x8A, 2}, {0x8B, 10}, {0x8C, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bits 5 and 6 of byte 0x85 are not the editor's: they stay as the image holds them.
        Load([](TEeprom24lc04& i) { i[0x85] = 0x60; });
        c.set(*form);
        const TEeprom24lc04 packed = Packed();
        for (const auto& [a, v] : c.bytes)
            EXPECT_EQ(packed[size_t(a)], v) << "byte " << a;
        if (form->Type_Combo->currentIndex() == 1) {
            // The unpack shows Z1700E without the group and its boxes.
            form->Type_ComboChange();
        }
        // Captured after the type change above, so the comparison sees what an unpack of this
        // image will show.
        const Shown before = ShownOf(*form);
        // Resets the form to the default image first. The unpack below must then set every control
        // itself, rather than leave this case's values in place.
        Load([](TEeprom24lc04&) {});
        Zorla1700TxRom = packed;
        EXPECT_TRUE(Zorla1700TxRom_To_Frm(form.get()));
        EXPECT_EQ(ShownOf(*form), before);
        // Packing the unpacked form must reproduce every byte, including those not in the case's
        // list.
        EXPECT_EQ(Packed(), packed);
    }
    // None of the packs or unpacks raised a timed dialog.
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);
}

// The unpack reports a bad device type, type or band, shows what it can and answers false; it
// repairs the bits a Z1700E cannot have.
TEST_F(Zorla1700Fixture, UnpackChecksAndEdgeValues)
{
    struct Case {
        const char* name;
        std::function<void(TEeprom24lc04&)> edit;
        // The value Load must return; it is false when the unpack reported a fault.
        bool valid;
        QString error; // "title|text" of the one error box, or empty
        // Runs on the form after the load, whether or not the load was valid.
        std::function<void(const TZorla1700Frm&)> check;
    };
    const std::vector<Case> cases = {
        {"type 3: no selection in a white list", [](TEeprom24lc04& i) { i[0x80] = 3; }, false,
         "Zorla 1700 Type|z1700 type=0x03  Invalid!!  Setting to default",
         [](const TZorla1700Frm& f) {
             // An unknown type leaves the type list with no selection.
             EXPECT_EQ(f.Type_Combo->currentIndex(), -1);
             // Type 3 leaves the box white, while type 7 below turns it maroon. The colour depends
             // on the value, not only on its being invalid.
             EXPECT_EQ(f.Type_Combo->BoxColor(), clWhite);
             // The double-speed group stays visible for an unknown type.
             EXPECT_FALSE(f.Speed_2nd_Gpx->isHidden());
         }},
        {"type 7: maroon", [](TEeprom24lc04& i) { i[0x80] = 7; i[0x85] = 0x07; }, false,
         "Zorla 1700 Type|z1700 type=0x07  Invalid!!  Setting to default",
         [](const TZorla1700Frm& f) {
             EXPECT_EQ(f.Type_Combo->BoxColor(), clMaroon);
             EXPECT_FALSE(f.btn12_2sp_chk->isChecked()); // an unknown type shows no double speed
         }},
        {"device type 0A02", [](TEeprom24lc04& i) { i[13] = 0x02; }, false,
         "Zorla 1700 EEPROM ID|Zorla 1700 EEPROM ID Invalid!!EEPROM ID Value = 0A02", [](const TZorla1700Frm&) {}},
        {"band 9", [](TEeprom24lc04& i) { i[0x8A] = 9; }, false, "Zorla 1700 BAND|z1700 BAND=0x09  Invalid!!",
         [](const TZorla1700Frm& f) {
             // Display-only: the band and its power show as the board holds them.
             EXPECT_TRUE(f.Band_Combo->HoldsBoardValue());
             // The band list shows the raw byte as hex text, "0x09".
             EXPECT_EQ(f.Band_Combo->currentText(), QStringLiteral("0x09"));
             EXPECT_EQ(f.Band_Combo->BoxColor(), clMaroon);
             EXPECT_EQ(f.dBm_cbx->BoxColor(), clMaroon);
             EXPECT_TRUE(f.dBm_cbx->HoldsBoardValue());
             // The power list holds only the board's value.
             EXPECT_EQ(f.dBm_cbx->count(), 1);
             // An unknown band has no channel label. The channel list still has 68 entries,
             // matching the default limit byte of 68.
             EXPECT_EQ(f.Band_CH_Lab->text(), QString());
             EXPECT_EQ(f.CH_Combo->count(), 68);
         }},
        {"Z1700E: group hidden, bits 0-3 of 0x85 cleared", [](TEeprom24lc04& i) { i[0x80] = 1; i[0x85] = 0xFF; }, true, "",
         [](const TZorla1700Frm& f) {
             // Type byte 1 (Z1700E) hides the group.
             EXPECT_TRUE(f.Speed_2nd_Gpx->isHidden());
             EXPECT_FALSE(f.btn12_2sp_chk->isChecked() || f.btn34_2sp_chk->isChecked() || f.btn56_2sp_chk->isChecked());
             EXPECT_TRUE(f.BtnDsLedChk->isChecked());
             // The repair is written into the image: 0xFF & 0xF0 keeps the LED bit 4 and bits 5-7.
             EXPECT_EQ(Zorla1700TxRom[0x85], 0xF0);
         }},
        {"Z2200 double speed 1,2 and 5,6", [](TEeprom24lc04& i) { i[0x80] = 2; i[0x85] = 0x05; }, true, "",
         [](const TZorla1700Frm& f) {
             // In 0x05, bit 0 checks buttons 1,2 and bit 2 checks buttons 5,6. Bit 4 is clear, so
             // the LED box is off.
             EXPECT_TRUE(f.btn12_2sp_chk->isChecked());
             EXPECT_FALSE(f.btn34_2sp_chk->isChecked());
             EXPECT_TRUE(f.btn56_2sp_chk->isChecked());
             EXPECT_FALSE(f.BtnDsLedChk->isChecked());
         }},
        {"interlock bits 7 and 5 both: not in use", [](TEeprom24lc04& i) { i[0x84] = 0xA0; }, true, "",
         [](const TZorla1700Frm& f) { EXPECT_EQ(f.BtnInterlock_Cbx->currentIndex(), 0); }},
        {"interlock bit 7", [](TEeprom24lc04& i) { i[0x84] = 0x80; }, true, "",
         [](const TZorla1700Frm& f) { EXPECT_EQ(f.BtnInterlock_Cbx->currentIndex(), 1); }},
        {"interlock bit 5", [](TEeprom24lc04& i) { i[0x84] = 0x2F; }, true, "",
         [](const TZorla1700Frm& f) { EXPECT_EQ(f.BtnInterlock_Cbx->currentIndex(), 2); }},
        {"channel 0", [](TEeprom24lc04& i) { i[0x8C] = 0; }, true, "",
         [](const TZorla1700Frm& f) { EXPECT_EQ(f.CH_Combo->currentText(), QStringLiteral("01")); }},
        {"channel above the limit", [](TEeprom24lc04& i) { i[0x8B] = 10; i[0x8C] = 20; }, true, "",
         [](const TZorla1700Frm& f) {
             // The channel list follows limit byte 10. Channel 20 lies beyond it and shows as "01"
             // without a complaint.
             EXPECT_EQ(f.CH_Combo->count(), 10);
             EXPECT_EQ(f.CH_Combo->currentText(), QStringLiteral("01"));
             EXPECT_EQ(f.Ch_Limit1->currentText(), QStringLiteral("10"));
         }},
        {"limit above 68 lists 68 and shows as the board holds it", [](TEeprom24lc04& i) { i[0x8B] = 99; i[0x8C] = 68; }, true, "",
         [](const TZorla1700Frm& f) {
             // The list is capped at 68 entries, while the limit box keeps 99 as a board value.
             EXPECT_EQ(f.CH_Combo->count(), 68);
             EXPECT_EQ(f.CH_Combo->currentText(), QStringLiteral("68"));
             EXPECT_TRUE(f.Ch_Limit1->HoldsBoardValue());
             EXPECT_EQ(f.Ch_Limit1->currentText(), QStringLiteral("99"));
         }},
        {"identity, ID, memo up to its first zero byte",
         [](TEeprom24lc04& i) {
             // Byte 0 is not part of the serial, which comes from bytes 1-3 at two digits each.
             i[0] = 0x99;
             i[1] = 0x12;
             i[2] = 0x34;
             i[3] = 0x56;
             // Bytes 4-7 hold 0x10, 0x29, 0x20, 0x21. The date shows bytes 6-7 as the year, then
             // bytes 4 and 5: 2021/10/29.
             i[4] = 0x10;
             i[5] = 0x29;
             i[6] = 0x20;
             i[7] = 0x21;
             i[0x89] = 0x81;
             // Byte 194 stays zero, so the memo ends after "Hi" and the 'x' at 195 is not shown.
             i[192] = 'H';
             i[193] = 'i';
             i[195] = 'x';
         },
         true, "",
         [](const TZorla1700Frm& f) {
             EXPECT_EQ(f.SN_MEdit1->text(), QStringLiteral("123456"));
             EXPECT_EQ(f.MfgDate_MEdit1->text(), QStringLiteral("2021/10/29"));
             EXPECT_EQ(f.ID_Combo1->text(), QStringLiteral("10000001"));
             EXPECT_EQ(f.Customer_Memo->text(), QStringLiteral("Hi"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts only its own prompts.
        prompts.Clear();
        EXPECT_EQ(Load(c.edit), c.valid);
        const QStringList texts = prompts.Texts();
        if (c.error.isEmpty())
            EXPECT_TRUE(texts.isEmpty()) << texts.join("\n").toStdString();
        else
            EXPECT_EQ(texts, QStringList{"TimedDialog|" + c.error});
        c.check(*form);
    }
}

TEST_F(Zorla1700Fixture, PackEdges)
{
    // A memo of more than 16 ANSI bytes is cut; a short one is zero-padded over what was there.
    Load([](TEeprom24lc04& i) { std::fill(i.begin() + 192, i.begin() + 208, quint8('#')); });
    form->Customer_Memo->setText("12345");
    TEeprom24lc04 img = Packed();
    // "12345" plus 11 zero bytes fills all 16.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(img.data() + 192), 16), QByteArray("12345").append(11, '\0'));
    {
        const QSignalBlocker b(form->Customer_Memo); // as a file or board would bring it
        // All 20 characters reach the pack, and only the first 16 land in the image.
        form->Customer_Memo->setText("ABCDEFGHIJKLMNOPQRST");
    }
    img = Packed();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(img.data() + 192), 16), QByteArray("ABCDEFGHIJKLMNOP"));
    // Byte 208, just past the memo, stays zero.
    EXPECT_EQ(img[208], 0);

    // The serial and manufacturing date are never packed; clear zeroes the rest.
    Load([](TEeprom24lc04& i) { i[1] = 0x12; i[40] = 7; });
    form->SN_MEdit1->setText("999999");
    // Editing the serial box leaves byte 1 at the image's 0x12.
    EXPECT_EQ(Packed()[1], 0x12);
    // With the clear flag, bytes 1 and 40 become zero, while byte 9 keeps 0x0A.
    Zorla1700Frm_To_TxRom(form.get(), true);
    EXPECT_EQ(Zorla1700TxRom[1], 0);
    EXPECT_EQ(Zorla1700TxRom[40], 0);
    EXPECT_EQ(Zorla1700TxRom[9], 0x0A);

    // A channel that is no number above 0 stops the pack; the image stays as it was.
    Load([](TEeprom24lc04& i) { i[0x80] = 2; });
    form->Type_Combo->setCurrentIndex(0);
    // The empty channel selection leaves nothing after "CH: " in the message.
    form->CH_Combo->setCurrentIndex(-1);
    const TEeprom24lc04 before = Zorla1700TxRom;
    EXPECT_TRUE(RaisesErrorMessage([&] { Zorla1700Frm_To_TxRom(form.get()); },
                                   QStringLiteral("Error Message: Channel error!!\r\nCH: ")));
    // The failed pack wrote nothing to the image.
    EXPECT_EQ(Zorla1700TxRom, before);
}

TEST_F(Zorla1700Fixture, SelectionCheck)
{
    struct Case {
        QComboBox* box;
        QString text;
    };
    const std::vector<Case> cases = {{form->Type_Combo, "z1700 type Invalid!!"},
                                     {form->Band_Combo, "z1700 BAND Invalid!!"},
                                     {form->Ch_Limit1, "z1700 Channel Limit Invalid!!"},
                                     {form->CH_Combo, "z1700 Channel Invalid!!"},
                                     {form->dBm_cbx, "z1700 Transmitter power  Invalid!!"}};
    // The default form is complete and prompts nothing.
    EXPECT_FALSE(Zorla1700_SelectionIncomplete(form.get()));
    EXPECT_EQ(prompts.log.size(), 0u);
    // Each missing choice is reported alone; with all missing the first one.
    for (const Case& c : cases) {
        // Reloading the default image restores every selection, so only this case's box is empty.
        Load([](TEeprom24lc04&) {});
        c.box->setCurrentIndex(-1);
        prompts.Clear();
        EXPECT_TRUE(Zorla1700_SelectionIncomplete(form.get()));
        EXPECT_EQ(prompts.Texts(), QStringList{"TimedDialog|Zorla 1700 |" + c.text});
        // The timed dialog's tick count is 999.
        EXPECT_EQ(prompts.log[0].ticks, 999);
    }
    // With every box empty only the type message appears: the check reports the first missing
    // choice in this order.
    for (const Case& c : cases)
        c.box->setCurrentIndex(-1);
    prompts.Clear();
    EXPECT_TRUE(Zorla1700_SelectionIncomplete(form.get()));
    EXPECT_EQ(prompts.Texts(), QStringList{"TimedDialog|Zorla 1700 |z1700 type Invalid!!"});
}

TEST_F(Zorla1700Fixture, RecordArea)
{
    Load([](TEeprom24lc04& i) {
        // Bytes 32-34 are read high byte first: 0x00, 0x01, 0x00.
        i[32] = 0x00;
        i[33] = 0x01;
        i[34] = 0x00; // 256 minutes
        // Byte 35 shows as "  7" followed by a unit text, at the end of row 1.
        i[35] = 7;
        // Bytes 36-37 are read high byte first.
        i[36] = 0x01;
        i[37] = 0x02; // 258
        // Bytes 38-39 (5) appear in row 7, while bytes 40-41 (9) appear in row 3.
        i[38] = 0x00;
        i[39] = 0x05;
        i[40] = 0x00;
        i[41] = 0x09;
        // Byte 11 shows as eight binary digits, "10000001".
        i[11] = 0x81;
        // The version bytes show in decimal: 2 and 15 give "v2.15".
        i[240] = 2;
        i[241] = 15;
        // Bytes 243-245 give year 21, month 10 and day 29, shown as 2021/10/29.
        i[243] = 0x21;
        i[244] = 0x10;
        i[245] = 0x29;
        i[54] = 0x01;
        i[55] = 0x00; // East 1st speed: 256
        i[66] = 0x00;
        i[67] = 0x11; // AUX Up: 17
        i[94] = 0x00;
        i[95] = 0x03; // AUX Up lock: 3
    });
    const QTableWidget* g = form->advsg1;
    const auto& L = RecordLabels1700;
    ASSERT_EQ(g->rowCount(), 9 + 9 + 9); // three sections, each ending with an empty row
    // Each section opens with a heading row whose value column holds L[0].
    EXPECT_EQ(GridRow(g, 0), L[1] + "|" + L[0]);
    EXPECT_TRUE(GridRow(g, 1).endsWith("  7" + MsgText[83]));
    EXPECT_EQ(GridRow(g, 2), L[3] + "|258");
    EXPECT_EQ(GridRow(g, 3), L[6] + "|9");
    EXPECT_EQ(GridRow(g, 4), QStringLiteral("F/W version|v2.15"));
    EXPECT_EQ(GridRow(g, 5), QStringLiteral("F/W Release Date|2021/10/29"));
    EXPECT_EQ(GridRow(g, 6), L[9] + "|10000001");
    EXPECT_EQ(GridRow(g, 7), L[10] + "|5");
    // Row 8 is the first section's empty closing row.
    EXPECT_EQ(GridRow(g, 8), QStringLiteral("|"));
    EXPECT_EQ(GridRow(g, 9), L[21] + "|" + L[0]);
    // Row 12 shows bytes 54-55, where 0x0100 = 256.
    EXPECT_EQ(GridRow(g, 12), L[25] + "|256");
    EXPECT_EQ(GridRow(g, 16), L[31] + "|17");
    // The third section's heading is at row 18, after the second section's nine rows.
    EXPECT_EQ(GridRow(g, 18), L[41] + "|" + L[0]);
    EXPECT_EQ(GridRow(g, 25), L[48] + "|3");
    EXPECT_EQ(GridRow(g, 26), QStringLiteral("|"));
}

// The upper half is never read from a board, but a file carries it. The loaded image shows its
// type; refused files leave the form as it was.
const SuiteCase<ParamFileCase> Zorla1700ParameterFile{
    ParamFileCase{&Zorla1700Row,
                  {{0x80, 2}, {1, 0x65}, {300, 0xAB}, {511, 0x0F}},
                  nullptr,
                  "[fileComm]\r\nWDate= ",
                  {"\r\nmType=Zorla1700TX\r\nmCode=02\r\ntxrx=1\r\nrom=24\r\n\r\n\r\n[e_rom_1700tx]\r\n0x000=00\r\n",
                   "\r\n0x12C=AB\r\n"},
                  "\r\n0x1FF=0F\r\n",
                  [](TModelEditorFrm& f) {
                      // Casts to the Zorla 1700 form to reach its controls.
                      auto& form = static_cast<TZorla1700Frm&>(f);
                      // The file's image unpacks, and byte 0x80 = 2 shows as type index 2.
                      ASSERT_TRUE(Zorla1700TxRom_To_Frm(&form));
                      EXPECT_EQ(form.Type_Combo->currentIndex(), 2);
                      // Moves the type away from the loaded value. The later check can then see
                      // that refused files leave index 1 in place.
                      form.Type_Combo->setCurrentIndex(1);
                  },
                  std::nullopt,
                  {{"0x009=0A", "0x009=0a"},
                   {"txrx=1", "txrx=0"},
                   {"mType=Zorla1700TX", "mType=Zorla1700RX"},
                   {"mType=Zorla1700TX", "mType=ZorlaVantoTX"},
                   {"0x00D=01", "0x00D=02"}},
                  {{"0x12C=AB", "0x12C=1AB"}},
                  [](TModelEditorFrm& f) { EXPECT_EQ(static_cast<TZorla1700Frm&>(f).Type_Combo->currentIndex(), 1); },
                  std::nullopt,
                  nullptr}};

// No write-list case here: the suite marks it not applicable, with that reason.
const SuiteCase<WriteListCase> Zorla1700WriteLists{
    Zorla1700Row, NotApplicable{"writes its transmitter byte by byte, with no write list"}};
