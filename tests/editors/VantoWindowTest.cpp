// The Vanto editor window: mode and start-method rules, the selector, the side switch, the
// pushbutton-code dialog, and reading and writing boards against the simulated programmer.
#include "VantoFixture.h"
#include "tests/editors/MainWindowScope.h"
#include "tests/editors/ModelEditorRows.h"

#include "common/LongCatalogue.h"
#include "common/NextModal.h"
#include "common/TestCatalogue.h"
#include "common/WidgetTexts.h"

#include "device/text/CommFunit.h"
#include "device/text/Format.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/controls/ScreenFit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>

TEST_F(VantoFixture, ModeAndStartMethod)
{
    form->Mode_RGp->SetItemIndex(1);
    EXPECT_FALSE(form->POS_Check->isChecked());
    EXPECT_TRUE(form->PSSR_check->isHidden());
    EXPECT_FALSE(form->EMS_Check->isHidden());
    EXPECT_FALSE(form->Pnl_M1->isHidden());
    EXPECT_EQ(form->Mode1_Shutdown_Cbx->currentIndex(), 2);
    form->Mode_RGp->SetItemIndex(0);
    EXPECT_TRUE(form->POS_Check->isChecked());
    EXPECT_TRUE(form->Start_SEL1->isChecked());
    EXPECT_TRUE(form->EMS_Check->isHidden());
    EXPECT_FALSE(form->PSSR_check->isHidden());
    form->PSSR_check->setChecked(true);
    form->Start_SEL2->SetChecked(true);
    EXPECT_TRUE(form->PSSR_check->isHidden());
    EXPECT_FALSE(form->PSSR_check->isChecked());
    form->Start_SEL1->SetChecked(true);
    EXPECT_FALSE(form->PSSR_check->isHidden());
}

TEST_F(VantoFixture, SelectorPresetsAndReset)
{
    EXPECT_TRUE(form->SW_Step[0]->isHidden());
    form->SelectorSW->setCurrentIndex(2);
    form->SelectorSWClick();
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << form->SW_Step[size_t(i)]->currentText();
    EXPECT_EQ(shown, QStringList({"I", "II", "I+II"}));
    EXPECT_FALSE(form->SW_Step[2]->isHidden());
    form->SelectorSW->setCurrentIndex(1);
    form->SelectorSWClick();
    EXPECT_TRUE(form->SW_Step[2]->isHidden());
    form->SW_Step[0]->setCurrentIndex(1);
    form->SW_Step[1]->setCurrentIndex(-1);
    EXPECT_TRUE(form->SelectionIncomplete());
    form->SelectorResetBtnClick();
    EXPECT_EQ(form->SW_Step[0]->currentText(), QStringLiteral("I"));
    EXPECT_EQ(form->SW_Step[1]->currentText(), QStringLiteral("II"));
    EXPECT_EQ(form->SW_Step[2]->currentIndex(), -1);
    EXPECT_FALSE(form->SelectionIncomplete());
}

TEST_F(VantoFixture, SideSwitchAndMemoReset)
{
    form->TxRx_is_Change(false);
    EXPECT_FALSE(form->Rx_Gpx01->isHidden());
    EXPECT_TRUE(form->Selector_Gpx->isHidden());
    EXPECT_TRUE(form->TxOptions->isHidden());
    EXPECT_FALSE(form->DecodeFun_Btn->isHidden());
    EXPECT_FALSE(form->DecodeFun_Edit1->isEnabled());
    EXPECT_TRUE(form->Rx_StartLV_cbx->isHidden());
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[110]);
    form->TxRx_is_Change(true);
    EXPECT_TRUE(form->Rx_Gpx01->isHidden());
    EXPECT_FALSE(form->Selector_Gpx->isHidden());
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("000000"));
    // No group-ID "42" rule in the Vanto.
    form->GID_Combo1->setText("42");
    form->Customer_Memo->setText("x");
    form->ResetMemoBtnClick();
    EXPECT_EQ(form->Customer_Memo->text(), QString());
}

