#include "ShellFixture.h"

#include "common/KeyInput.h"
#include "common/MouseInput.h"
#include "common/TestCatalogue.h"
#include "device/text/CommFunit.h"
#include "device/text/Errors.h"
#include "device/windows/GaugeUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/StatusBarUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class MainWindow : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseFakeEditors({RowZorla304, RowZorla307, RowZorla308, RowZorla312, RowZorlaVanto});
    }
    // "next step" with model Tag and side chosen.
    void NextStep(int tag, bool isTx, std::uint16_t eeid, std::uint8_t status = 0xFF)
    {
        Frm().Setlect_Zorla_chkbox(tag);
        Frm().Setlect_RxTx_chkbox(isTx);
        ConnectedEEID = eeid;
        LastBoardStatus = status;
        Frm().show();
        Frm().OKBtnClick();
    }
    int Offers() const
    {
        int n = 0;
        for (const PromptRecord& r : prompts.log)
            n += r.kind == PromptKind::MessageDlg && r.text.startsWith("Read back data from ");
        return n;
    }
    QString WriteFile(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
        return path;
    }
    // A 24LC04 parameter file: mType, txrx, and the cells given (others missing, read as 0).
    QString File24(const QString& name, const QString& mType, int txrx, const QString& section,
                   const QStringList& cells)
    {
        QString t = "[fileComm]\r\nWDate= 2021-10-29\r\nmType=" + mType + "\r\nmCode=00\r\ntxrx=" +
                    QString::number(txrx) + "\r\nrom=24\r\n\r\n\r\n[" + section + "]\r\n";
        for (const QString& c : cells)
            t += c + "\r\n";
        return WriteFile(name, t);
    }
    QTemporaryDir dir;
};

} // namespace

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

TEST_F(MainWindow, ModelAndSideBoxes)
{
    Frm().Setlect_Zorla_chkbox(405); // Kovra 304: transmitter only
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZKovra304);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_TRUE(Frm().Rx_chkbox->isHidden());
    Frm().Setlect_Zorla_chkbox(307);
    EXPECT_FALSE(Frm().Rx_chkbox->isHidden());
    EXPECT_EQ(Frm().SelZ307_chk->FontColor(), clRed);
    EXPECT_EQ(Frm().SelZ308_chk->FontColor(), clNavy);
    Frm().Setlect_Zorla_chkbox(999);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowNone);

    struct Case { int number; int row; bool tx; };
    for (const Case& c : {Case{3, RowZorla308, true}, Case{6, RowZorla312, false}, Case{12, RowZorlaVanto, false},
                          Case{13, RowZKovra304, true}, Case{14, RowZorla1700, true}}) {
        Frm().SetSelectZorlaItem(std::uint8_t(c.number));
        EXPECT_EQ(Frm().GetSelectZorlaItem(), c.row) << c.number;
        EXPECT_EQ(Frm().Tx_chkbox->Checked(), c.tx) << c.number;
    }
    Frm().SetSelectZorlaItem(15); // no such number
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla1700);

    // A change made by code is no user click: the model stays as code set it.
    Frm().SelZ304_chk->SetChecked(true);
    EXPECT_TRUE(Frm().SelZ1700_chk->Checked());
}

namespace {
// A user's left click: the window system gives the box the focus on the press.
void UserClick(QWidget* w)
{
    w->setFocus(Qt::MouseFocusReason);
    LeftClick(w, QPointF(10, w->height() / 2));
}
} // namespace

TEST_F(MainWindow, UserClicksPickModelAndSide)
{
    Frm().show();
    Frm().activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(Frm().isActiveWindow());
    UserClick(Frm().SelZ304_chk);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    EXPECT_FALSE(Frm().SelZ308_chk->Checked());
    for (int i = 0; i < 4; ++i) { // the checked box stays checked, click after click
        UserClick(Frm().SelZ304_chk);
        EXPECT_TRUE(Frm().SelZ304_chk->Checked()) << "click " << i;
    }
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    UserClick(Frm().Rx_chkbox);
    EXPECT_TRUE(Frm().Rx_chkbox->Checked());
    EXPECT_FALSE(Frm().Tx_chkbox->Checked());
    EXPECT_EQ(Frm().Rx_chkbox->FontColor(), clMaroon);
    for (int i = 0; i < 4; ++i) {
        UserClick(Frm().Rx_chkbox);
        EXPECT_TRUE(Frm().Rx_chkbox->Checked()) << "click " << i;
    }
    UserClick(Frm().SelZ1700_chk); // transmitter only
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla1700);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_TRUE(Frm().Rx_chkbox->isHidden());
    Frm().SelAxx_Panel->setEnabled(false); // "next step" running: no choice by hand
    UserClick(Frm().SelZ307_chk);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla1700);
}

