// The Kovra 304 editor window: its fixed parts, the custom time and rechargeable rules, files and
// closing, and reading and writing boards against the simulated programmer, alone and from the
// main window.
#include "KovraFixture.h"
#include "common/ErrorMessageCheck.h"
#include "common/OnceShown.h"
#include "tests/editors/MainWindowScope.h"

#include "device/text/CommFunit.h"
#include "device/windows/GaugeUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/link/Pump.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/FrameEditorAdapter.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/ZorlaApplication.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace sim;

namespace {
// The addresses of the write list.
bool Listed(int a)
{
    return a == 9 || a == 10 || a == 11 || a == 13 || a == 38 || a == 39 || (a >= 128 && a <= 145) || (a >= 192 && a <= 207);
}
} // namespace

TEST_F(KovraFixture, TransmitterOnlyWindow)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kovra 304 Transmitter"));
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[99]);
    EXPECT_TRUE(form->ReceiverMenu1->isHidden());
    EXPECT_TRUE(form->Receiver_Img->isHidden());
    EXPECT_TRUE(form->TransmitterMenu1->isChecked());
    EXPECT_TRUE(form->Mode_RGp->isHidden());
    EXPECT_FALSE(form->TypeKind_Combo->isHidden());
    EXPECT_FALSE(form->TypeKind_Combo->isEnabled());
    EXPECT_FALSE(form->Band_Combo->isEnabled());
    EXPECT_FALSE(form->Ch_Limit1->isEnabled());
    EXPECT_TRUE(form->Rx_Gpx01->isHidden());
    EXPECT_TRUE(form->ID_FHSS_Panel->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{form->EEPROM_Btn, form->EE_MEdit1, form->addBtn, form->OneKeyWriteBtn,
                                                      form->RepairDate_gpx})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // The receiver side does not exist: the switch changes nothing.
    TxEditorCaption = QStringLiteral("Kovrania2  Transmitter");
    form->GID_Combo1->setText("12");
    form->TxRx_is_Change(false);
    EXPECT_TRUE(ZKovra304_IsTxFlag);
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("12"));
    form->TxRx_is_Change(true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kovra 304 Transmitter"));
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00")); // defaults again
    // "Reset" only empties the memo.
    form->GID_Combo1->setText("42");
    form->Customer_Memo->setText("x");
    form->ResetMemoBtnClick();
    EXPECT_EQ(form->Customer_Memo->text(), QString());
}

TEST_F(KovraFixture, CustomTimeAndRechargeable)
{
    const int custom = TTXMode1_ShutdownTimes::GetCustomIndex(0);
    EXPECT_TRUE(form->ShutTimePnl->isHidden());
    form->Mode1_Shutdown_Cbx->setCurrentIndex(custom);
    form->Mode1_Shutdown_CbxChange();
    EXPECT_FALSE(form->ShutTimePnl->isHidden());
    EXPECT_EQ(std::tuple(form->Hour_Edt->value(), form->Minute_Edt->value(), form->Second_Edt->value()), std::tuple(0, 0, 2));

    struct Case {
        int h, m, s;
        QSpinBox* edit;
        int value;
        int eh, em, es;
    };
    const Case cases[] = {
        {18, 0, 0, form->Minute_Edt, 30, 18, 12, 0},
        {0, 30, 0, form->Hour_Edt, 18, 17, 30, 0},
        {0, 0, 5, form->Second_Edt, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        form->ShutTimePnl->SetTime(c.h, c.m, c.s);
        Focus(c.edit);
        c.edit->setValue(c.value);
        EXPECT_EQ(std::tuple(form->Hour_Edt->value(), form->Minute_Edt->value(), form->Second_Edt->value()),
                  std::tuple(c.eh, c.em, c.es))
            << c.edit->objectName().toStdString() << " " << c.value;
    }
    form->setFocus();

    // Another entry hides the time and sets it back to 0:00:02.
    form->Mode1_Shutdown_Cbx->setCurrentIndex(3);
    form->Mode1_Shutdown_CbxChange();
    EXPECT_TRUE(form->ShutTimePnl->isHidden());
    EXPECT_EQ(form->MyShutTime.FValue, 2u);

    // Rechargeable: "no shutdown", the list disabled; 255 packed.
    form->Mode1_rechargeable_chk->setChecked(true);
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), TTXMode1_ShutdownTimes::GetNoShutdownIndex(0));
    EXPECT_FALSE(form->Mode1_Shutdown_Cbx->isEnabled());
    EXPECT_EQ(PackedTx()[142], 255);
    form->Mode1_rechargeable_chk->setChecked(false);
    EXPECT_TRUE(form->Mode1_Shutdown_Cbx->isEnabled());
}

