// The Zorla1700 editor window: its transmitter-only parts and editing rules, and reading the first
// 256 bytes of a board and writing it byte by byte with verification and readback against the
// simulated programmer, alone and from the main window.
#include "Zorla1700Fixture.h"
#include "tests/editors/ModelEditorRows.h"
#include "tests/editors/MainWindowScope.h"

#include "device/text/CommFunit.h"
#include "device/link/Pump.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <set>

using namespace sim;

namespace {

bool Written(int a) { return (a >= 8 && a <= 19) || (a >= 128 && a <= 159) || (a >= 192 && a <= 207); }

// The addresses of the requests of one command.
std::set<int> Addresses(const SimProgrammer& s, const QString& command)
{
    std::set<int> out;
    for (const HidReport& r : s.requests())
        if (CommandName(r) == command)
            out.insert(CommandAddress(r));
    return out;
}

// A 1700 board at 301 MHz, serial 100042, with record bytes and an upper half the editor never reads.
Board Board1700()
{
    Board b = Board::tx24(0x0A01, 0x0000, 2);
    b.bytes[0x80] = 0;
    b.bytes[0x8B] = 0;
    b.bytes[0x8C] = 3;
    b.bytes[0x8D] = 0;
    b.bytes[0x89] = 0x03;
    b.bytes[38] = 0x00;
    b.bytes[39] = 0x04;
    b.bytes[160] = 0x10;
    b.bytes[161] = 0x29;
    b.bytes[162] = 0x20;
    b.bytes[163] = 0x21;
    b.bytes[300] = 0x5A;
    return b;
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST_F(Zorla1700Fixture, TransmitterOnlyWindow)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zorla 1700"));
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0A01);
    EXPECT_EQ(form->SN_MEdit1->maxLength(), 6);
    for (QWidget* w : std::initializer_list<QWidget*>{form->TypeKind_Combo, form->TransmitterMenu1, form->ReceiverMenu1,
                                                      form->Transmitter_Img, form->GID_Combo1, form->Mode_RGp, form->Pnl_M1,
                                                      form->FHSS_pnl, form->Rx_Gpx01, form->EE_MEdit1, form->EEPROM_Btn})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{form->Band_Combo, form->Ch_Limit1, form->SN_MEdit1, form->MfgDate_MEdit1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form->Type_Combo->isHidden());
    EXPECT_TRUE(form->ID_Combo1->isEnabled());
    // The main window's side call on a transmitter-only model changes nothing of the window.
    form->TxRx_is_Change(false);
    EXPECT_TRUE(Zorla1700_IsTxFlag);
    EXPECT_TRUE(form->ReceiverMenu1->isHidden());

    // The skip rules: the board receives exactly 8-19, 128-159, 192-207; the read stops at 255.
    int written = 0;
    for (int a = 0; a < 512; ++a) {
        EXPECT_EQ(!TZorla1700Frm::IsSkippedTxAddress(a), Written(a)) << a;
        EXPECT_EQ(TZorla1700Frm::IsSkippedReadAddress(a), a >= 256) << a;
        written += Written(a);
    }
    EXPECT_EQ(written, 60);
}

TEST_F(Zorla1700Fixture, EditingRules)
{
    // ID: binary digits only; Up or keypad minus adds 1, Down or keypad plus subtracts 1, wrapping.
    form->ID_Combo1->setText("11111111");
    Key(form->ID_Combo1, Qt::Key_Up);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    Key(form->ID_Combo1, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("11111111"));
    Key(form->ID_Combo1, Qt::Key_Minus, Qt::KeypadModifier);
    Key(form->ID_Combo1, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000001"));
    Key(form->ID_Combo1, Qt::Key_Down);
    EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("00000000"));
    // No parity rule: leaving the field says nothing.
    form->ID_Combo1Exit();
    EXPECT_EQ(prompts.log.size(), 0u);

    // "Z1700E" hides the double-speed group and clears its boxes; another type shows them as left.
    form->btn12_2sp_chk->setChecked(true);
    form->Type_Combo->setCurrentIndex(1);
    form->Type_ComboChange();
    EXPECT_TRUE(form->Speed_2nd_Gpx->isHidden());
    EXPECT_FALSE(form->btn12_2sp_chk->isChecked());
    form->Type_Combo->setCurrentIndex(2);
    form->Type_ComboChange();
    EXPECT_FALSE(form->Speed_2nd_Gpx->isHidden());
    EXPECT_FALSE(form->btn12_2sp_chk->isChecked());

    // "Reset" empties the memo (no serial is filled in); the memo keeps 16 ANSI bytes.
    form->Customer_Memo->setText("0123456789ABCDEFGH");
    EXPECT_EQ(form->Customer_Memo->text(), QStringLiteral("0123456789ABCDEF"));
    form->ResetMemoBtnClick();
    EXPECT_EQ(form->Customer_Memo->text(), QString());

    // Saving needs every choice: the codec's report, then the editor's.
    form->CH_Combo->setCurrentIndex(-1);
    prompts.Clear();
    form->Save1Click();
    EXPECT_EQ(prompts.Texts(), (QStringList{"TimedDialog|Zorla 1700 |z1700 Channel Invalid!!",
                                            "MessageBox|Zorla 1700|Zorla 1700" + MsgText[48]}));

    // A refused file: the editor's box, nothing changed.
    const QString vanto = Path("v.ini");
    Write(vanto, "[fileComm]\r\nmType=ZorlaVantoTX\r\ntxrx=1\r\n");
    const TEeprom24lc04 before = Zorla1700TxRom;
    prompts.Clear();
    prompts.AnswerFile(vanto);
    form->Open1Click();
    EXPECT_EQ(prompts.Texts().last(), "MessageBox|Zorla 1700|" + MsgText[52] + " Zorla 1700 " + MsgText[53]);
    EXPECT_EQ(Zorla1700TxRom, before);

    // Closing asks; Cancel keeps the window.
    form->show();
    prompts.Clear();
    prompts.Answer(mrCancel);
    form->EXIT_ButtonClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompts.log.at(0).text, MsgText[56] + "Zorla 1700" + MsgText[57]);
}

