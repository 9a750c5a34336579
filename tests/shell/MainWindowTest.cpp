// The main window: creation, leaving, resizing and the language box.
#include "MainWindowFixture.h"

#include "common/TestCatalogue.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"
#include "device/text/Colors.h"
#include "shell/StatusBarUnit.h"

#include <QComboBox>
#include <QLabel>

// Right after creation, with no show and no "next step", the window picks the 308 transmitter, and
// ConnectedEEID holds 0xFFFF, the value read as "before the first tick" rather than as an attached
// board.
TEST_F(MainWindow, CreationSelects308TransmitterAndNoBoard)
{
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla308);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_FALSE(Frm().Rx_chkbox->Checked());
    EXPECT_EQ(ConnectedEEID, 0xFFFF);
    EXPECT_FALSE(StatusPollBusy);
    EXPECT_EQ(Frm().windowTitle(), "Zorla 300/200i Series Function Setting Editor  V4.2  (2021-10-29)");
    EXPECT_EQ(Frm().SelZ304_chk->Caption(), "Zorla 304/204");
    EXPECT_EQ(Frm().StatusCodeBar->PanelCount(), 6);
    EXPECT_TRUE(Frm().zDevInfoStatusBar->isHidden());
}

TEST_F(MainWindow, ExitQuestionAndOtherCloses)
{
    // The status monitor is created so that UsbStatusTimer exists. A cancelled exit question must
    // leave the timer running; only the confirmed exit stops it.
    CreateStatusMonitor();
    // The queued Cancel is taken by the first exit question, so the next click gets the default
    // OK.
    prompts.Answer(mrCancel);
    Frm().CancelBtnClick();
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text,
              "Exit  Zorla 300/200i Series Function Setting Editor  ?");
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(UsbStatusTimer->isActive());
    Frm().CancelBtnClick(); // OK
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(UsbStatusTimer->isActive());
    DestroyStatusMonitor();

    // A close request from a second copy: the open editor closes without its question.
    frm.reset();
    // The fresh window from Frm() and the cleared counters mean the checks below count only the
    // close request.
    terminated = 0;
    prompts.Clear();
    // The close request arrives while NextStep is inside the editor's show. The expected result is
    // the editor closed, one transfer cancel and one termination, with no exit question asked.
    editors.whileShown = [this] { Frm().CloseFromOtherCopy(); };
    NextStep(308, true, 0x0000, 0x00);
    EXPECT_TRUE(editors.Has("closed"));
    EXPECT_EQ(TransferCancel, 1);
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 0);
}

TEST_F(MainWindow, ResizingKeepsTheMinimumSize)
{
    Frm().show();
    // The 500 x 300 request is below the minimum, so the window stays at least 640 x 400. At 1200
    // x 700 the buttons stretch with it.
    Frm().resize(500, 300);
    EXPECT_GE(Frm().width(), 640);
    EXPECT_GE(Frm().height(), 400);
    Frm().resize(1200, 700);
    EXPECT_GT(Frm().OKBtn->width(), 200);
}

TEST_F(MainWindow, LanguageBoxFollowsTheCataloguesAndTheStoredChoice)
{
    DefaultLanguageAtExit restore;
    // The box's text colour follows its state: green when disabled on English, blue on German,
    // purple on French.
    const auto editColor = [this] { return Frm().LangCbx1->palette().color(QPalette::Active, QPalette::ButtonText); };
    // Pixels of the item's own colour in the drawn box.
    const auto itemColorPixels = [this](QColor color) {
        // The check counts only exact pixel matches. The disabled box draws no pixel in the item
        // colour; enabled, it draws more than 20.
        const QImage image = Frm().LangCbx1->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == color;
        return n;
    };

    // No "locale" folder: English, the box disabled on its first item, and drawn so.
    SetProgramFolder(dir.path());
    ResetLanguagePack();
    EXPECT_FALSE(Frm().LangCbx1->isEnabled());
    EXPECT_EQ(Frm().LangCbx1->count(), 1);
    EXPECT_EQ(Frm().LangCbx1->currentText(), "English");
    EXPECT_EQ(editColor(), ToQColor(clGreen));
    EXPECT_EQ(itemColorPixels(ToQColor(clGreen)), 0);
    Frm().LangCbx1->setEnabled(true);
    EXPECT_GT(itemColorPixels(ToQColor(clGreen)), 20);
    // The window is dropped so that the next one is built after the catalogues are installed.
    frm.reset();

    // German and French installed, German stored.
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Transmitter editing display", "Sender"}, {"Series Function Setting Editor ", "Editor "},
                      {"USB programmer is connected.", "Programmer da."}});
    InstallCatalogue(dir.path(), "fr_FR", {{"Series Function Setting Editor ", "Editeur "}});
    // The stored name is lower case, yet German is still chosen. Its index is 2, after English at
    // 0 and French at 1.
    WriteFile("Comset.inc", "[LangSet]\r\nLangName=de_de\r\n");
    ResetLanguagePack();
    ASSERT_TRUE(Frm().LangCbx1->isEnabled());
    EXPECT_EQ(Frm().LangCbx1->count(), 3);
    EXPECT_EQ(Frm().LangCbx1->itemText(1), "French");
    EXPECT_EQ(Frm().LangCbx1->currentIndex(), 2);
    EXPECT_EQ(editColor(), ToQColor(clBlue));
    EXPECT_EQ(Frm().Tx_chkbox->Caption(), "Sender");
    EXPECT_EQ(MsgText[125], "Programmer da.");
    EXPECT_EQ(Frm().windowTitle(), "Zorla 300/200i Editor  V4.2  (2021-10-29)");
    EXPECT_EQ(Frm().TopPnlCaption->text(), "  Zorla 300/200i Editor  V4.2  (2021-10-29)");

    // Picking French stores it, translates the window again and refills the texts.
    Frm().LangCbx1->setCurrentIndex(1);
    // The handler is called directly after the index is set. It stores the choice and translates
    // again.
    Frm().LangCbx1Change();
    EXPECT_TRUE(Frm().LangCbx1->isEnabled());
    QFile comset(dir.filePath("Comset.inc"));
    ASSERT_TRUE(comset.open(QIODevice::ReadOnly));
    EXPECT_TRUE(comset.readAll().contains("LangName=fr_FR"));
    EXPECT_EQ(Frm().LangCbx1->currentIndex(), 1);
    EXPECT_EQ(editColor(), ToQColor(clPurple));
    // The French catalogue has no entry for these two texts, so they fall back to English rather
    // than keeping the German.
    EXPECT_EQ(Frm().Tx_chkbox->Caption(), "Transmitter editing display");
    EXPECT_EQ(MsgText[125], "USB programmer is connected.");
    EXPECT_EQ(Frm().windowTitle(), "Zorla 300/200i Editeur  V4.2  (2021-10-29)");
}