TEST_F(KovraFixture, FilesAndClosingSpeakOfTheMarket)
{
    Write("bad.ini", "[fileComm]\r\nmType=Zorla304TX\r\n");
    prompts.AnswerFile(Path("bad.ini"));
    const TEeprom24lc04 before = ZKovra304TxRom;
    form->Open1Click();
    EXPECT_EQ(prompts.log.back().text, MsgText[52] + " Kovrania2 ( Special Edition )" + MsgText[53]);
    EXPECT_EQ(ZKovra304TxRom, before);

    // Save: an incomplete selection is reported before any dialog; else packed and written.
    form->CH_Combo->setCurrentIndex(-1);
    prompts.Clear();
    form->Save1Click();
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_EQ(prompts.log[0].text, "Kovrania2" + MsgText[48]);
    form->CH_Combo->setCurrentIndex(2);
    const QString good = Path("good.ini");
    prompts.AnswerFile(good);
    form->Save1Click();
    EXPECT_EQ(ZKovra304TxRom[140], 3);
    prompts.AnswerFile(good);
    form->CH_Combo->setCurrentIndex(0);
    form->Open1Click();
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("03"));

    prompts.Clear();
    prompts.Answer(mrCancel);
    form->show();
    form->EXIT_ButtonClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompts.log.back().text, MsgText[56] + "Kovrania2" + MsgText[57]);
    form->CloseWithoutQuestion();
}

// A board read and written back; only the listed cells change.
TEST_F(KovraFixture, ReadEditWriteCompareTheBoard)
{
    Board board = Board::tx24(0x0405, 0x0423);
    board.bytes[132] = 0x01;
    board.bytes[136] = 0x03;
    board.bytes[137] = 0x03;
    board.bytes[140] = 3;
    board.bytes[142] = 2;
    board.bytes[300] = 0x5A;
    auto s = installSimulator(board);
    s->addFault(Fault::noReply("R24").at(300).times(5)); // five failures in a row are retried
    TxFirmwareVersion = 0x0101;

    // Read while hidden (as the main window does): no box.
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(prompts.log.size(), 0u) << AllPrompts().toStdString();
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_EQ(ZKovra304TxRom[300], 0x5A);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("03"));
    EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("21100042"));
    EXPECT_EQ(LastGID, 0x03);
    EXPECT_EQ(TxFirmwareVersion, 0x0101); // no firmware read
    // Showing: a plain box.
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick());
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Message|KOVRA Zorla304 TX Reading |" + MsgText[15]);

    // The custom time needs firmware 04.24: refused before anything is written.
    form->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
    form->Check_MyShutTime();
    prompts.Clear();
    EXPECT_FALSE(form->SendDataBtnClick());
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1) << AllPrompts().toStdString();
    EXPECT_EQ(prompts.log.back().title, QStringLiteral("Kovra 304 TX"));
    EXPECT_TRUE(prompts.log.back().text.endsWith("Transmitter firmware version 04.23 < 04.24"));
    EXPECT_EQ(TxFirmwareVersion, 0x0101);

    form->Mode1_Shutdown_Cbx->setCurrentIndex(4);
    form->Check_MyShutTime();
    form->CH_Combo->setCurrentIndex(6);
    form->ID_Combo1->setText("00000101");
    form->Customer_Memo->setText("Crane 7");
    const auto before = s->board().bytes;
    prompts.Clear();
    prompts.Answer(mrOk); // the question for a board of the editor's ID
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    EXPECT_EQ(prompts.log[0].text, MsgText[92] + "Kovrania2 " + MsgText[127] + "?");
    EXPECT_EQ(prompts.log.back().title, QStringLiteral("Zorla304 TX Writing"));
    const auto& after = s->board().bytes;
    EXPECT_EQ(after[140], 7);
    EXPECT_EQ(after[142], 8);
    EXPECT_EQ(after[137], 0x05);
    EXPECT_EQ(after[11], 0x03);  // the ID as read
    EXPECT_EQ(after[39], 1);     // one ID change
    EXPECT_EQ(after[192], 'C');
    for (int a = 0; a < 512; ++a) {
        if (!Listed(a)) {
            EXPECT_EQ(after[size_t(a)], before[size_t(a)]) << a;
        }
    }
}