// Read the first 256 bytes, edit, write byte by byte; the board equals the image on the written
// cells and is unchanged everywhere else.
TEST_F(Zorla1700Fixture, ReadEditWriteCompareTheBoard)
{
    auto s = installSimulator(Board1700());
    s->addFault(Fault::noReply("R24").at(200).times(5)); // five failures in a row are retried
    TxFirmwareVersion = 0x0101;

    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(prompts.Texts(), QStringList{"TimedDialog|Zorla1700 TX Reading |" + MsgText[15]});
    EXPECT_EQ(prompts.log[0].ticks, 4);
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_EQ(*Addresses(*s, "R24").rbegin(), 255);
    EXPECT_EQ(Zorla1700TxRom[300], 0);
    EXPECT_EQ(Zorla1700TxRom[160], 0x10);
    EXPECT_EQ(TxFirmwareVersion, 0x0101); // no firmware read
    EXPECT_EQ(LastID, 0x03);
    EXPECT_EQ(IDChangeCount, 4);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("03"));
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("100042"));

    form->Type_Combo->setCurrentIndex(2);
    form->BtnInterlock_Cbx->setCurrentIndex(2);
    form->btn34_2sp_chk->setChecked(true);
    form->BtnDsLedChk->setChecked(true);
    form->ID_Combo1->setText("00000101");
    form->CH_Combo->setCurrentIndex(6);
    form->Customer_Memo->setText("Crane 7");
    form->SDate[0]->setText("2030/01/02"); // a repair date reaches the image, never the board
    Zorla1700TxRom[40] = 0x77;              // nor does the record area
    const auto before = s->board().bytes;
    s->clearLogs();
    prompts.Clear();
    prompts.Answer(mrOk); // the question for a board of the editor's ID
    ASSERT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(prompts.log.at(0).text, MsgText[92] + "Zorla 1700 " + MsgText[127] + "?");
    EXPECT_EQ(prompts.Texts().last(), "TimedDialog|Zorla1700 TX Writing|" + MsgText[16]);
    EXPECT_EQ(prompts.log.back().ticks, 10);
    EXPECT_EQ(Zorla1700TxRom[160], 0x01);

    const auto& after = s->board().bytes;
    EXPECT_EQ(after[0x80], 2);
    EXPECT_EQ(after[0x84], 0x20);
    EXPECT_EQ(after[0x85], 0x12);
    EXPECT_EQ(after[0x89], 0x05);
    EXPECT_EQ(after[0x8C], 7);
    EXPECT_EQ(after[192], 'C');
    for (int a = 0; a < 512; ++a) {
        if (Written(a))
            EXPECT_EQ(after[size_t(a)], Zorla1700TxRom[size_t(a)]) << a;
        else
            EXPECT_EQ(after[size_t(a)], before[size_t(a)]) << a;
    }
    std::set<int> expected;
    for (int a = 0; a < 512; ++a)
        if (Written(a))
            expected.insert(a);
    EXPECT_EQ(Addresses(*s, "W24"), expected);
    EXPECT_EQ(Addresses(*s, "R24").count(0xF0), 0u); // no firmware read on the write either
    EXPECT_EQ(GaugeFrm, nullptr);
}