TEST_F(MainWindow, ClicksOnAWindowNotYetActiveStillPickOneModelAndSide)
{
    Frm().show();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(Frm().isActiveWindow());
    // The press gives no focus: the window is not active.
    const auto click = [](QWidget* w) {
        LeftClick(w, QPointF(10, w->height() / 2));
        ASSERT_FALSE(w->hasFocus());
    };
    click(Frm().SelZ308_chk); // the checked box stays checked
    EXPECT_TRUE(Frm().SelZ308_chk->Checked());
    click(Frm().SelZ304_chk);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
    EXPECT_FALSE(Frm().SelZ308_chk->Checked());
    EXPECT_EQ(Frm().SelZ304_chk->FontColor(), clRed);
    click(Frm().Rx_chkbox);
    click(Frm().Rx_chkbox);
    EXPECT_TRUE(Frm().Rx_chkbox->Checked());
    EXPECT_FALSE(Frm().Tx_chkbox->Checked());
}

TEST_F(MainWindow, AutoSelection)
{
    struct Case { int startTag; bool startTx; std::uint16_t eeid; std::uint8_t status; int row; bool tx; bool done; };
    const Case cases[] = {
        {304, false, 0x0808, 0x01, RowZorla308, true, true},    // 308 transmitter
        {304, false, 0x0808, 0x13, RowZorla304, false, false},  // transmitter EEID, other status: wait
        {308, true, 0xAAAA, 0x03, RowZorla312, false, true},    // 312 receiver
        {312, true, 0xAAAA, 0x13, RowZorla308, false, true},    // 93LC46 receiver while 312 checked
        {706, true, 0xAAAA, 0x13, RowZorlaVanto, false, true},  // ... while Vanto checked: Vanto stays
        {405, true, 0xAAAA, 0x13, RowZorla304, false, true},    // ... while Kovra 304 checked
        {308, true, 0xAAAA, 0x11, RowZorla308, true, false},    // any other receiver status: nothing
        {307, false, 0xFFFF, 0x01, RowZorla307, true, true},    // blank transmitter: side only
        {312, true, 0x0000, 0x13, RowZorla308, false, true},    // blank receiver chip while 312 checked
        {1700, true, 0xFFFE, 0x13, RowZorla308, true, true},    // hidden receiver box: side stays
        {308, true, 0x0000, 0x03, RowZorla312, false, true},
    };
    Frm().show();
    for (const Case& c : cases) {
        Frm().Setlect_Zorla_chkbox(c.startTag);
        Frm().Setlect_RxTx_chkbox(c.startTx);
        AutoSelectDone = false;
        Frm().AutoSelectZorlaItem(c.eeid, c.status);
        EXPECT_EQ(Frm().GetSelectZorlaItem(), c.row) << std::hex << c.eeid << " " << int(c.status);
        EXPECT_EQ(Frm().Tx_chkbox->Checked(), c.tx) << std::hex << c.eeid << " " << int(c.status);
        EXPECT_EQ(AutoSelectDone, c.done) << std::hex << c.eeid << " " << int(c.status);
        EXPECT_FALSE(Frm().AutoSelectBusy());
    }
    // Done once: nothing more until cleared.
    Frm().Setlect_Zorla_chkbox(304);
    Frm().AutoSelectZorlaItem(0x0808, 0x01);
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
}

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

TEST_F(MainWindow, ExitQuestionAndOtherCloses)
{
    CreateStatusMonitor();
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
    terminated = 0;
    prompts.Clear();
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
    Frm().resize(500, 300);
    EXPECT_GE(Frm().width(), 640);
    EXPECT_GE(Frm().height(), 400);
    Frm().resize(1200, 700);
    EXPECT_GT(Frm().OKBtn->width(), 200);
}

