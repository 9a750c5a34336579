// The editors and their dialogs at the keyboard: Tab order on both pages, the page keys, focus
// marks, the focus after device work, Enter and Escape, and one box per failed check, through the
// real forms.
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
#include "shell/controls/EasyFormReSize.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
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
    TModelEditorFrm* form() const { return static_cast<TFrameEditorAdapter*>(editor.get())->Editor(); }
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
    static QList<QWidget*> TabStops()
    {
        QList<QWidget*> stops;
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 100 && QApplication::focusWidget(); ++i) {
            stops << QApplication::focusWidget();
            PressTab();
            if (QApplication::focusWidget() == first)
                break;
        }
        return stops;
    }
    static QStringList TabWalk()
    {
        QStringList names;
        for (QWidget* w : TabStops())
            names << StopName(w);
        return names;
    }
};

struct SideCase {
    int row;
    bool tx;
    bool customTime = false; // mode 1 with the custom shutdown time: its H:M:S boxes shown
};

// Every side of every model in the catalogue, and the 304's transmitter with its custom time.
std::vector<SideCase> AllSides(bool withCustomTime = true)
{
    std::vector<SideCase> sides;
    for (const TModelFacts& m : ModelCatalog) {
        sides.push_back({m.Row, true});
        if (m.HasReceiver())
            sides.push_back({m.Row, false});
    }
    if (withCustomTime)
        sides.push_back({RowZorla304, true, true});
    return sides;
}

// The three pushbutton dialogs with their OK and Cancel buttons.
struct PushbuttonDialogs {
    TKeySetFrm1 keySet;
    TBtnSetFrm2 pair;
    TVantoKeySetFrm vanto;
    struct Dialog {
        QDialog* dialog;
        QPushButton* ok;
        QPushButton* cancel;
    };
    std::array<Dialog, 3> All()
    {
        return {{{&keySet, keySet.OkBtn, keySet.CancelBtn},
                 {&pair, pair.OkBtn, pair.CancelBtn},
                 {&vanto, vanto.OkBtn, vanto.CancelBtn}}};
    }
};

// The model and side in a failure's trace: "Zorla304 tx".
std::string SideName(int row, bool tx) { return std::string(ModelCatalog[size_t(row)].TypeKey) + (tx ? " tx" : " rx"); }

} // namespace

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

