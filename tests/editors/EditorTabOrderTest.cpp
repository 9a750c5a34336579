// The editors and their dialogs at the keyboard, Tab order and focus: the Tab stops on both pages
// and their marks, radio groups entered on their checked item, the record grid shown with its
// labels, the focus after device work, and one box per failed check, through the real forms.
#include "EditorKeyboardFixture.h"

#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/common/TxMemoryMap.h"
#include "shell/controls/ScreenFit.h"
#include "sim/SimProgrammer.h"

#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <set>

TEST_F(EditorKeyboard, TabWalksTheSettingsTopToBottomLeftColumnFirstThenTheButtons)
{
    // The side button is no stop: each side shows only its own, checked.
    const QString buttons = QStringLiteral("Open1 Save1 EXIT_Button Next_Button1 SendDataBtn ReadDataBtn");
    struct Case {
        int row;
        bool tx;
        const char* settings;
    };
    const Case cases[] = {
        {RowZorla304, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode_RGp[1] "
                            "POS_Check EMS_Check BtnInterlock_Check Mode1_rechargeable_chk Mode1_Shutdown_Cbx"},
        {RowZorla304, false, "GID_Combo1 Customer_Memo ResetMemoBtn Rx_U2D2_chk Rx_M0_ShutDownTime_cbx DecodeFun_Btn"},
        {RowZorla307, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode_RGp[0] "
                            "Start_SEL1 POS_Check PSSR_check Straight_cbx BtnInterlock_Cbx SafeBtnWake_M0_Chk "
                            "SelectorSW"},
        {RowZorla307, false, "GID_Combo1 Customer_Memo ResetMemoBtn Rx_SN_cbx Rx_U2D2_cbx Rx_M0_ShutDownTime_cbx DecodeFun_Btn"},
        {RowZorla308, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode_RGp[0] "
                            "Start_SEL1 POS_Check PSSR_check Straight_cbx BtnInterlock_Cbx SafeBtnWake_M0_Chk"},
        {RowZorla308, false, "GID_Combo1 Customer_Memo ResetMemoBtn Rx_SN_cbx Rx_U2D2_cbx Rx_M0_ShutDownTime_cbx DecodeFun_Btn"},
        {RowZorla312, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode_RGp[0] "
                            "Start_SEL1 POS_Check PSSR_check Straight_cbx BtnInterlock_Cbx SafeBtnWake_M0_Chk "
                            "SelectorSW"},
        {RowZorla312, false, "GID_Combo1 Customer_Memo ResetMemoBtn Rx_M0_ShutDownTime_cbx"},
        {RowZorlaVanto, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode_RGp[0] "
                              "Start_SEL1 POS_Check PSSR_check BtnInterlock_Cbx SelectorSW"},
        {RowZorlaVanto, false, "GID_Combo1 Customer_Memo ResetMemoBtn DecodeFun_Btn Rx_SN_cbx Rx_U2D2_cbx Rx_M0_ShutDownTime_cbx"},
        {RowZorla1700, true, "ID_Combo1 Customer_Memo ResetMemoBtn Type_Combo CH_Combo dBm_cbx BtnInterlock_Cbx "
                             "btn12_2sp_chk btn34_2sp_chk btn56_2sp_chk BtnDsLedChk"},
        {RowZKovra304, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode1_Shutdown_Cbx "
                             "Mode1_rechargeable_chk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SideName(c.row, c.tx));
        Open(c.row, c.tx);
        const QStringList expected = (QString::fromLatin1(c.settings) + QLatin1Char(' ') + buttons).split(QLatin1Char(' '));
        // The window opens on its first setting; Tab walks round; Shift+Tab walks back.
        EXPECT_EQ(TabWalk().join(' ').toStdString(), expected.join(' ').toStdString());
        KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(StopName(QApplication::focusWidget()).toStdString(), expected.last().toStdString());

        // The record page from the first setting: the grid, then the same buttons with "last
        // step"; Tab and Shift+Tab leave the grid.
        PressTab();
        KeyClick(Qt::Key_Tab, QString(), Qt::ControlModifier);
        ASSERT_EQ(form()->PageControl1->currentWidget(), form()->TabSheet2);
        const QString page2 = QStringLiteral("advsg1 ") + QString(buttons).replace("Next_Button1", "Pre_Button1");
        EXPECT_EQ(TabWalk().join(' ').toStdString(), page2.toStdString());
        KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(StopName(QApplication::focusWidget()).toStdString(), "ReadDataBtn");
    }
    EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
}

TEST_F(EditorKeyboard, EveryTabStopShowsWhenItHasTheFocus)
{
    for (const SideCase& c : AllSides()) {
        SCOPED_TRACE(SideName(c.row, c.tx) + (c.customTime ? " custom time" : ""));
        TModelEditorFrm* form = Open(c.row, c.tx);
        if (c.customTime) {
            form->Mode_RGp->SetItemIndex(1);
            form->Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
            form->Check_MyShutTime_M1();
            ASSERT_TRUE(form->Hour_M1_Edt->isVisible());
        }
        // The first stop, reached by the keyboard (the window shows focus once the keyboard is used).
        PressTab();
        KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        // Round the stops of the settings page, then of the record page.
        std::map<QWidget*, QImage> focused, unfocused;
        for (int page = 0; page < 2; ++page) {
            QWidget* first = QApplication::focusWidget();
            for (int i = 0; i < 100 && QApplication::focusWidget(); ++i) {
                QWidget* w = StopOwner(QApplication::focusWidget());
                focused[w] = w->grab().toImage();
                PressTab();
                unfocused[w] = w->grab().toImage();
                if (QApplication::focusWidget() == first)
                    break;
            }
            KeyClick(Qt::Key_Tab, QString(), Qt::ControlModifier);
        }
        ASSERT_GT(focused.size(), 8u);
        EXPECT_TRUE(focused.count(form->advsg1));
        if (c.customTime) {
            EXPECT_TRUE(focused.count(form->Second_M1_Edt));
        }
        // A mark that stands out: pixels that change clearly, not a shade.
        for (const auto& [w, image] : focused) {
            const QImage& without = unfocused[w];
            int marked = 0;
            for (int y = 0; y < image.height() && y < without.height(); ++y)
                for (int x = 0; x < image.width() && x < without.width(); ++x) {
                    const QColor a = image.pixelColor(x, y), b = without.pixelColor(x, y);
                    marked += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 96;
                }
            EXPECT_GT(marked, 20) << StopName(w).toStdString();
        }
    }
}

// A radio button is a stop only where it offers a choice: beside another of its group.
TEST_F(EditorKeyboard, EveryRadioStopHasAnotherItemToChoose)
{
    for (const SideCase& c : AllSides()) {
        SCOPED_TRACE(SideName(c.row, c.tx) + (c.customTime ? " custom time" : ""));
        Open(c.row, c.tx);
        for (int page = 0; page < 2; ++page) {
            for (QWidget* w : TabStops()) {
                if (!qobject_cast<QRadioButton*>(w))
                    continue;
                int choices = 0;
                for (QRadioButton* r :
                     w->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
                    choices += r->isVisible() && r->isEnabled();
                EXPECT_GT(choices, 1) << StopName(w).toStdString();
            }
            KeyClick(Qt::Key_Tab, QString(), Qt::ControlModifier);
        }
    }
}

// Tab and Shift+Tab enter a radio group on its checked item, wherever the choice moved (by the
// arrow keys, or by code as ON on one list chooses OFF on the other).
TEST_F(EditorKeyboard, RadioGroupsTakeTheFocusOnTheirCheckedItem)
{
    TBtnSetFrm2 pair;
    pair.show();
    Activate(&pair);
    pair.Right_RGp1->SetItemIndex(2);
    pair.Left_RGp1->SetItemIndex(1);
    // Each group once round from "Cancel", on its checked item.
    auto expectStopsOnChecked = [&pair] {
        pair.CancelBtn->setFocus(Qt::TabFocusReason);
        std::set<TRadioGroup*> entered;
        for (QWidget* w : TabStops()) {
            auto* group = qobject_cast<TRadioGroup*>(w->parentWidget());
            if (!group)
                continue;
            entered.insert(group);
            EXPECT_EQ(w, group->Buttons(group->ItemIndex())) << StopName(w).toStdString();
        }
        EXPECT_EQ(entered.size(), 2u);
    };
    expectStopsOnChecked();
    // Down from the checked "Toggle controlled by E-stop" chooses ON; the other list takes OFF.
    pair.Right_RGp1->Buttons(2)->setFocus(Qt::TabFocusReason);
    KeyClick(Qt::Key_Down);
    ASSERT_EQ(pair.Right_RGp1->ItemIndex(), 3);
    ASSERT_EQ(pair.Left_RGp1->ItemIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), pair.Right_RGp1->Buttons(3));
    PressTab();
    KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), pair.Right_RGp1->Buttons(3));
    expectStopsOnChecked();
    // The lists rebuilt by the interlock box stand on their first item, and are entered there.
    pair.InterlockCbx->SetChecked(true);
    expectStopsOnChecked();
    pair.hide();

    // An editor in mode 1: the mode group is entered on "mode 1", in the place of "mode 0".
    TModelEditorFrm* form = Open(RowZorla308, true);
    const QStringList mode0 = TabWalk();
    form->Mode_RGp->SetItemIndex(1);
    form->GID_Combo1->setFocus(Qt::TabFocusReason);
    const QStringList mode1 = TabWalk();
    ASSERT_TRUE(mode0.contains("Mode_RGp[0]"));
    EXPECT_FALSE(mode1.contains("Mode_RGp[0]"));
    ASSERT_TRUE(mode1.contains("Mode_RGp[1]"));
    EXPECT_EQ(mode1[mode1.indexOf("Mode_RGp[1]") - 1], mode0[mode0.indexOf("Mode_RGp[0]") - 1]);
}