// Code in -> the lines beside each pushbutton -> the pair dialog's choices -> code out.
TEST_F(VantoFixture, PushbuttonCodeDialog)
{
    struct Case {
        QString code;
        QStringList lines1;      // first line of U, D, E, W, N, S
        QString interlockU;      // line 2 of U
        int pair;                // 1: U+D, 3: E+W, 5: N+S
        bool interlock;          // the pair dialog's preset
        int right, left;         // preset positions
        std::function<void(TBtnSetFrm2*)> choose;
        QString result;
    };
    const QString N = KeyFuncText[0], T = KeyFuncText[2];
    const std::vector<Case> cases = {
        {"000000", {N, N, N, N, N, N}, "", 1, false, 0, 0, [](TBtnSetFrm2*) {}, "000000"},
        {"150000", {N, T, N, N, N, N}, KeyFuncText[1], 1, true, 0, 1, [](TBtnSetFrm2*) {}, "150000"},
        {"440000", {KeyFuncText[4], KeyFuncText[5], N, N, N, N}, "", 1, false, 3, 3, [](TBtnSetFrm2*) {}, "440000"},
        // ON for U only: U's preset ON pulls D along, D's preset "Normal" puts U back; OK gives both "0".
        {"400000", {KeyFuncText[4], N, N, N, N, N}, "", 1, false, 0, 0, [](TBtnSetFrm2*) {}, "000000"},
        {"000000", {N, N, N, N, N, N}, "", 3, false, 0, 0,
         [](TBtnSetFrm2* d) {
             d->Right_RGp1->SetItemIndex(3);
             d->Left_RGp1->SetItemIndex(3);
         },
         "004400"},
        {"000080", {N, N, N, N, "error ", N}, "", 5, false, 0, 0, [](TBtnSetFrm2*) {}, "000000"},
        // Codes that are not decimal open too: such digits show "error ", the pair's OK repairs them.
        {"0A0000", {N, "error ", N, N, N, N}, "", 1, false, 0, 0, [](TBtnSetFrm2*) {}, "000000"},
        {"FFFFFF", {"error ", "error ", "error ", "error ", "error ", "error "}, "", 3, false, 0, 0,
         [](TBtnSetFrm2*) {}, "FF00FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " pair " + std::to_string(c.pair));
        QString code = c.code;
        QStringList lines;
        QString interlockU;
        // interlock starts as the opposite of the expected preset, and right and left start at -1,
        // so a pair dialog that never opens fails the checks instead of matching by chance.
        bool interlock = !c.interlock;
        int right = -1, left = -1;
        QString rightLabel;
        // The hook catches the key-set dialog that VantoKeySetEditFunctionCode opens modally. The
        // six lines are read before anything is clicked, so they show only what was decoded from
        // the input code.
        OnNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TVantoKeySetFrm*>(w);
            ASSERT_NE(d, nullptr);
            // Line(n, 1) for n from 1 to 6 is the first line of U, D, E, W, N and S in that order,
            // which is the order of lines1.
            for (int n = 1; n <= 6; ++n)
                lines << d->Line(n, 1)->text();
            interlockU = d->Line(1, 2)->text();
            // The clicks are deferred by a zero-time single shot, so they run from the event loop
            // while the key-set dialog is open rather than inside the hook that sees it appear.
            QTimer::singleShot(0, [&, d] {
                // The pair dialog is hooked before its button is clicked, because the SetBtn click
                // opens it modally and returns only after OK has closed it; the key-set OK then
                // follows.
                OnNextModal([&](QWidget* p) {
                    auto* pd = qobject_cast<TBtnSetFrm2*>(p);
                    ASSERT_NE(pd, nullptr);
                    interlock = pd->InterlockCbx->Checked();
                    right = pd->Right_RGp1->ItemIndex();
                    left = pd->Left_RGp1->ItemIndex();
                    rightLabel = pd->Right_RGp1_Lab->text();
                    c.choose(pd);
                    pd->OkBtn->click();
                });
                (c.pair == 1 ? d->SetBtn12 : c.pair == 3 ? d->SetBtn34 : d->SetBtn56)->click();
                d->OkBtn->click();
            });
        });
        // The function returns true only when the key-set dialog ends with OK, and it writes the
        // resulting code back into code through the reference.
        ASSERT_TRUE(VantoKeySetEditFunctionCode(code, form.get()));
        EXPECT_EQ(lines, c.lines1);
        EXPECT_EQ(interlockU, c.interlockU);
        EXPECT_EQ(interlock, c.interlock);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(left, c.left);
        // Whatever the code or pair, the right-hand radio group's label begins with
        // KeyFuncText[12].
        EXPECT_TRUE(rightLabel.startsWith(KeyFuncText[12]));
        EXPECT_EQ(code, c.result);
        // The global VantoKeySetFrm is back to null once the call returns, so no dialog lingers
        // between cases.
        EXPECT_EQ(VantoKeySetFrm, nullptr);
    }
    // Cancel keeps the code; five characters show their length and open nothing.
    QString code = "123456";
    // No pair dialog is opened here. Cancel makes the call return false and leaves the caller's
    // code as it was.
    OnNextModal([](QWidget* w) { qobject_cast<TVantoKeySetFrm*>(w)->CancelBtn->click(); });
    EXPECT_FALSE(VantoKeySetEditFunctionCode(code));
    EXPECT_EQ(code, QStringLiteral("123456"));
    code = "12345";
    EXPECT_FALSE(VantoKeySetEditFunctionCode(code));
    // Prompts are recorded as kind|title|text, so the five-character code leaves a MessageBox with
    // an empty title and the text "5".
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("MessageBox||5"));
}