TEST_F(EditorKeyboard, EnterPressesTheFocusedButtonButNothingFromAnEdit)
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
        KeyClick(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        EXPECT_EQ(form->ID_Combo1->text(), QStringLiteral("11"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->ID_Combo1);
        EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
        // Return and the numeric pad's Enter press a focused button once each; a key held down
        // presses it once.
        form->Open1->setFocus(Qt::TabFocusReason);
        PressEnter();
        KeyClick(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(form->Open1, &repeated);
        EXPECT_EQ(prompts.Count(PromptKind::OpenFile), 2);
        EXPECT_EQ(QApplication::focusWidget(), form->Open1);
        prompts.Clear();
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

// The pages by the keyboard: Ctrl+Tab and Ctrl+PgDn forward, Ctrl+Shift+Tab and Ctrl+PgUp back,
// round the two pages, from a setting, the record grid or a button; Enter on a step button leaves
// the focus on the step button that replaces it.
TEST_F(EditorKeyboard, PageKeysSwitchThePageFromEveryControl)
{
    for (const SideCase& c : AllSides(false)) {
        SCOPED_TRACE(SideName(c.row, c.tx));
        TModelEditorFrm* form = Open(c.row, c.tx);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const std::string first = StopName(QApplication::focusWidget()).toStdString();
        struct Step {
            int key;
            Qt::KeyboardModifiers mods;
            int page;
            std::string focus;
        };
        const Step steps[] = {
            {Qt::Key_Tab, Qt::ControlModifier, 1, "advsg1"},
            {Qt::Key_PageDown, Qt::ControlModifier, 0, first}, // round; the page's control again
            {Qt::Key_PageDown, Qt::ControlModifier, 1, "advsg1"},
            {Qt::Key_Tab, Qt::NoModifier, 1, "Open1"},
            {Qt::Key_Backtab, Qt::ShiftModifier, 1, "advsg1"},
            {Qt::Key_Backtab, Qt::ShiftModifier, 1, "ReadDataBtn"},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0, "ReadDataBtn"},
            {Qt::Key_PageUp, Qt::ControlModifier, 1, "ReadDataBtn"},
            {Qt::Key_Tab, Qt::ControlModifier, 0, "ReadDataBtn"},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(QKeySequence(step.key | step.mods).toString().toStdString());
            KeyClick(step.key, QString(), step.mods);
            EXPECT_EQ(form->PageControl1->currentIndex(), step.page);
            EXPECT_EQ(form->Pre_Button1->isVisible(), step.page == 1);
            EXPECT_EQ(form->Next_Button1->isVisible(), step.page == 0);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(StopName(QApplication::focusWidget()).toStdString(), step.focus);
        }
        form->Next_Button1->setFocus(Qt::TabFocusReason);
        PressEnter();
        EXPECT_EQ(form->PageControl1->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), form->Pre_Button1);
        PressEnter();
        EXPECT_EQ(form->PageControl1->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), form->Next_Button1);
    }
    EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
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

TEST_F(EditorKeyboard, EnterInThePushbuttonDialogsPressesTheFocusedButton)
{
    PushbuttonDialogs dialogs;
    const std::function<bool()> results[] = {[&] { return dialogs.keySet._KeySet_Result; },
                                             [&] { return dialogs.pair.BtnSet_result; },
                                             [&] { return dialogs.vanto._KeySet_Result; }};
    for (size_t i = 0; i < dialogs.All().size(); ++i) {
        const PushbuttonDialogs::Dialog c = dialogs.All()[i];
        SCOPED_TRACE(c.dialog->metaObject()->className());
        for (QPushButton* button : {c.cancel, c.ok}) {
            c.dialog->show();
            Activate(c.dialog);
            for (QPushButton* b : c.dialog->findChildren<QPushButton*>())
                EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
            button->setFocus(Qt::TabFocusReason);
            KeyClick(button == c.ok ? Qt::Key_Return : Qt::Key_Enter, QStringLiteral("\r"),
                     button == c.ok ? Qt::NoModifier : Qt::KeypadModifier);
            EXPECT_FALSE(c.dialog->isVisible());
            EXPECT_EQ(results[i](), button == c.ok);
        }
    }
    // Enter in the Vanto's code edit presses nothing.
    TVantoKeySetFrm& vanto = dialogs.vanto;
    vanto._KeySet_Result = false;
    vanto.show();
    Activate(&vanto);
    vanto.KeyBtnMedt->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_TRUE(vanto.isVisible());
    EXPECT_FALSE(vanto._KeySet_Result);
}

// The letters, function lines and interlock label of the pair a "SET" button sets; none for
// another control.
QList<QWidget*> PairLabels(QDialog* dialog, const QWidget* stop)
{
    static const std::map<QString, const char*> interlock = {
        {"SetBtn12", "Btns_UD"}, {"SetBtn34", "Btns_EW"}, {"SetBtn56", "Btns_NS"}};
    const QString name = stop->objectName();
    if (!name.startsWith(QStringLiteral("SetBtn")))
        return {};
    QStringList names = {QString::fromLatin1(interlock.at(name))};
    for (QChar n : name.mid(6))
        names << QStringLiteral("Btn_Lab%1").arg(n) << QStringLiteral("Btn%1_BLab1").arg(n)
              << QStringLiteral("Btn%1_BLab2").arg(n) << QStringLiteral("Btn%1_BLab3").arg(n);
    QList<QWidget*> labels;
    for (const QString& n : names)
        if (auto* w = dialog->findChild<QWidget*>(n); w && w->isVisibleTo(dialog))
            labels << w;
    return labels;
}

// Fitted to a small screen, the dialogs keep the Tab stops of their full size, from the same first
// stop, none on the scroll box; each one is scrolled into view when it gets the focus, a "SET" with
// the letters and lines of its pair.
TEST_F(EditorKeyboard, DialogsFittedToASmallScreenTabThroughTheirControlsInView)
{
    PushbuttonDialogs full;
    full.keySet.ShowSixButtons(true);
    std::vector<QStringList> design;
    for (const PushbuttonDialogs::Dialog& d : full.All()) {
        d.dialog->show();
        Activate(d.dialog);
        design.push_back(TabWalk());
        d.dialog->hide();
    }
    struct Case {
        size_t dialog;
        QRect screen;
        bool straight = false;
    };
    // The pair dialog fits 1024 x 600; a smaller screen makes it scroll both ways.
    const Case cases[] = {{0, QRect(0, 0, 1024, 600)},
                          {0, QRect(0, 0, 1024, 600), true},
                          {1, QRect(0, 0, 600, 300)},
                          {2, QRect(0, 0, 1024, 600)}};
    for (const Case& c : cases) {
        PushbuttonDialogs dialogs;
        dialogs.keySet.ShowSixButtons(true);
        if (c.straight)
            dialogs.keySet.KeyLabelsStraightLayout();
        const PushbuttonDialogs::Dialog d = dialogs.All()[c.dialog];
        SCOPED_TRACE(std::string(d.dialog->metaObject()->className()) + (c.straight ? " straight" : ""));
        FitDialogToScreen(d.dialog, {d.ok, d.cancel}, c.screen);
        ASSERT_NE(d.dialog->findChild<QScrollArea*>("FitScrollBox"), nullptr);
        d.dialog->show();
        Activate(d.dialog);
        QWidget* first = QApplication::focusWidget();
        QStringList stops;
        for (int n = 0; n < 40 && QApplication::focusWidget(); ++n) {
            QWidget* w = QApplication::focusWidget();
            stops << StopName(w);
            EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(w), nullptr) << StopName(w).toStdString();
            for (QWidget* shown : QList<QWidget*>{w} + PairLabels(d.dialog, w))
                EXPECT_EQ(shown->visibleRegion().boundingRect(), shown->rect())
                    << StopName(w).toStdString() << ": " << shown->objectName().toStdString();
            PressTab();
            if (QApplication::focusWidget() == first)
                break;
        }
        EXPECT_EQ(stops.join(' ').toStdString(), design[c.dialog].join(' ').toStdString());
        d.dialog->hide();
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