// Every failure of the transfer is reported as an error, never as success.
TEST_F(Zorla1700Fixture, WriteFailuresAreErrors)
{
    struct Case {
        const char* name;
        Fault fault;
        QString title, text; // the last box; text: its beginning
    };
    const QString incomplete = MsgText[139] + "\r\n";
    const std::vector<Case> cases = {
        {"a cell that never takes its value", Fault::silentWriteFail("W24").at(0x8C).always(), "Zorla1700 TX Writing",
         incomplete + "Wirte to ox008C error..."},
        {"programmer unplugged mid-write", Fault::unplugged("W24").at(0x82), "Zorla1700 TX Writing",
         incomplete + "Wirte to ox0082 error...\r\n"},
        // Each cell is read once when written; the readback's read of 0x8C comes back different.
        {"readback differs", Fault::corruptRead("R24").at(0x8C).after(1), "z1700 write fail~! ",
         "z1700 write address check error ~~\r\nRead[8C]=F8<>write[8C]=07Please check usb tool's wire ..."},
        {"readback unreadable", Fault::noReply("R24").at(0x96).after(1).always(), "Zorla1700 TX Writing",
         incomplete + "Read for ox0096 error..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = installSimulator(Board1700());
        Load([](TEeprom24lc04& i) {
            i[1] = 0x10;
            i[3] = 0x42;
            i[0x8C] = 7;
        });
        s->addFault(c.fault);
        prompts.Clear();
        prompts.Answer(mrOk);
        EXPECT_FALSE(form->SendDataBtnClick());
        EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 1) << prompts.Texts().join("\n").toStdString();
        EXPECT_EQ(prompts.log.back().title, c.title);
        EXPECT_TRUE(prompts.log.back().text.startsWith(c.text)) << prompts.log.back().text.toStdString();
        EXPECT_EQ(prompts.log.back().ticks, 999);
        EXPECT_EQ(GaugeFrm, nullptr);
        EXPECT_FALSE(StatusPollBusy);
        EXPECT_TRUE(form->zButtomPanel1->isEnabled());
    }
}

// Closing the progress window (1 to 70 %) stops the write at the next address.
TEST_F(Zorla1700Fixture, ClosingTheProgressWindowStopsTheWrite)
{
    auto s = installSimulator(Board1700());
    Load([](TEeprom24lc04& i) {
        i[1] = 0x10;
        i[3] = 0x42;
    });
    bool closed = false;
    const PumpHook old = SetPumpHook([&](QEventLoop::ProcessEventsFlags) {
        if (!closed && GaugeFrm && GaugeFrm->Progress() == 26) { // address 0x85
            closed = true;
            GaugeFrm->close();
        }
    });
    prompts.Answer(mrOk);
    EXPECT_FALSE(form->SendDataBtnClick());
    SetPumpHook(old);
    EXPECT_EQ(prompts.log.back().text, MsgText[139] + "\r\nWirte to ox0086 error...");
    EXPECT_EQ(*Addresses(*s, "W24").rbegin(), 0x85);
}