TEST_F(VantoFixture, PushbuttonCodeDialogCentredOnTheScreen)
{
    // The editor sits at the top-left corner and is smaller than the dialog, so a dialog centred
    // on the editor would land far from the screen centre that is expected.
    form->setGeometry(0, 0, 300, 200);
    form->show();
    QString code = "000000";
    QPoint centre;
    // The hook records the centre of the dialog's client area, then cancels through the global
    // VantoKeySetFrm, which points at the open dialog.
    OnNextModal([&centre](QWidget* w) {
        centre = w->geometry().center();
        VantoKeySetFrm->CancelBtn->click();
    });
    EXPECT_FALSE(VantoKeySetEditFunctionCode(code, form.get()));
    // The window's frame is centred, by the frame of the editor it opens over (the platform's).
    const QMargins frame = WindowFrame(form.get());
    const QPoint want = form->screen()->availableGeometry().center()
                        + QPoint((frame.left() - frame.right()) / 2, (frame.top() - frame.bottom()) / 2);
    // One pixel of tolerance absorbs rounding in the halving.
    EXPECT_LE((centre - want).manhattanLength(), 1) << centre.x() << "," << centre.y();
}

TEST_F(VantoFixture, CodeDialogFitsASmallScreenWithOkAndCancelInView)
{
    TVantoKeySetFrm dialog;
    // The dialog's natural height of 698 is asserted first, so the 600-pixel screen below really
    // forces it to be fitted.
    ASSERT_EQ(dialog.height(), 698);
    // The buttons listed are the ones that must stay in view, and the rectangle passed in acts as
    // the available screen.
    FitDialogToScreen(&dialog, {dialog.OkBtn, dialog.CancelBtn}, QRect(0, 0, 1024, 600));
    dialog.show();
    QApplication::processEvents();
    EXPECT_LE(dialog.height(), 600 - TitleBarAllowance);
    // OK, Cancel and KeyBtnMedt must each lie inside the dialog and be unclipped: a visible region
    // equal to the whole widget means none of them is scrolled out of view.
    for (QWidget* w : {static_cast<QWidget*>(dialog.OkBtn), static_cast<QWidget*>(dialog.CancelBtn),
                       static_cast<QWidget*>(dialog.KeyBtnMedt)}) {
        const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dialog.rect().contains(r)) << w->objectName().toStdString();
        EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << w->objectName().toStdString();
    }
    // Everything else goes into a scroll area named FitScrollBox.
    ASSERT_NE(dialog.findChild<QScrollArea*>("FitScrollBox"), nullptr);
    // The lines beside the pushbuttons are still written in the scrolled part.
    dialog.BtnImgSet(6, 4);
    ASSERT_NE(dialog.Line(6, 1), nullptr);
    EXPECT_EQ(dialog.Line(6, 1)->text(), KeyFuncText[5]);
}