TEST_F(KovraFixture, WriteChecksOfTheBoard)
{
    // A Zorla304 board is refused by name.
    {
        auto s = installSimulator(Board::tx24(0x0404, 0x0424));
        EXPECT_FALSE(form->SendDataBtnClick());
        ASSERT_EQ(prompts.log.size(), 1u);
        EXPECT_EQ(prompts.Texts()[0], "TimedDialog|Kovra Z304|" + MsgText[91] + "Kovrania2!");
    }
    // A board of another kind of the model than the editor shows: refused under the 304's title.
    {
        auto s = installSimulator(Board::tx24(0x04A5, 0x0424));
        prompts.Clear();
        EXPECT_FALSE(form->SendDataBtnClick());
        ASSERT_EQ(prompts.log.size(), 1u);
        EXPECT_EQ(prompts.Texts()[0], QStringLiteral("TimedDialog|Zorla 304|EEPROM ID Diffence!"));
    }
    // A blank chip: no ID question, but the band check reads its band byte (0xFF).
    {
        auto s = installSimulator(Board::blank24());
        prompts.Clear();
        EXPECT_FALSE(form->SendDataBtnClick());
        EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 0);
        ASSERT_EQ(prompts.log.size(), 1u);
        EXPECT_TRUE(prompts.log[0].text.startsWith("BAND Diffence!!")) << AllPrompts().toStdString();
    }
    // The custom entry of the list (position 8) needs firmware 04.24.
    {
        auto s = installSimulator(Board::tx24(0x0405, 0x0423, 4));
        ASSERT_TRUE(form->ReadDataBtnClick());
        form->Mode1_Shutdown_Cbx->setCurrentIndex(8);
        form->Mode1_Shutdown_CbxChange();
        const auto before = s->board().bytes;
        prompts.Clear();
        EXPECT_FALSE(form->SendDataBtnClick());
        ASSERT_EQ(prompts.log.size(), 1u) << AllPrompts().toStdString();
        EXPECT_TRUE(prompts.log[0].text.endsWith("Transmitter firmware version 04.23 < 04.24"));
        EXPECT_EQ(s->board().bytes, before);
    }
    // Serial numbers: a null serial on both sides asks; Cancel writes nothing.
    {
        Board board = Board::tx24(0x0405, 0x0424, 4, 0);
        auto s = installSimulator(board);
        ASSERT_TRUE(form->ReadDataBtnClick());
        EXPECT_EQ(form->SN_MEdit1->text(), QStringLiteral("00000000"));
        form->CH_Combo->setCurrentIndex(9);
        prompts.Clear();
        prompts.Answer(mrOk);
        prompts.Answer(mrCancel);
        EXPECT_FALSE(form->SendDataBtnClick());
        ASSERT_EQ(prompts.log.size(), 2u);
        EXPECT_EQ(prompts.log[1].text, QStringLiteral("SerialNumber is null ~~ \r\nDo you want to write in ?"));
        EXPECT_EQ(s->board().bytes[140], 1);
        prompts.Answer(mrOk);
        prompts.Answer(mrOk);
        EXPECT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
        EXPECT_EQ(s->board().bytes[140], 10);
    }
}

// Failed reads are exceptions for the application's error box; the image stays and the progress
// stays below 100.
TEST_F(KovraFixture, FailedReadsRaise)
{
    const TEeprom24lc04 before = ZKovra304TxRom;
    {
        auto s = installSimulator(Board::tx24(0x0404, 0x0424));
        EXPECT_TRUE(RaisesErrorMessage([&] { form->ReadDataBtnClick(); },
                                       MsgText[100] + " Kovrania2 ( Special Edition )" + MsgText[127] + "!!"));
        ASSERT_EQ(prompts.log.size(), 1u);
        EXPECT_EQ(prompts.Texts()[0], "MessageBox|Kovra 304 Transmitter|eeid=0404");
        EXPECT_FALSE(StatusPollBusy);
        EXPECT_TRUE(form->ReadDataBtn->isEnabled());
    }
    {
        auto s = installSimulator(Board::tx24(0x0405, 0x0424));
        s->addFault(Fault::noReply("R24").at(300).times(6));
        EXPECT_TRUE(RaisesErrorMessage([&] { form->ReadDataBtnClick(); },
                                       MsgText[139] + "\r\nRead for ox012C error..."));
        EXPECT_LT(GaugePercent, 100);
        EXPECT_EQ(GaugeFrm, nullptr);
    }
    {
        // Cancelled after 100 cells (the progress window's close or "EXIT" sets TransferCancel).
        auto s = installSimulator(Board::tx24(0x0405, 0x0424));
        int pumps = 0;
        const PumpHook old = SetPumpHook([&](QEventLoop::ProcessEventsFlags) {
            if (++pumps == 100 && GaugeFrm)
                TransferCancel = 1;
        });
        prompts.Clear();
        const bool delivered = DeliverShowingErrors([&] { return form->ReadDataBtnClick(); });
        SetPumpHook(old);
        EXPECT_FALSE(delivered);
        ASSERT_EQ(prompts.Count(PromptKind::ErrorBox), 1);
        EXPECT_TRUE(prompts.log.back().text.startsWith(MsgText[139] + "\r\nRead for ox00")) << AllPrompts().toStdString();
        EXPECT_LT(GaugePercent, 100);
    }
    EXPECT_EQ(ZKovra304TxRom, before);
    EXPECT_EQ(LastGID, 0);
}