TEST_F(MainWindow, LanguageBoxFollowsTheCataloguesAndTheStoredChoice)
{
    DefaultLanguageAtExit restore;
    const auto editColor = [this] { return Frm().LangCbx1->palette().color(QPalette::Active, QPalette::ButtonText); };
    // Pixels of the item's own colour in the drawn box.
    const auto itemColorPixels = [this](QColor color) {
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
    frm.reset();

    // German and French installed, German stored.
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Transmitter editing display", "Sender"}, {"Series Function Setting Editor ", "Editor "},
                      {"USB programmer is connected.", "Programmer da."}});
    InstallCatalogue(dir.path(), "fr_FR", {{"Series Function Setting Editor ", "Editeur "}});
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
    Frm().LangCbx1Change();
    EXPECT_TRUE(Frm().LangCbx1->isEnabled());
    QFile comset(dir.filePath("Comset.inc"));
    ASSERT_TRUE(comset.open(QIODevice::ReadOnly));
    EXPECT_TRUE(comset.readAll().contains("LangName=fr_FR"));
    EXPECT_EQ(Frm().LangCbx1->currentIndex(), 1);
    EXPECT_EQ(editColor(), ToQColor(clPurple));
    EXPECT_EQ(Frm().Tx_chkbox->Caption(), "Transmitter editing display");
    EXPECT_EQ(MsgText[125], "USB programmer is connected.");
    EXPECT_EQ(Frm().windowTitle(), "Zorla 300/200i Editeur  V4.2  (2021-10-29)");
}

TEST_F(MainWindow, EveryTabStopShowsWhenItHasTheFocus)
{
    Frm().show();
    Frm().activateWindow();
    QApplication::setActiveWindow(&Frm());
    QApplication::processEvents();
    // The first stop, reached by the keyboard (the window shows focus once the keyboard is used).
    KeyClick(Qt::Key_Tab);
    KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QStringList stops;
    for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
        QWidget* w = QApplication::focusWidget();
        stops << w->objectName();
        const QImage focused = w->grab().toImage();
        KeyClick(Qt::Key_Tab);
        EXPECT_NE(focused, w->grab().toImage()) << w->objectName().toStdString();
        if (QApplication::focusWidget() == first)
            break;
    }
    // The exit button, the seven model boxes, the two side boxes and the two buttons at the bottom
    // (the language box is disabled without catalogues).
    EXPECT_EQ(stops.size(), 12) << stops.join(' ').toStdString();
}

// Whatever "next step" or "Open File" led to (the read offer refused, a read that failed, an editor
// shown and closed, the file dialog cancelled), the keyboard focus is back on the button pressed.
TEST_F(MainWindow, FocusGoesBackToThePressedButton)
{
    const QString file = File24("board 308.INI", "zorla308tx ", 1, "e_rom_308tx", {"0x009=08", "0x00D=A8"});
    struct Case {
        const char* what;
        TElidingButton* TSelectEditorFrm::*button;
        int key;
        std::uint16_t eeid;
        std::function<void()> script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"offer refused", &TSelectEditorFrm::OKBtn, Qt::Key_Return, 0x0808, [this] { prompts.Answer(mrCancel); },
         {"side:TX"}},
        {"read failed", &TSelectEditorFrm::OKBtn, Qt::Key_Space, 0x0808, [this] { editors.readResult = false; },
         {"side:TX", "read"}},
        {"read, editor closed", &TSelectEditorFrm::OKBtn, Qt::Key_Enter, 0x0808, {},
         {"side:TX", "read", "page1", "shown"}},
        {"no board, editor closed", &TSelectEditorFrm::OKBtn, Qt::Key_Return, 0x0000, {}, {"side:TX", "page1", "shown"}},
        {"file dialog cancelled", &TSelectEditorFrm::OpenFileBtn, Qt::Key_Return, 0x0000, {}, {}},
        {"file's editor closed", &TSelectEditorFrm::OpenFileBtn, Qt::Key_Space, 0x0000,
         [this, file] { prompts.AnswerFile(file); }, {"side:TX", "file:TX:8a8", "page1", "shown"}},
    };
    Frm().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frm().Setlect_Zorla_chkbox(308);
        Frm().Setlect_RxTx_chkbox(true);
        ConnectedEEID = c.eeid;
        LastBoardStatus = 0x01;
        editors.calls.clear();
        editors.readResult = true;
        if (c.script)
            c.script();
        Frm().activateWindow();
        QApplication::setActiveWindow(&Frm());
        QWidget* pressed = Frm().*c.button;
        pressed->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        KeyClick(c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                 c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(editors.calls, c.calls);
        EXPECT_TRUE(Frm().isVisible());
        // Active again (as the window manager makes the window shown again).
        QApplication::setActiveWindow(&Frm());
        EXPECT_EQ(QApplication::focusWidget(), pressed);
    }
}