// With a long catalogue the letters, function lines, interlock labels and buttons show whole or cut
// short after a whole character with an ellipsis.
TEST_F(VantoFixture, CodeDialogCutsLongCaptionsShort)
{
    // The long catalogue stays installed until the end of the test.
    LongCatalogueScope german;
    // This code gives U an interlock line, just as "150000" does, so the interlock label has text
    // to cut.
    QString code = "156743";
    QStringList problems;
    bool interlockCut = false;
    OnNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TVantoKeySetFrm*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->Line(1, 2)->text(), KeyFuncText[1]);
        problems = CutCaptionProblems(d);
        auto* interlock = qobject_cast<TElidingLabel*>(d->Line(1, 2));
        // The interlock label must be a TElidingLabel whose shown text ends in U+2026. This proves
        // the long text is actually cut, not merely allowed to fit.
        interlockCut = interlock && interlock->ShownText().endsWith(QChar(0x2026));
        d->CancelBtn->click();
    });
    EXPECT_FALSE(VantoKeySetEditFunctionCode(code, form.get()));
    EXPECT_EQ(problems, QStringList());
    EXPECT_TRUE(interlockCut);
}

TEST_F(VantoFixture, CustomTimePanelAndSelectorStepsLabelled)
{
    form->show();
    // The custom time panel is built here, and processEvents lets the layout settle before any
    // geometry is read.
    form->DrawMyShutTimeFrame(true);
    QApplication::processEvents();
    // Each spin edit with its unit after it, on the panel's own colour.
    const std::pair<QSpinBox*, const char*> parts[] = {
        {form->Hour_Edt, "Hours"}, {form->Minute_Edt, "Minutes"}, {form->Second_Edt, "Seconds"}};
    for (const auto& [box, unit] : parts) {
        // Each label's name comes from its spin box: the text before the first underscore plus
        // "_Lab", so Hour_Edt gives Hour_Lab.
        auto* label = form->ShutTimePnl->findChild<QLabel*>(box->objectName().section('_', 0, 0) + "_Lab");
        ASSERT_NE(label, nullptr) << unit;
        EXPECT_EQ(label->text(), unit);
        EXPECT_GT(label->x(), box->x());
    }
    // Exactly three labels means the panel holds no other captions beside the unit labels.
    EXPECT_EQ(form->ShutTimePnl->findChildren<QLabel*>().size(), 3);
    EXPECT_TRUE(form->ShutTimePnl->autoFillBackground());
    EXPECT_EQ(form->ShutTimePnl->palette().color(QPalette::Window), ToQColor(0x99FFFF));

    // "Selector total step" stands beside its box, left of it on the same line.
    auto* steps = form->findChild<QLabel*>("SW_total_lab");
    ASSERT_NE(steps, nullptr);
    // The label's right edge must lie strictly left of the box, and the two vertical centres may
    // differ by less than 6 pixels.
    EXPECT_LT(steps->geometry().right(), form->SelectorSW->x());
    EXPECT_LT(std::abs(steps->geometry().center().y() - form->SelectorSW->geometry().center().y()), 6);
}

// This registers the editor with the shared adapter suite under ZorlaVantoRow, using the receiver
// file of group 42 and GID_Combo1 set to "42".
const SuiteCase<AdapterCase> ZorlaVantoMainWindowAdapter{
    AdapterCase{&ZorlaVantoRow, false, ReceiverFileOfGroup42, {{"GID_Combo1", "42"}}, {}, {}}};

