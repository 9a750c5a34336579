// The main window with the real Zorla308 editor against the simulated programmer.
#include "ShellFixture.h"
#include "common/OnceShown.h"
#include "common/ParamFileFolder.h"

#include "device/board/CommFunitBoard.h"
#include "device/windows/GaugeUnit1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "shell/StatusBarUnit.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace sim;

namespace {

class MainEndToEnd : public ShellTest, protected ParamFileFolder {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetEditorMakerForTests({}); // the program's own editors
    }
    // Runs `inside` once the editor is showing, then closes it without its question.
    void WhileEditorShows(std::function<void(TZorla308Frm&)> inside)
    {
        OnceShown(&Frm(), &Zorla308Frm, [inside](TZorla308Frm& editor) {
            EXPECT_FALSE(SelectEditorFrm->isVisible());
            inside(editor);
            if (Zorla308Frm && Zorla308Frm->isVisible())
                Zorla308Frm->done(QDialog::Rejected);
        });
    }
};

} // namespace

TEST_F(MainEndToEnd, AttachedTransmitterIsFollowedAndItsReadOfferCanBeDeclined)
{
    auto s = installSimulator(Board::tx24(0x0808, 0x0424), {false, false, 10});
    Frm().Setlect_Zorla_chkbox(312);
    Frm().Setlect_RxTx_chkbox(false);
    Frm().show();
    PollProgrammer();
    PollProgrammer();
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla308);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());

    prompts.Answer(mrCancel);
    bool shown = false;
    QTimer::singleShot(0, [&] { shown = Zorla308Frm && Zorla308Frm->isVisible(); });
    Frm().OKBtnClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, "Read back data from Zorla 308/208Transmitter? ");
    EXPECT_FALSE(shown);
    EXPECT_EQ(Zorla308Frm, nullptr); // freed
    EXPECT_TRUE(Frm().isVisible());
}

TEST_F(MainEndToEnd, BoardOfAnotherModelGivesTheEEPROMIdError)
{
    auto s = installSimulator(Board::tx24(0x0707, 0x0424), {false, false, 10});
    Frm().show();
    PollProgrammer();
    PollProgrammer();
    Frm().Setlect_Zorla_chkbox(308); // chosen by hand after the board was followed
    Frm().OKBtnClick();
    const PromptRecord* err = prompts.Last(PromptKind::TimedDialog);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->text, "EEPROM ID check unmatch~");
    EXPECT_EQ(err->ticks, 999);
    EXPECT_EQ(Zorla308Frm, nullptr);
}

TEST_F(MainEndToEnd, OpenFileShowsTheFilesImageThenTheBoardIsIdentifiedAgain)
{
    auto s = installSimulator(Board::tx24(0x1212, 0x0424), {false, false, 10});
    Frm().show();
    PollProgrammer();
    PollProgrammer();
    ASSERT_EQ(ConnectedEEID, 0x1212);

    // A 308 transmitter file: group ID 0x5A, EN13849 kind.
    TEeprom24lc04 image{};
    image[9] = 0x08;
    image[13] = 0xA8;
    image[136] = 0x5A;
    image[137] = 0x01;
    image[138] = 4;
    image[139] = 0;
    image[140] = 1;
    Write("en13849 308.ini", ParamFileText(308, true, image, QDate(2021, 10, 29)));
    prompts.AnswerFile(Path("en13849 308.ini"));

    QString boardTextWhileOpen;
    WhileEditorShows([&](TZorla308Frm& editor) {
        // The status bar describes the 312 on the programmer, not the file's 308.
        PollProgrammer();
        boardTextWhileOpen = editor.StatusBar1->PanelText(1);
        EXPECT_EQ(ConnectedEEID, 0x1212);
        EXPECT_EQ(Zorla308TxRom[136], 0x5A);
        EXPECT_EQ(Zorla308TxRom[13], 0xA8);
        EXPECT_EQ(editor.GID_Combo1->text(), "5A");
        EXPECT_TRUE(editor.IsTxFlag());
        EXPECT_EQ(editor.PageControl1->currentWidget(), editor.TabSheet1);
    });
    Frm().OpenFileBtnClick();
    EXPECT_EQ(boardTextWhileOpen, DeviceTypeName(0x1212, 0x01) + " (version: 04.24)");
    EXPECT_EQ(Zorla308Frm, nullptr);
    EXPECT_TRUE(Frm().isVisible());
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla308);

    PollProgrammer();
    EXPECT_EQ(ConnectedEEID, 0x1212);
    EXPECT_EQ(Frm().MsgStatusPanel->PanelText(0), boardTextWhileOpen);
}

