// The editors at the keyboard: Tab order, focus marks, Enter and Escape, and one box per failed
// check, through the real forms.
#include "common/KeyInput.h"
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The name a Tab stop is known by: a spin box's edit by its spin box, a radio group's button as
// "group[i]", the page tabs by the page control.
QWidget* StopOwner(QWidget* w)
{
    if (QWidget* p = w->parentWidget(); p && p->focusProxy() == w)
        return p;
    return w;
}

QString StopName(QWidget* w)
{
    w = StopOwner(w);
    if (auto* g = qobject_cast<TCustomRadioGroup*>(w->parentWidget()))
        for (int i = 0; i < g->ButtonCount(); ++i)
            if (g->Buttons(i) == w)
                return g->objectName() + QStringLiteral("[%1]").arg(i);
    return w->objectName();
}

class EditorKeyboard : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<IModelEditor> editor;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
    }
    void TearDown() override
    {
        editor.reset();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }

    // A new editor of the model row on one side, shown and active, its first page current.
    TModelEditorFrm* Open(int row, bool tx)
    {
        editor = MakeFrameEditor(row);
        auto* form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        editor->TxRx_is_Change(tx);
        form->show();
        Activate(form);
        return form;
    }
    static void Activate(QWidget* window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    // The Tab stops from the control that has the focus, once round.
    static QStringList TabWalk()
    {
        QStringList names;
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 100 && QApplication::focusWidget(); ++i) {
            names << StopName(QApplication::focusWidget());
            PressTab();
            if (QApplication::focusWidget() == first)
                break;
        }
        return names;
    }
};

struct SideCase {
    int row;
    bool tx;
    bool customTime = false; // mode 1 with the custom shutdown time: its H:M:S boxes shown
};

// Every side of every model in the catalogue, and the 304's transmitter with its custom time.
std::vector<SideCase> AllSides()
{
    std::vector<SideCase> sides;
    for (const TModelFacts& m : ModelCatalog) {
        sides.push_back({m.Row, true});
        if (m.HasReceiver())
            sides.push_back({m.Row, false});
    }
    sides.push_back({RowZorla304, true, true});
    return sides;
}

// The model and side in a failure's trace: "Zorla304 tx".
std::string SideName(int row, bool tx) { return std::string(ModelCatalog[size_t(row)].TypeKey) + (tx ? " tx" : " rx"); }

} // namespace

TEST_F(EditorKeyboard, TabWalksTheSettingsTopToBottomLeftColumnFirstThenTheButtons)
{
    const QString buttonsTx = QStringLiteral("Open1 Save1 TransmitterMenu1 EXIT_Button Next_Button1 SendDataBtn ReadDataBtn");
    const QString buttonsRx = QStringLiteral("Open1 Save1 ReceiverMenu1 EXIT_Button Next_Button1 SendDataBtn ReadDataBtn");
    struct Case {
        int row;
        bool tx;
        const char* settings;
    };
    const Case cases[] = {
        {RowZorla304, true, "GID_Combo1 ID_Combo1 Customer_Memo ResetMemoBtn CH_Combo dBm_cbx Mode_RGp[0] "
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
        QString buttons = c.tx ? buttonsTx : buttonsRx;
        if (c.row == RowZorla1700) // no side button
            buttons.remove(QStringLiteral("TransmitterMenu1 "));
        const QStringList expected = (QString::fromLatin1(c.settings) + QLatin1Char(' ') + buttons).split(QLatin1Char(' '));
        // The window opens on its first setting; Tab walks round; Shift+Tab walks back.
        EXPECT_EQ(TabWalk().join(' ').toStdString(), expected.join(' ').toStdString());
        KeyClick(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(StopName(QApplication::focusWidget()).toStdString(), expected.last().toStdString());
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
        std::map<QWidget*, QImage> focused, unfocused;
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 100 && QApplication::focusWidget(); ++i) {
            QWidget* w = StopOwner(QApplication::focusWidget());
            focused[w] = w->grab().toImage();
            PressTab();
            unfocused[w] = w->grab().toImage();
            if (QApplication::focusWidget() == first)
                break;
        }
        ASSERT_GT(focused.size(), 8u);
        if (c.customTime) {
            EXPECT_TRUE(focused.count(form->Second_M1_Edt));
        }
        for (const auto& [w, image] : focused)
            EXPECT_NE(image, unfocused[w]) << StopName(w).toStdString();
    }
}

TEST_F(EditorKeyboard, EnterConfirmsTheEditOnlyAndNoButtonIsTheDefault)
{
    for (const TModelFacts& m : ModelCatalog) {
        SCOPED_TRACE(m.TypeKey);
        TModelEditorFrm* form = Open(m.Row, true);
        for (QPushButton* b : form->findChildren<QPushButton*>())
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
        // An ID typed and confirmed: the key filter ran, no button was pressed.
        form->ID_Combo1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents(); // leaving the group ID checked it
        form->ID_Combo1->clear();
        TypeText(QStringLiteral("1x1")); // two "1" bits: the parity rule passes on leaving
        PressEnter();
        EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("11"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->ID_Combo1);
        // Enter on a focused button does not press it either.
        form->Open1->setFocus(Qt::TabFocusReason);
        PressEnter();
        EXPECT_EQ(prompts.Count(PromptKind::OpenFile), 0);
        EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
    }
    // The group ID's key-down handler runs for Enter: "FE" becomes "00".
    TModelEditorFrm* form = Open(RowZorla308, true);
    form->GID_Combo1->setFocus(Qt::TabFocusReason);
    {
        const QSignalBlocker b(form->GID_Combo1);
        form->GID_Combo1->setText(QStringLiteral("FE"));
    }
    PressEnter();
    EXPECT_EQ(form->GID_Combo1->text(), QStringLiteral("00"));
    EXPECT_EQ(prompts.Count(PromptKind::OpenFile), 0);
}

TEST_F(EditorKeyboard, EscapeAsksBeforeClosing)
{
    TModelEditorFrm* form = Open(RowZorla304, true);
    form->GID_Combo1->setFocus(Qt::TabFocusReason);
    prompts.Answer(mrCancel);
    KeyClick(Qt::Key_Escape);
    ASSERT_EQ(prompts.Count(PromptKind::MessageDlg), 1);
    EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text, form->CloseQuestionText());
    EXPECT_TRUE(form->isVisible());
    KeyClick(Qt::Key_Escape); // OK
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 2);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EditorKeyboard, EnterInThePushbuttonDialogsPressesNothing)
{
    TKeySetFrm1 keySet;
    TBtnSetFrm2 pair;
    TVantoKeySetFrm vanto;
    for (QDialog* d : {static_cast<QDialog*>(&keySet), static_cast<QDialog*>(&pair), static_cast<QDialog*>(&vanto)}) {
        SCOPED_TRACE(d->metaObject()->className());
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
            b->setFocus(Qt::TabFocusReason);
            PressEnter();
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        d->hide();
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