// With long texts the settings page can be wider than the editor's box, which then scrolls
// sideways; the record grid that gets the focus shows its left edge with the labels, whichever way
// the box was scrolled.
TEST_F(EditorKeyboard, TheRecordGridShowsItsLabelsWhenItGetsTheFocus)
{
    for (const SideCase& c : AllSides(false)) {
        SCOPED_TRACE(SideName(c.row, c.tx));
        TModelEditorFrm* form = Open(c.row, c.tx);
        form->resize(1024, 600 - TitleBarAllowance);
        form->TabSheet1->setMinimumWidth(1600);
        QApplication::processEvents();
        QScrollBar* sideways = form->MainBox->horizontalScrollBar();
        ASSERT_GT(sideways->maximum(), 0);
        for (bool scrolled : {false, true}) {
            SCOPED_TRACE(scrolled ? "box scrolled to the right" : "box at the left");
            sideways->setValue(scrolled ? sideways->maximum() : 0);
            KeyClick(Qt::Key_Tab, QString(), Qt::ControlModifier);
            ASSERT_EQ(QApplication::focusWidget(), form->advsg1);
            ASSERT_GT(form->advsg1->width(), form->MainBox->viewport()->width() / 2);
            EXPECT_GE(form->advsg1->mapTo(form->MainBox->viewport(), QPoint(0, 0)).x(), 0);
            KeyClick(Qt::Key_Tab, QString(), Qt::ControlModifier);
        }
    }
}

