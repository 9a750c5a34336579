// Where the main window, the editors and the pushbutton dialogs open on a desktop with a window
// manager, opened as the program opens them: sampled from the X server every 20 ms from their
// mapping, a window once framed never moves or changes size by itself; its whole frame, title bar
// included, is inside the screen's available area (the work area: a task bar's room left out) and
// centred there, whether an editor kept its design size or grew to the long texts of a catalogue,
// and whatever the size of the window manager's frame. A move the user makes as soon as the frame
// is there stays.
#include "FrameWatch.h"

#include "common/EditorWindows.h"
#include "common/FrameKeeperWait.h"
#include "common/LongCatalogue.h"
#include "device/board/ModelCatalog.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/ScreenFit.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Events until the watch has finished (at most 10 s).
void WaitFor(const TFrameWatch& watch)
{
    EXPECT_TRUE(ProcessEventsUntil([&watch] { return watch.Finished(); }, 10000)) << "not shown and mapped within 10 s";
}

// Events until `window` is mapped again (at most 10 s).
void WaitMapped(QWidget& window)
{
    ProcessEventsUntil(
        [&window] {
            bool mapped = false;
            SampleX(window.winId(), &mapped);
            return mapped;
        },
        10000);
}

// A window framed once and never changed after; its last frame with a title bar and wholly inside
// the available area; where it has the room and `centred`, centred there to the pixel.
void ExpectOpenedWhereItStays(const TFrameWatch& watch, const std::string& what, bool centred)
{
    ASSERT_TRUE(watch.Shown()) << what << ": not shown";
    ASSERT_FALSE(watch.Samples().empty()) << what << ": never framed";
    EXPECT_EQ(watch.FirstChange(), "") << what << ": moved once framed";
    const TXSample& s = watch.Samples().back();
    const QRect avail = watch.Available();
    const std::string seen = what + ": frame " + Text(s.frame) + ", client " + Text(s.client) + ", available "
                             + Text(avail);
    EXPECT_GT(s.client.top(), s.frame.top()) << seen << ": no title bar";
    EXPECT_TRUE(avail.contains(s.frame)) << seen;
    if (!centred)
        return;
    if (s.frame.width() < avail.width()) {
        EXPECT_LE(std::abs((s.frame.left() - avail.left()) - (avail.right() - s.frame.right())), 1) << seen;
    }
    if (s.frame.height() < avail.height()) {
        EXPECT_LE(std::abs((s.frame.top() - avail.top()) - (avail.bottom() - s.frame.bottom())), 1) << seen;
    }
}

// At the first framed sample, the window is moved through the window manager towards the top left
// corner of the available area, as far as the frame stays inside it (up to 20 pixels each way);
// `movedTo`: where its client area is to stand then.
void MoveWhenFramed(TFrameWatch& watch, QRect& movedTo)
{
    watch.framed = [&watch, &movedTo](QWidget& window, const TXSample& s) {
        const QPoint by(-qMin(20, s.frame.left() - watch.Available().left()),
                        -qMin(20, s.frame.top() - watch.Available().top()));
        EXPECT_FALSE(by.isNull()) << "no room to move the window";
        movedTo = s.client.translated(by);
        MoveThroughWindowManager(window.winId(), movedTo.topLeft());
    };
}
void ExpectTheMoveStayed(const TFrameWatch& watch, const QRect& movedTo, const std::string& what)
{
    ASSERT_FALSE(watch.Samples().empty()) << what << ": never framed";
    EXPECT_EQ(Text(watch.Samples().back().client), Text(movedTo)) << what << ": the user's move was undone";
}

// The main window as the program starts it, the status monitor fresh, no end of the process.
class ProgramMainWindow {
public:
    ProgramMainWindow() : terminate(TSelectEditorFrm::SetTerminateHookForTests([] {})) { ResetStatusMonitorState(); }
    ~ProgramMainWindow()
    {
        window.hide();
        TSelectEditorFrm::SetTerminateHookForTests(terminate);
        ResetStatusMonitorState();
    }
    ProgramMainWindow(const ProgramMainWindow&) = delete;
    ProgramMainWindow& operator=(const ProgramMainWindow&) = delete;
    // Shown as the program shows it at its start; `watch` samples it from its mapping.
    void Show(TFrameWatch* watch = nullptr)
    {
        window.show();
        window.raise();
        window.activateWindow();
        if (watch)
            WaitFor(*watch);
        else
            WaitMapped(window);
    }

    std::function<void()> terminate;
    TSelectEditorFrm window;
};

// The simulated board of a model's side.
std::optional<sim::Board> BoardOf(const TModelFacts& m, bool tx)
{
    for (const sim::Scenario& s : sim::Scenarios())
        if (s.model == m.Row && s.tx == tx)
            return s.board;
    return std::nullopt;
}

TModelEditorFrm* ShownEditor()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TModelEditorFrm*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// Opens the editor of a model's side from the shown main window as the program does after a read
// of the board (the read offer answered OK, the main window hidden while the editor shows); the
// editor is watched from its mapping, then closed. `framed` as in TFrameWatch.
void OpenEditorAfterARead(ProgramMainWindow& main, const TModelFacts& m, bool tx, TFrameWatch& watch)
{
    const std::optional<sim::Board> board = BoardOf(m, tx);
    ASSERT_TRUE(board.has_value()) << m.TypeKey << (tx ? " transmitter" : " receiver") << ": no simulated board";
    const sim::SimInstall s = sim::installSimulator(board, {false, false, 10});
    PollProgrammer();
    PollProgrammer();
    main.window.Setlect_Zorla_chkbox(std::uint16_t(m.ModelCode));
    main.window.Setlect_RxTx_chkbox(tx);
    ASSERT_EQ(main.window.GetSelectZorlaItem(), int(m.Row)) << m.TypeKey;
    main.window.OKBtnClick(); // returns when the editor has closed
    EXPECT_TRUE(watch.Finished()) << m.TypeKey << ": no editor";
    WaitMapped(main.window); // shown again, as the user sees it before the next step
}