TEST_F(MainEndToEnd, ReadChangeAndWriteABoardFromTheMainWindow)
{
    auto s = installSimulator(Board::tx24(0x0808, 0x0424), {false, false, 10});
    s->board().bytes[140] = 3; // channel 3
    Frm().show();
    PollProgrammer();
    PollProgrammer();
    ASSERT_EQ(Frm().GetSelectZorlaItem(), RowZorla308);

    bool written = false;
    WhileEditorShows([&](TZorla308Frm& editor) {
        EXPECT_EQ(editor.CH_Combo->currentText(), "03"); // the board's image, read before showing
        EXPECT_EQ(Zorla308TxRom[140], 3);
        PollProgrammer(); // the monitor writes the editor's bar while it shows
        EXPECT_EQ(editor.StatusBar1->PanelText(0), MsgText[125]);
        editor.CH_Combo->setCurrentIndex(4);
        prompts.Answer(mrOk); // the board's ID is the editor's: confirm
        written = editor.SendDataBtnClick();
    });
    Frm().OKBtnClick(); // read offer answered OK by default
    EXPECT_EQ(prompts.log.front().text, "Read back data from Zorla 308/208Transmitter? ");
    EXPECT_TRUE(written) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(s->board().bytes[140], 5);
    EXPECT_EQ(Zorla308Frm, nullptr);
    EXPECT_TRUE(Frm().isVisible());
    EXPECT_FALSE(StatusPollBusy);
}

TEST_F(MainEndToEnd, AFailedReadShowsNoEditorWhateverProgressWasLeft)
{
    auto s = installSimulator(Board::tx24(0x0808, 0x0424), {false, false, 10});
    Frm().show();
    PollProgrammer();
    PollProgrammer();
    bool shown = false;
    auto* watch = new QTimer(&Frm());
    QObject::connect(watch, &QTimer::timeout, [&] {
        if (Zorla308Frm && Zorla308Frm->isVisible()) {
            shown = true;
            Zorla308Frm->done(QDialog::Rejected);
        }
    });
    watch->start(0);

    // The board goes silent in the middle of the chip.
    s->addFault(Fault::noReply("R24").at(300).always());
    Frm().OKBtnClick();
    EXPECT_FALSE(shown);
    EXPECT_LT(GaugePercent, 100);

    // A read refused before its cell loop, with 100 left from an earlier transfer: still nothing.
    s->clearFaults();
    PollProgrammer();
    PollProgrammer();
    GaugePercent = 100;
    ASSERT_EQ(ConnectedEEID, 0x0808);
    s->removeBoard(); // taken off after the last tick: the read's board check refuses
    Frm().OKBtnClick();
    EXPECT_FALSE(shown) << prompts.Texts().join("\n").toStdString();
    watch->stop();
}

TEST_F(MainEndToEnd, CloseRequestFromASecondCopyClosesTheEditorWithoutItsQuestion)
{
    auto s = installSimulator(std::nullopt, {false, false, 10});
    Frm().show();
    PollProgrammer();
    WhileEditorShows([&](TZorla308Frm&) {
        Frm().CloseFromOtherCopy();
        EXPECT_FALSE(Zorla308Frm->isVisible());
    });
    Frm().OKBtnClick(); // nothing attached: the editor opens with defaults
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 0); // no exit question of the editor
    EXPECT_EQ(TransferCancel, 1);
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(Zorla308Frm, nullptr);
}