// End to end: a transmitter read and written back; the receiver likewise.
TEST_F(VantoFixture, ReadAndWriteBoards)
{
    // The second argument is the board's firmware, which the custom-time refusal below reports as
    // 04.23.
    sim::Board board = sim::Board::tx24(0x0706, 0x0423);
    board.bytes[132] = 0x05;  // mode 1, POS
    board.bytes[136] = 0x03;
    board.bytes[137] = 0x03;
    // Byte 140 holds the channel: 3 is read as "03", and channel index 6 is written back below as
    // 7.
    board.bytes[140] = 3;
    // A marker at address 300 shows the image holds the board's byte even after the retries below.
    board.bytes[300] = 0x5A;
    auto s = sim::installSimulator(board);
    // Five missing replies at 300 are retried through; in RefusedAndStoppedReads, six stop the
    // read.
    s->addFault(sim::Fault::noReply("R24").at(300).times(5));
    form->show();
    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(ZorlaVantoTxRom[300], 0x5A);
    EXPECT_EQ(form->Mode_RGp->ItemIndex(), 1);
    EXPECT_EQ(form->CH_Combo->currentText(), QStringLiteral("03"));
    EXPECT_EQ(LastGID, 0x03);
    EXPECT_EQ(TxFirmwareVersion, 0); // the Vanto reads no firmware
    EXPECT_TRUE(prompts.Texts().last().startsWith("TimedDialog|Vanto110 TX Reading |"));
    EXPECT_EQ(prompts.log.back().ticks, 3); // 4 while the editor is still hidden

    // The custom time needs firmware 04.24: refused under "Vanto" before anything is written.
    form->Mode1_Shutdown_Cbx->setCurrentIndex(8);
    form->Check_MyShutTime_M1();
    // Clearing the prompts makes index 0 the first prompt raised by the write, whose title must be
    // "Vanto".
    prompts.Clear();
    EXPECT_FALSE(form->SendDataBtnClick());
    EXPECT_TRUE(prompts.Texts().join("|").contains("04.23 < 04.24")) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(prompts.Texts()[0].section('|', 1, 1), QStringLiteral("Vanto"));

    // Index 4 is accepted, so the second write goes through once the confirmation is answered with
    // OK.
    form->Mode1_Shutdown_Cbx->setCurrentIndex(4);
    form->Check_MyShutTime_M1();
    form->CH_Combo->setCurrentIndex(6);
    form->BtnInterlock_Cbx->setCurrentIndex(2);
    // The board is snapshotted before the write so that untouched addresses can be compared
    // afterwards.
    const auto before = s->board().bytes;
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(s->board().bytes[140], 7);
    EXPECT_EQ(s->board().bytes[132], 0x25); // mode 1, POS as read, all PBs
    EXPECT_EQ(s->board().bytes[142], 8);
    // Only the listed addresses may differ after the write; every other address of the 512 must
    // match the snapshot.
    for (int a = 0; a < 512; ++a) {
        const bool listed = a == 9 || a == 10 || a == 11 || a == 13 || a == 38 || a == 39 || (a >= 128 && a <= 145)
                         || (a >= 192 && a <= 207);
        if (!listed) {
            EXPECT_EQ(s->board().bytes[size_t(a)], before[size_t(a)]) << a;
        }
    }
}

// Every transmitter check that stops a write, with the Vanto's titles; the two serial texts are
// translated. Nothing is written.
TEST_F(VantoFixture, TransmitterWriteRefusals)
{
    // The temporary folder holds a de_DE catalogue for the two serial texts. The program folder
    // and language pack are pointed at it, so the refusals come out translated.
    QTemporaryDir dir;
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Get SerialNumber data fail~ ", "Seriennummer nicht lesbar"},
                      {"SerialNumber is null ~~ ", "Seriennummer leer"}});
    SetProgramFolder(dir.path());
    ResetLanguagePack();
    LanguagePack().Change_UseLanguage("de_DE");
    LanguagePack().FLangID = 1031;

    struct Case {
        const char* name;
        sim::Board board;
        std::function<void(sim::SimProgrammer&)> faults;
        QString last;
    };
    // A case using none adds no faults and relies on the board's contents alone to be refused.
    const auto none = [](sim::SimProgrammer&) {};
    const std::vector<Case> cases = {
        {"another model", sim::Board::tx24(0x0808), none, "TimedDialog|Vanto|" + MsgText[91] + "VANTO!"},
        {"an EN13849 Vanto", sim::Board::tx24(0x07A6), none, "TimedDialog|Vanto|EEPROM ID Diffence!"},
        {"another band", sim::Board::tx24(0x0706, 0x0424, 8), none,
         "TimedDialog||BAND Diffence!! (Source: 418 MHz => Target:433 MHz)"},
        {"serial unreadable", sim::Board::tx24(0x0706),
         [](sim::SimProgrammer& s) {
             // Each of addresses 0 to 3 fails 50 times, so the serial cannot be read however often
             // it is retried.
             for (int a = 0; a < 4; ++a)
                 s.addFault(sim::Fault::noReply("R24").at(a).times(50));
         },
         "TimedDialog||Seriennummer nicht lesbar"},
        {"null serial", sim::Board::tx24(0x0706, 0x0424, 4, 0), none, "TimedDialog||Seriennummer leer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh simulator, so faults and snapshots do not carry over between
        // cases.
        auto s = sim::installSimulator(c.board);
        c.faults(*s);
        const auto before = s->board().bytes;
        prompts.Clear();
        EXPECT_FALSE(form->SendDataBtnClick());
        ASSERT_FALSE(prompts.Texts().isEmpty());
        EXPECT_EQ(prompts.Texts().last().toStdString(), c.last.toStdString());
        // Every refusal keeps its dialog up for 999 ticks, the same as the receiver refusals.
        EXPECT_EQ(prompts.log.back().ticks, 999);
        // A board identical to the snapshot proves that nothing was written.
        EXPECT_EQ(s->board().bytes, before);
    }
    // The language and program folder are restored so later tests see the default catalogue.
    ResetLanguagePack();
    SetProgramFolder(QString());
}