// The checks before a write: nothing reaches the board when one refuses.
TEST_F(Zorla1700Fixture, WriteChecks)
{
    struct Case {
        const char* name;
        Board board;
        std::function<void(TZorla1700Frm&)> edit;
        QStringList texts; // every box, "kind|title|text"
    };
    Board nullSerial = Board1700();
    nullSerial.bytes[1] = nullSerial.bytes[2] = nullSerial.bytes[3] = 0;
    Board blank = Board::blank24(); // EEID FFFF: no question, but the band byte FF differs
    const std::vector<Case> cases = {
        {"incomplete selection", Board1700(), [](TZorla1700Frm& f) { f.dBm_cbx->setCurrentIndex(-1); },
         {"TimedDialog|Zorla 1700 |z1700 Transmitter power  Invalid!!",
          "TimedDialog|Zorla 1700|Zorla 1700" + MsgText[48]}},
        {"another model", Board::tx24(0x0808, 0x0424, 2), [](TZorla1700Frm&) {},
         {"TimedDialog|Zorla 1700|" + MsgText[91] + "Zorla 1700!"}},
        {"blank chip with band FF", blank, [](TZorla1700Frm&) {},
         {"TimedDialog||BAND Diffence!! (Source: Unknown Band => Target:301 MHz)"}},
        {"other band", Board::tx24(0x0A01, 0x0000, 4), [](TZorla1700Frm&) {},
         {"MessageDlg||" + MsgText[92] + "Zorla 1700 " + MsgText[127] + "?",
          "TimedDialog||BAND Diffence!! (Source: 433 MHz => Target:301 MHz)"}},
        {"null serial", nullSerial, [](TZorla1700Frm& f) { f.SN_MEdit1->setText("000000"); },
         {"MessageDlg||" + MsgText[92] + "Zorla 1700 " + MsgText[127] + "?", "TimedDialog||SerialNumber is null ~~ "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = installSimulator(c.board);
        Load([](TEeprom24lc04& i) {
            i[1] = 0x10;
            i[3] = 0x42;
        });
        c.edit(*form);
        const auto before = s->board().bytes;
        prompts.Clear();
        EXPECT_FALSE(form->SendDataBtnClick());
        EXPECT_EQ(prompts.Texts(), c.texts);
        EXPECT_EQ(s->board().bytes, before);
        EXPECT_EQ(Addresses(*s, "W24").size(), 0u);
    }
    // Another serial asks; Cancel writes nothing.
    auto s = installSimulator(Board1700());
    Load([](TEeprom24lc04& i) { i[3] = 0x43; });
    prompts.Clear();
    prompts.Answer(mrOk);
    prompts.Answer(mrCancel);
    EXPECT_FALSE(form->SendDataBtnClick());
    ASSERT_EQ(prompts.log.size(), 2u);
    EXPECT_EQ(prompts.log[1].text, "SerialNumber Diffence!!\r\n(000043 <> Target:100042)\r\nContinue or cancel  ?");
    EXPECT_EQ(Addresses(*s, "W24").size(), 0u);
}

TEST_F(Zorla1700Fixture, RefusedAndStoppedReads)
{
    // Another model is refused by name; the image stays.
    const TEeprom24lc04 before = Zorla1700TxRom;
    {
        auto s = installSimulator(Board::tx24(0x0808, 0x0424));
        EXPECT_FALSE(form->ReadDataBtnClick());
        EXPECT_EQ(prompts.Texts().last(), "TimedDialog|Zorla 1700|" + MsgText[100] + " Zorla 1700 " + MsgText[127] + "!!");
    }
    // Six failures in a row stop the read at that cell.
    {
        auto s = installSimulator(Board1700());
        s->addFault(Fault::noReply("R24").at(200).times(6));
        EXPECT_FALSE(form->ReadDataBtnClick());
        EXPECT_EQ(prompts.Texts().last(), "TimedDialog|Zorla1700 TX Reading|" + MsgText[139] + "\r\nRead for ox00C8 error...");
        EXPECT_LT(GaugePercent, 100);
    }
    // A board that cannot be identified twice: the read did not happen, and says so.
    {
        auto s = installSimulator(Board1700());
        s->addFault(Fault::noReply("R24").at(9).always());
        prompts.Clear();
        EXPECT_FALSE(form->ReadDataBtnClick());
        EXPECT_EQ(prompts.Texts(), QStringList{"TimedDialog|Zorla1700 TX Reading|" + MsgText[139] + "\r\n" + MsgText[128]});
    }
    EXPECT_EQ(Zorla1700TxRom, before);

    // A complete read of an image that fails the checks: its errors, no success box, and no read:
    // the image and the form keep what they showed.
    Board bad = Board1700();
    bad.bytes[0x80] = 5;
    auto s = installSimulator(bad);
    form->show();
    const QString type = form->Type_Combo->currentText();
    prompts.Clear();
    EXPECT_FALSE(form->ReadDataBtnClick());
    EXPECT_LT(GaugePercent, 100);
    EXPECT_EQ(prompts.Texts(), QStringList{"TimedDialog|Zorla 1700 Type|z1700 type=0x05  Invalid!!  Setting to default"});
    EXPECT_EQ(Zorla1700TxRom, before);
    EXPECT_EQ(form->Type_Combo->currentText(), type);
    // A good one while showing: the shorter box.
    s->board().bytes[0x80] = 1;
    prompts.Clear();
    EXPECT_TRUE(form->ReadDataBtnClick());
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_EQ(prompts.log[0].ticks, 3);
}

const SuiteCase<AdapterCase> Zorla1700MainWindowAdapter{AdapterCase{&Zorla1700Row,
                                                                    true,
                                                                    {{9, 0x0A}, {13, 0x01}, {0x8A, 4}, {0x8C, 9}},
                                                                    {{"Band_Combo", "433 MHz"}, {"CH_Combo", "09"}},
                                                                    {},
                                                                    {}}};

// The main window opens the editor for a 1700 board and is shown again once it is closed.
const SuiteCase<MainWindowEditCase> Zorla1700EditorFromTheMainWindow{
    MainWindowEditCase{&Zorla1700Row, Board1700(), {}, [](const TSelectEditorFrm& main, const RecordingPrompts&) {
                           EXPECT_TRUE(main.isVisible());
                       }}};

const SuiteCase<RechargeableCase> Zorla1700RechargeableList{Zorla1700Row, NotApplicable{"no mode-1 shutdown time"}};