// Closes the editor once watched; counts it in `grown` where it is larger than its design size.
TFrameWatch EditorWatch(int* grown = nullptr)
{
    return TFrameWatch(ShownEditor, [grown](QWidget& w) {
        auto& form = static_cast<TModelEditorFrm&>(w);
        if (grown && form.size() != form.DesignSize())
            ++*grown;
        form.CloseWithoutQuestion();
    });
}

// Every editor on each of its sides opened after a read; returns how many grew.
int ExpectEveryEditorReadOpensWhereItStays(ProgramMainWindow& main, const std::string& how)
{
    int grown = 0;
    for (const TModelFacts& m : ModelCatalog) {
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            const std::string what = std::string(m.TypeKey) + (tx ? " transmitter, " : " receiver, ") + how;
            TFrameWatch watch = EditorWatch(&grown);
            OpenEditorAfterARead(main, m, tx, watch);
            ExpectOpenedWhereItStays(watch, what, true);
        }
    }
    return grown;
}

// Watches the modal dialog that opens next from its mapping, then cancels it.
TFrameWatch DialogWatch()
{
    return TFrameWatch([] { return QApplication::activeModalWidget(); },
                       [](QWidget& w) { static_cast<QDialog&>(w).reject(); });
}

class EditorFrame : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb")) << "needs an X server";
        prompts.defaultAnswer = mrOk; // the read offer
    }
};

} // namespace

TEST_F(EditorFrame, MainWindowOpensWhereItStays)
{
    ProgramMainWindow main;
    TFrameWatch watch([&main] { return &main.window; }, {});
    main.Show(&watch);
    ExpectOpenedWhereItStays(watch, "main window", true);
}

TEST_F(EditorFrame, EditorsOpenedAfterAReadOpenWhereTheyStay)
{
    ProgramMainWindow main;
    main.Show();
    ExpectEveryEditorReadOpensWhereItStays(main, "no catalogue");
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateTextLonger};
    EXPECT_GT(ExpectEveryEditorReadOpensWhereItStays(main, "every text longer"), 0) << "no editor grew";
}

// Where the window manager does not answer the frame request, the editors take the frame the main
// window had (the same under these window managers) and open where they stay all the same.
TEST_F(EditorFrame, EditorsOpenedAfterAReadWithNoAnswerFromTheWindowManagerOpenWhereTheyStay)
{
    struct NoAnswer {
        NoAnswer() { AskWindowManagerForTests(false); }
        ~NoAnswer() { AskWindowManagerForTests(true); }
    } noAnswer;
    ProgramMainWindow main;
    main.Show();
    WaitForFrameKeeper(main.window);
    ExpectEveryEditorReadOpensWhereItStays(main, "no answer from the window manager");
}

TEST_F(EditorFrame, AMoveRightAfterTheFrameIsKnownStays)
{
    ProgramMainWindow main;
    QRect movedTo;
    TFrameWatch mainWatch([&main] { return &main.window; }, {});
    MoveWhenFramed(mainWatch, movedTo);
    main.Show(&mainWatch);
    ExpectTheMoveStayed(mainWatch, movedTo, "main window");

    TFrameWatch editorWatch = EditorWatch();
    MoveWhenFramed(editorWatch, movedTo);
    OpenEditorAfterARead(main, ModelCatalog[RowZorla308], true, editorWatch);
    ExpectTheMoveStayed(editorWatch, movedTo, "Zorla308 transmitter");
}

TEST_F(EditorFrame, EditorsOpenedWithNoWindowFramedYetFitTheirRealFrameOnceShown)
{
    const auto openEvery = [](const std::string& how) {
        int grown = 0;
        ForEveryEditorOpened([&](TModelEditorFrm& form, const TModelFacts&, const std::string& editor) {
            TFrameWatch watch([&form] { return &form; }, {}, 500);
            WaitFor(watch);
            ExpectOpenedWhereItStays(watch, editor + ", " + how, true);
            if (form.size() != form.DesignSize())
                ++grown;
        });
        return grown;
    };
    openEvery("no window framed, no catalogue");
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateTextLonger};
    EXPECT_GT(openEvery("no window framed, every text longer"), 0) << "no editor grew";
}

TEST_F(EditorFrame, PushbuttonDialogsOpenWhereTheyStay)
{
    ProgramMainWindow main; // the dialogs open over an editor, which opens over it
    main.Show();
    for (int row : {RowZorla304, RowZorla308}) {
        const TModelFacts& m = ModelCatalog[row];
        TFrameWatch watch = DialogWatch();
        QString code = row == RowZorla304 ? QStringLiteral("1234") : QStringLiteral("123456");
        KeySetEditFunctionCode(m.ModelCode, code, &main.window);
        ExpectOpenedWhereItStays(watch, std::string("function code dialog of the ") + m.TypeKey, true);
    }
    {
        TFrameWatch watch = DialogWatch();
        QString code = QStringLiteral("123456");
        VantoKeySetEditFunctionCode(code, &main.window);
        ExpectOpenedWhereItStays(watch, "Vanto code dialog", true);
    }
    // The pair dialog: framed once and never moved, its whole frame inside the screen (not centred on
    // it: Qt places it over the window that opens it).
    TFrameWatch watch = DialogWatch();
    RunBtnSetFrm2(&main.window, QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("1"),
                  QStringLiteral("2"), [] {}, [] {});
    ExpectOpenedWhereItStays(watch, "pushbutton pair dialog", false);
}