TEST_F(VantoFixture, RefusedAndStoppedReads)
{
    // An EN13849 board: read, refused by the unpack; image, form and bookkeeping unchanged.
    {
        auto s = sim::installSimulator(sim::Board::tx24(0x07A6, 0x0424));
        const TEeprom24lc04 before = ZorlaVantoTxRom;
        // The unpack throws ErrorMessage. Even so, the image still equals the snapshot, LastGID
        // stays 0, no timed dialog is raised and StatusPollBusy is cleared.
        EXPECT_THROW(form->ReadDataBtnClick(), ErrorMessage);
        EXPECT_EQ(ZorlaVantoTxRom, before);
        EXPECT_EQ(LastGID, 0);
        EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);
        EXPECT_FALSE(StatusPollBusy);
    }
    // A Zorla307 board is refused by name; six failures in a row stop the read at 012C.
    {
        auto s = sim::installSimulator(sim::Board::tx24(0x0707, 0x0424));
        EXPECT_FALSE(form->ReadDataBtnClick());
        EXPECT_EQ(prompts.Texts().last(),
                  "TimedDialog|Vanto Reading for TX board |" + MsgText[100] + " VANTO " + MsgText[127] + "!!");
    }
    {
        auto s = sim::installSimulator(sim::Board::tx24(0x0706, 0x0424));
        // 300 is 0x012C, the address the message spells as "ox012C"; six failures, one more than
        // ReadAndWriteBoards survives, stop the read.
        s->addFault(sim::Fault::noReply("R24").at(300).times(6));
        EXPECT_FALSE(form->ReadDataBtnClick());
        EXPECT_EQ(prompts.Texts().last(),
                  "TimedDialog|Vanto Reading for TX board |" + MsgText[139] + "\r\nRead for ox012C error...");
    }
}

