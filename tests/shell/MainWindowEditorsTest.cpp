// The main window opens editors: "next step" with its EEPROM-ID check and read offer, "Open File".
#include "MainWindowFixture.h"

#include "device/files/ProgramFolder.h"
#include "device/text/CommFunit.h"
#include "device/text/Errors.h"
#include "device/windows/GaugeUnit1.h"

TEST_F(MainWindow, NextStepOffersTheReadAndShowsOnlyACompletedRead)
{
    NextStep(308, true, 0x08A8, 0x01);
    EXPECT_EQ(Offers(), 1);
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, "Read back data from Zorla 308/208Transmitter? ");
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"side:TX", "read", "page1", "shown"}));
    EXPECT_FALSE(editors.mainVisibleWhileShown);
    EXPECT_TRUE(Frm().isVisible());
    EXPECT_EQ(editors.created, 1);
    EXPECT_EQ(editors.destroyed, 1);
    EXPECT_EQ(OpenModelEditor(), nullptr);
    EXPECT_TRUE(Frm().ButtomPanel->isEnabled());
    EXPECT_EQ(TxEditorCaption, "Zorla 308/208  Transmitter editing display");

    // Cancel: nothing read, nothing shown, no message.
    editors.calls.clear();
    prompts.Clear();
    prompts.Answer(mrCancel);
    NextStep(308, true, 0x0808, 0x01);
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"side:TX"}));
    EXPECT_EQ(prompts.log.size(), 1u);

    // A read that did not complete shows nothing, whatever progress an earlier transfer left.
    editors.calls.clear();
    editors.readResult = false;
    GaugePercent = 100;
    NextStep(308, true, 0x0808, 0x01);
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"side:TX", "read"}));
    EXPECT_EQ(editors.destroyed, 3);
}

TEST_F(MainWindow, NextStepEEPROMIdCheck)
{
    struct Case { int tag; bool tx; std::uint16_t eeid; std::uint8_t status; bool offer; bool error; bool shown; };
    const Case cases[] = {
        {304, true, 0x04A4, 0x01, true, false, true},
        {304, true, 0x0405, 0x01, false, true, false},   // a Kovra 304 is no Zorla304
        {308, true, 0xAAAA, 0x13, false, true, false},   // a receiver on the transmitter side
        {308, true, 0x0000, 0x00, false, false, true},   // nothing attached: defaults, no read
        {308, true, 0xFFFF, 0xFF, false, false, true},   // before the first tick
        {308, false, 0xAAAA, 0x13, true, false, true},
        {312, false, 0xAAAA, 0x03, true, false, true},
        {304, false, 0xAAAA, 0x03, false, false, false}, // a 312 receiver for the 304: nothing, silently
        {307, false, 0x0707, 0x01, false, true, false},
        {706, false, 0x0000, 0x00, false, false, true},
    };
    for (const Case& c : cases) {
        editors.calls.clear();
        prompts.Clear();
        NextStep(c.tag, c.tx, c.eeid, c.status);
        EXPECT_EQ(Offers(), c.offer ? 1 : 0) << c.tag << " " << std::hex << c.eeid;
        const PromptRecord* err = prompts.Last(PromptKind::TimedDialog);
        EXPECT_EQ(err != nullptr, c.error) << c.tag << " " << std::hex << c.eeid;
        if (err && c.error) {
            EXPECT_EQ(err->text, "EEPROM ID check unmatch~");
            EXPECT_EQ(err->title, "");
            EXPECT_EQ(err->ticks, 999);
        }
        EXPECT_EQ(editors.Has("shown"), c.shown) << c.tag << " " << std::hex << c.eeid;
        EXPECT_EQ(editors.created, editors.destroyed);
    }
}

TEST_F(MainWindow, ModelWithoutEditorOpensNothing)
{
    NextStep(1700, true, 0x0A01, 0x01);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(editors.created, 0);
    EXPECT_TRUE(Frm().SelAxx_Panel->isEnabled());
}

TEST_F(MainWindow, ErrorWhileTheEditorShowsStillBringsTheMainWindowBack)
{
    editors.whileShown = [] { throw ErrorMessage("Error Message: Channel error!!"); };
    EXPECT_THROW(NextStep(308, true, 0x0000, 0x00), ErrorMessage);
    EXPECT_TRUE(Frm().isVisible());
    EXPECT_EQ(editors.destroyed, 1);
    EXPECT_EQ(OpenModelEditor(), nullptr);
    EXPECT_TRUE(Frm().ButtomPanel->isEnabled());
    EXPECT_FALSE(StatusPollBusy);
}

TEST_F(MainWindow, OpenFileOpensTheFilesEditorThenForgetsTheFileEEID)
{
    QStringList cells = {"0x009=08", "0x00D=A8", "0x010=5A"};
    const QString path = File24("board 308.INI", "zorla308tx ", 1, "e_rom_308tx", cells);
    prompts.AnswerFile(path);
    Frm().Setlect_Zorla_chkbox(304);
    Frm().Setlect_RxTx_chkbox(false);
    Frm().show();
    std::uint16_t eeidWhileShown = 0xFFFF;
    editors.whileShown = [&eeidWhileShown] { eeidWhileShown = ConnectedEEID; };
    Frm().OpenFileBtnClick();
    EXPECT_EQ(eeidWhileShown, 0); // the status texts name the attached board, not the file's model
    EXPECT_EQ(prompts.Last(PromptKind::OpenFile)->text, ProgramFolder());
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"side:TX", "file:TX:8a8", "page1", "shown"}));
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla308);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_EQ(ConnectedEEID, 0); // the attached board is identified afresh
    EXPECT_EQ(BoardAttachCount, 0);
    EXPECT_TRUE(Frm().isVisible());
    EXPECT_EQ(Offers(), 0);
}

TEST_F(MainWindow, OpenFileRefusals)
{
    // EEID of another model under the 304's type: refused with the file name and the EEID.
    const QString kovra = File24("kovra.ini", "Zorla304TX", 1, "e_rom_304tx", {"0x009=04", "0x00D=05"});
    prompts.AnswerFile(kovra);
    Frm().OpenFileBtnClick();
    const PromptRecord* err = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->title, "Open Files... ");
    EXPECT_EQ(err->text, "FileName:" + kovra + "\r\nEEID 0405 Error! ");
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    EXPECT_EQ(ConnectedEEID, 0);
    EXPECT_EQ(editors.created, 0);

    // A cell value that does not fit its cell: the application's error box names the file.
    prompts.Clear();
    const QString big = File24("big.ini", "Zorla308TX", 1, "e_rom_308tx", {"0x009=08", "0x00D=08", "0x020=1FF"});
    prompts.AnswerFile(big);
    Frm().OpenFileBtnClick();
    ASSERT_EQ(prompts.Count(PromptKind::ErrorBox), 1);
    EXPECT_TRUE(prompts.Last(PromptKind::ErrorBox)->text.contains(big));
    EXPECT_EQ(editors.created, 0);

    // A file the reader does not take, or a cancelled dialog: nothing, silently.
    prompts.Clear();
    prompts.AnswerFile(WriteFile("notes.txt", "[fileComm]\r\nmType=Zorla308TX\r\n"));
    Frm().OpenFileBtnClick();
    prompts.Cancel();
    Frm().OpenFileBtnClick();
    EXPECT_EQ(prompts.Count(PromptKind::ErrorBox) + prompts.Count(PromptKind::TimedDialog) +
                  prompts.Count(PromptKind::MessageBox),
              0);
    EXPECT_EQ(editors.created, 0);
}