// After a read and a write the focus is back on the button pressed, every model and side.
TEST_F(EditorKeyboard, ReadAndWriteGiveTheFocusBackToTheirButton)
{
    for (const TModelFacts& m : ModelCatalog) {
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            SCOPED_TRACE(SideName(m.Row, tx));
            const sim::Board board = tx              ? sim::Board::tx24(m.TxEEIDs[0], 0x0428)
                                     : m.RxRom == 93 ? sim::Board::rx93()
                                                     : sim::Board::rx312();
            auto s = sim::installSimulator(board);
            TModelEditorFrm* form = Open(m.Row, tx);
            // The progress window took the activation; the editor gets it back when it goes.
            form->ReadDataBtn->setFocus(Qt::TabFocusReason);
            KeyClick(Qt::Key_Space, QStringLiteral(" "));
            Activate(form);
            EXPECT_GT(s->requestNames().size(), 0u);
            EXPECT_EQ(QApplication::focusWidget(), form->ReadDataBtn) << prompts.Texts().join("\n").toStdString();
            s->clearLogs();
            form->SendDataBtn->setFocus(Qt::TabFocusReason);
            PressEnter(); // every question answers OK
            Activate(form);
            const std::vector<QString> sent = s->requestNames();
            const auto writes = std::count(sent.begin(), sent.end(), QStringLiteral("W24"))
                                + std::count(sent.begin(), sent.end(), QStringLiteral("W93"));
            EXPECT_GT(writes, 0) << prompts.Texts().join("\n").toStdString();
            EXPECT_EQ(QApplication::focusWidget(), form->SendDataBtn);
            prompts.Clear();
        }
    }
}

// ---- One check, one box

TEST_F(EditorKeyboard, LeavingTheGroupIdOfABoardThatFailsTheParityRuleGivesOneBox)
{
    sim::Board board = sim::Board::tx24(0x0808, 0x0428);
    board.bytes[TxMap::ID] = 0x34; // three "1" bits with the even group ID 0x12
    auto s = sim::installSimulator(board);
    TModelEditorFrm* form = Open(RowZorla308, true);
    ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    prompts.Clear();
    Activate(form);
    // Each box takes the keyboard from the editor while it is open, as a modal box does.
    prompts.onPrompt = [form](const PromptRecord&) {
        QDialog box;
        box.show();
        Activate(&box);
        box.hide();
        Activate(form);
    };
    form->GID_Combo1->setFocus(Qt::TabFocusReason);
    PressTab(); // to the ID edit
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(prompts.Count(PromptKind::MessageBox), 1) << prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, MsgText[21]);
    EXPECT_EQ(QApplication::focusWidget(), form->ID_Combo1);
    // Leaving the ID edit checks again, once.
    PressTab();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(prompts.Count(PromptKind::MessageBox), 2);
    EXPECT_EQ(QApplication::focusWidget(), form->ID_Combo1);
}

TEST(SimulatedBoards, TransmittersPassTheirEditorsParityRule)
{
    // The Zorla1700 has no group ID and no parity rule.
    for (const char* scenario : {"308tx", "312tx", "304tx", "307tx", "vantotx", "kovratx"}) {
        const std::optional<sim::Board> b = sim::ScenarioBoard(QString::fromLatin1(scenario));
        ASSERT_TRUE(b.has_value()) << scenario;
        const QString gid = QStringLiteral("%1").arg(b->bytes[TxMap::GID], 2, 16, QLatin1Char('0'));
        const QString id = QStringLiteral("%1").arg(b->bytes[TxMap::ID], 8, 2, QLatin1Char('0'));
        EXPECT_EQ(IsOddHexText(gid), IsOddBinText(id)) << scenario << " " << gid.toStdString() << " " << id.toStdString();
    }
}