TEST_F(VantoFixture, ReceiverReadAndWrite)
{
    form->TxRx_is_Change(false);
    // Refusals: another device type, another chip.
    for (const auto& [board, text] :
         std::vector<std::pair<sim::Board, QString>>{{sim::Board::blank93(0x1234), MsgText[100] + " VANTO " + MsgText[126] + "!!"},
                                                     {sim::Board::rx312(), MsgText[52] + "ZorlaVanto " + MsgText[126]}}) {
        auto s0 = sim::installSimulator(board);
        EXPECT_FALSE(form->ReadDataBtnClick());
        EXPECT_EQ(prompts.Texts().last(), "TimedDialog|Vanto Reading for RX board |" + text);
        EXPECT_EQ(prompts.log.back().ticks, 999);
    }
    // The group ID given to rx93 is shown as the two hex digits "21" in GID_Combo1.
    auto s = sim::installSimulator(sim::Board::rx93(0x21));
    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("21"));
    EXPECT_EQ(prompts.Texts().last().section('|', 0, 1), QStringLiteral("TimedDialog|Vanto110 RX Reading "));
    EXPECT_EQ(prompts.log.back().ticks, 8);
    form->Rx_SN_cbx->setChecked(true);
    // The six digits are packed into words: "123456" becomes 0x1234 in word 7 and 0x5600 in word
    // 8, whose low byte stays 0. Checking Rx_SN_cbx sets bit 8 of word 9.
    form->DecodeFun_Edit1->setText("123456");
    prompts.Clear();
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    // One confirmation is answered OK, then a completion dialog follows; no other prompt appears.
    EXPECT_EQ(prompts.Texts(), QStringList({"MessageDlg||" + MsgText[92] + "VANTO " + MsgText[126],
                                            "TimedDialog|Vanto RX Writing|" + MsgText[16]}));
    EXPECT_EQ(prompts.log.back().ticks, 10);
    EXPECT_EQ(s->board().words[7], 0x1234);
    EXPECT_EQ(s->board().words[8], 0x5600);
    EXPECT_EQ(s->board().words[9] >> 8 & 1, 1);

    // A serial of zeros asks first; status 3 is refused.
    form->SN_MEdit1->setText("00000000");
    prompts.Clear();
    // Cancelling the zero-serial question stops the write.
    prompts.Answer(mrCancel);
    EXPECT_FALSE(form->SendDataBtnClick());
    ASSERT_GE(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].contains("RX  SerialNumber is null !!"));
    // A receiver of another device type asks before it is written.
    {
        // s2 lives only in this block, so the rx312 simulator installed after it is the one in
        // force for the last write.
        auto s2 = sim::installSimulator(sim::Board::blank93(0x1234));
        form->SN_MEdit1->setText("21100044");
        prompts.Clear();
        prompts.Answer(mrCancel);
        EXPECT_FALSE(form->SendDataBtnClick());
        EXPECT_EQ(prompts.Texts(),
                  QStringList({"MessageDlg||" + MsgText[91] + "VANTO " + MsgText[126] + ", " + MsgText[92] + "?"}));
    }
    // The rx312 chip is refused outright: no answer is queued, and the text names the Vanto.
    auto s3 = sim::installSimulator(sim::Board::rx312());
    form->SN_MEdit1->setText("21100044");
    prompts.Clear();
    EXPECT_FALSE(form->SendDataBtnClick());
    EXPECT_TRUE(prompts.Texts().join("\n").contains(MsgText[52] + "Vanto " + MsgText[126]));
}

// An erased receiver's code "FFFFFF" is repaired through the dialog: the pair set by OK goes to
// the board, the pairs not set keep their characters.
TEST_F(VantoFixture, ErasedReceiverCodeRepairedThroughTheDialog)
{
    sim::Board board = sim::Board::rx93(0x12);
    // With the packing shown in ReceiverReadAndWrite, 0xFFFF and 0xFF00 read back as "FFFFFF".
    board.words[7] = 0xFFFF;
    board.words[8] = 0xFF00;
    auto s = sim::installSimulator(board);
    form->TxRx_is_Change(false);
    ASSERT_TRUE(form->ReadDataBtnClick());
    ASSERT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("FFFFFF"));
    OnNextModal([](QWidget* w) {
        auto* d = qobject_cast<TVantoKeySetFrm*>(w);
        ASSERT_NE(d, nullptr);
        QTimer::singleShot(0, [d] {
            // OK in the U+D pair dialog with its presets rewrites only the first two characters to
            // "00".
            OnNextModal([](QWidget* p) { qobject_cast<TBtnSetFrm2*>(p)->OkBtn->click(); });
            d->SetBtn12->click();
            d->OkBtn->click();
        });
    });
    form->DecodeFun_BtnClick();
    EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("00FFFF"));
    prompts.Answer(mrOk);
    ASSERT_TRUE(form->SendDataBtnClick()) << AllPrompts().toStdString();
    // "00FFFF" is packed back as 0x00FF and 0xFF00, so word 8 keeps the erased pairs' characters.
    EXPECT_EQ(s->board().words[7], 0x00FF);
    EXPECT_EQ(s->board().words[8], 0xFF00);
}

// Its mode-1 list is the one without pushbutton wake-up whatever the wake bit.
const SuiteCase<RechargeableCase> ZorlaVantoRechargeableList{ZorlaVantoRow,
                                                             NotApplicable{"no mode-1 list with pushbutton wake-up"}};

// This registers the editor with the shared main-window edit suite under ZorlaVantoRow, with its
// optional value left empty.
const SuiteCase<MainWindowEditCase> ZorlaVantoEditorFromTheMainWindow{
    MainWindowEditCase{&ZorlaVantoRow, std::nullopt, {}, {}}};