namespace {
// A Kovra 304 transmitter on channel "03".
Board KovraBoardOnChannel3()
{
    Board board = Board::tx24(0x0405, 0x0424);
    board.bytes[132] = 0x01;
    board.bytes[140] = 3;
    return board;
}
} // namespace

// The main window opens the editor for a Kovra 304 board, on the first page, after the Kovra's
// read offer.
const SuiteCase<MainWindowEditCase> ZKovra304EditorFromTheMainWindow{MainWindowEditCase{
    &ZKovra304Row, KovraBoardOnChannel3(),
    [](TModelEditorFrm& editor) { EXPECT_EQ(editor.PageControl1->currentWidget(), editor.TabSheet1); },
    [](const TSelectEditorFrm&, const RecordingPrompts& prompts) {
        EXPECT_EQ(prompts.log.front().text, MsgText[104] + "Kovrania2" + MsgText[105]);
    }}};

// From the main window: a read stopped by failures shows no editor and reaches the error box;
// "Open File" shows a file's image.
TEST_F(KovraFixture, FromTheMainWindow)
{
    form.reset();
    const ProgramMainWindowScope program;
    {
        MainWindowOnBoard w(KovraBoardOnChannel3());
        TSelectEditorFrm& main = w.main;
        ASSERT_EQ(main.GetSelectZorlaItem(), RowZKovra304);

        // A read stopped by failures: the error box, no editor.
        w.sim->addFault(Fault::noReply("R24").at(200).always());
        bool shown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ZKovra304Frm && ZKovra304Frm->isVisible()) {
                shown = true;
                ZKovra304Frm->CloseWithoutQuestion();
            }
        });
        watch.start(0);
        prompts.Clear();
        DeliverShowingErrors([&] {
            main.OKBtnClick();
            return true;
        });
        watch.stop();
        EXPECT_FALSE(shown);
        ASSERT_EQ(prompts.Count(PromptKind::ErrorBox), 1) << AllPrompts().toStdString();
        EXPECT_EQ(prompts.Last(PromptKind::ErrorBox)->text, MsgText[139] + "\r\nRead for ox00C8 error...");
        EXPECT_EQ(ZKovra304Frm, nullptr);
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(StatusPollBusy);
    }
    {
        // "Open File" of a Kovra 304 file with no board attached.
        auto s = installSimulator(std::nullopt, {false, false, 10});
        TSelectEditorFrm main;
        main.show();
        TEeprom24lc04 image{};
        image[9] = 0x04;
        image[13] = 0x05;
        image[132] = 0x01;
        image[136] = 0x5A;
        image[138] = 4;
        image[140] = 9;
        Write("kovra.ini", ParamFileText(405, true, image, QDate(2021, 10, 29)));
        prompts.AnswerFile(Path("kovra.ini"));
        QString gid, channel;
        OnceShown(&main, &ZKovra304Frm, [&](TZKovra304Frm& editor) {
            gid = editor.GID_Combo1->text();
            channel = editor.CH_Combo->currentText();
            editor.CloseWithoutQuestion();
        });
        main.OpenFileBtnClick();
        EXPECT_EQ(gid, QStringLiteral("5A"));
        EXPECT_EQ(channel, QStringLiteral("09"));
        EXPECT_EQ(ZKovra304TxRom[136], 0x5A);
    }
}

// Its mode-1 list is the one without pushbutton wake-up whatever the wake bit.
const SuiteCase<RechargeableCase> ZKovra304RechargeableList{ZKovra304Row,
                                                            NotApplicable{"no mode-1 list with pushbutton wake-up"}};

// A transmitter file of group ID 0x42.
const SuiteCase<AdapterCase> ZKovra304MainWindowAdapter{
    AdapterCase{&ZKovra304Row, true, {{9, 0x04}, {13, 0x05}, {136, 0x42}}, {{"GID_Combo1", "42"}}, {}, {}}};
