// Where the main window, the editors and the pushbutton dialogs open on a desktop with a window
// manager, opened as the program opens them and watched from outside the program (an X connection
// of the watch's own, in a thread of its own): a window's frame never moves or changes size after
// the window manager first mapped it; the frame the user sees (the window manager's report,
// without invisible borders), title bar included, is inside the screen's available area (the work
// area: a task bar's room left out) and centred there, whether an editor kept its design size or
// grew to the long texts of a catalogue, and whatever the size of the window manager's frame. A
// move made through the window manager the moment a window is mapped stays.
#include "FrameWatch.h"

#include "common/EditorWindows.h"
#include "common/EventWait.h"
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
#include <QWindow>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Events until the watch has finished (it ends by itself within about 10 s).
void WaitFor(const TFrameWatch& watch)
{
    EXPECT_TRUE(ProcessEventsUntil([&watch] { return watch.Finished(); }, 15000)) << "the watch did not end";
}

// Events until `window` is exposed again (at most 10 s).
void WaitExposed(QWidget& window)
{
    ProcessEventsUntil([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 10000);
}

// A window whose frame was mapped once and never changed after; as seen at the end, a frame with a
// title bar wholly inside the work area; where it has the room and `centred`, centred there to the
// pixel.
void ExpectOpenedWhereItStays(const TFrameWatch& watch, const std::string& what, bool centred)
{
    ASSERT_TRUE(watch.Found()) << what << ": not shown within 10 s";
    ASSERT_TRUE(watch.Life().has_value()) << what << ": no frame of it mapped within 10 s";
    EXPECT_EQ(watch.FirstChange(), "") << what << ": moved once mapped";
    ASSERT_TRUE(watch.Last().has_value()) << what << ": gone before the watch ended";
    const QRect frame = watch.Last()->Frame();
    const QRect avail = watch.Recorder().WorkArea();
    const std::string seen = what + ": frame " + Text(frame) + ", client " + Text(watch.Last()->client)
                             + ", work area " + Text(avail);
    EXPECT_GT(watch.Last()->extents.top(), 0) << seen << ": no title bar";
    EXPECT_TRUE(avail.contains(frame)) << seen;
    if (!centred)
        return;
    if (frame.width() < avail.width()) {
        EXPECT_LE(std::abs((frame.left() - avail.left()) - (avail.right() - frame.right())), 1) << seen;
    }
    if (frame.height() < avail.height()) {
        EXPECT_LE(std::abs((frame.top() - avail.top()) - (avail.bottom() - frame.bottom())), 1) << seen;
    }
}

// The move asked for the moment the window was mapped (TXRecorder::MoveEachAtMapping) stayed.
void ExpectTheMoveStayed(const TFrameWatch& watch, const std::string& what)
{
    ASSERT_TRUE(watch.Life().has_value()) << what << ": no frame of it mapped within 10 s";
    ASSERT_TRUE(watch.Life()->movedTo.has_value())
        << what << ": not moved: " << watch.Life()->notMoved << "; " << watch.Changes();
    ASSERT_TRUE(watch.Last().has_value()) << what << ": gone before the watch ended";
    const QPoint to = *watch.Life()->movedTo;
    EXPECT_EQ(Text(watch.Last()->client), Text(QRect(to, watch.Last()->client.size())))
        << what << ": the user's move was undone; " << watch.Changes();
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
            WaitExposed(window);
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
// editor is watched from its mapping, then closed.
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
    WaitFor(watch);
    WaitExposed(main.window); // shown again, as the user sees it before the next step
}

// Closes the editor once watched; counts it in `grown` where it is larger than its design size.
TFrameWatch EditorWatch(int* grown = nullptr, TXRecorder* recorder = nullptr)
{
    return TFrameWatch(
        ShownEditor,
        [grown](QWidget& w) {
            auto& form = static_cast<TModelEditorFrm&>(w);
            if (grown && form.size() != form.DesignSize())
                ++*grown;
            form.CloseWithoutQuestion();
        },
        1500, recorder);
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
TFrameWatch DialogWatch(TXRecorder* recorder = nullptr)
{
    return TFrameWatch([] { return QApplication::activeModalWidget(); },
                       [](QWidget& w) { static_cast<QDialog&>(w).reject(); }, 1500, recorder);
}

// Opens the Zorla308 function code dialog over `parent` as the program does, watched by `recorder`.
void OpenCodeDialog(QWidget* parent, TXRecorder& recorder, const std::string& what)
{
    TFrameWatch watch = DialogWatch(&recorder);
    QString code = QStringLiteral("123456");
    KeySetEditFunctionCode(ModelCatalog[RowZorla308].ModelCode, code, parent);
    ASSERT_TRUE(watch.Last().has_value()) << what << ": not shown";
    EXPECT_TRUE(recorder.WorkArea().contains(watch.Last()->Frame()))
        << what << ": frame " << Text(watch.Last()->Frame()) << ", work area " << Text(recorder.WorkArea());
}

// The window manager's check window as the root names it (_NET_SUPPORTING_WM_CHECK), replaced for
// the scope by a window of the test's own: one that names itself as a running window manager's
// does, one that names no one, or one already gone; then put back.
class WindowManagerCheckScope {
public:
    enum TCheck { NamesItself, NamesNoOne, Gone };
    explicit WindowManagerCheckScope(TCheck check) : mC(xcb_connect(nullptr, nullptr))
    {
        mRoot = xcb_setup_roots_iterator(xcb_get_setup(mC)).data->root;
        const char* name = "_NET_SUPPORTING_WM_CHECK";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(mC, xcb_intern_atom(mC, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
        mAtom = atom->atom;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> was(
            xcb_get_property_reply(mC, xcb_get_property(mC, 0, mRoot, mAtom, XCB_ATOM_WINDOW, 0, 1), nullptr),
            &std::free);
        mWas = was && xcb_get_property_value_length(was.get()) == 4
                   ? *static_cast<const xcb_window_t*>(xcb_get_property_value(was.get()))
                   : xcb_window_t(XCB_WINDOW_NONE);
        mCheck = xcb_generate_id(mC);
        xcb_create_window(mC, 0, mCheck, mRoot, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                          nullptr);
        if (check == NamesItself)
            Name(mCheck, mCheck);
        Name(mRoot, mCheck);
        if (check == Gone)
            xcb_destroy_window(mC, mCheck);
        Sync();
    }
    ~WindowManagerCheckScope()
    {
        Name(mRoot, mWas);
        xcb_destroy_window(mC, mCheck);
        Sync();
        xcb_disconnect(mC);
    }
    WindowManagerCheckScope(const WindowManagerCheckScope&) = delete;
    WindowManagerCheckScope& operator=(const WindowManagerCheckScope&) = delete;

private:
    xcb_connection_t* mC;
    xcb_window_t mRoot, mCheck, mWas;
    xcb_atom_t mAtom;

    void Name(xcb_window_t on, xcb_window_t named)
    {
        xcb_change_property(mC, XCB_PROP_MODE_REPLACE, on, mAtom, XCB_ATOM_WINDOW, 32, 1, &named);
    }
    void Sync() { std::free(xcb_get_input_focus_reply(mC, xcb_get_input_focus(mC), nullptr)); }
};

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
    struct NoAnswer { // where every window is placed by the fallback frame, it stays so
        NoAnswer() { SetFrameGuessForTests(std::max(was, TFrameGuess::Remembered)); }
        ~NoAnswer() { SetFrameGuessForTests(was); }
        const TFrameGuess was = SetFrameGuessForTests(TFrameGuess::Ask);
    } noAnswer;
    ProgramMainWindow main;
    main.Show();
    WaitForFrameKeeper(main.window);
    ExpectEveryEditorReadOpensWhereItStays(main, "no answer from the window manager");
}

TEST_F(EditorFrame, AMoveRightAfterTheFrameIsKnownStays)
{
    ProgramMainWindow main;
    TFrameWatch mainWatch([&main] { return &main.window; }, {});
    mainWatch.Recorder().MoveEachAtMapping();
    main.Show(&mainWatch);
    ExpectTheMoveStayed(mainWatch, "main window");

    TFrameWatch editorWatch = EditorWatch();
    editorWatch.Recorder().MoveEachAtMapping();
    OpenEditorAfterARead(main, ModelCatalog[RowZorla308], true, editorWatch);
    ExpectTheMoveStayed(editorWatch, "Zorla308 transmitter");
}

TEST_F(EditorFrame, EditorsOpenedWithNoWindowFramedYetFitTheirRealFrameOnceShown)
{
    TXRecorder recorder; // from before the first editor shows
    const auto openEvery = [&recorder](const std::string& how) {
        int grown = 0;
        ForEveryEditorOpened([&](TModelEditorFrm& form, const TModelFacts&, const std::string& editor) {
            TFrameWatch watch([&form] { return &form; }, {}, 500, &recorder);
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

// A window manager that lists the frame request but never answers it (fluxbox) is asked once, by
// the first window the program opens, which is fitted at its mapping; the later windows open
// without waiting, by the frame the first got, where they stay, whole inside the work area. One
// that takes over is asked again.
TEST_F(EditorFrame, AWindowManagerThatNeverAnswersIsAskedOnce)
{
    TXRecorder recorder;
    ProgramMainWindow main;
    TFrameWatch mainWatch([&main] { return &main.window; }, {}, 1500, &recorder);
    main.Show(&mainWatch);
    ASSERT_TRUE(mainWatch.Last().has_value()) << "main window: not shown";
    EXPECT_TRUE(recorder.WorkArea().contains(mainWatch.Last()->Frame()))
        << "main window: frame " << Text(mainWatch.Last()->Frame()) << ", work area " << Text(recorder.WorkArea());
    ASSERT_EQ(recorder.FrameRequests(), 1) << "the first window did not ask";
    for (const int row : {RowZorla304, RowZorla308, RowZorlaVanto}) {
        const TModelFacts& m = ModelCatalog[row];
        TFrameWatch watch = EditorWatch(nullptr, &recorder);
        OpenEditorAfterARead(main, m, true, watch);
        ExpectOpenedWhereItStays(watch, std::string(m.TypeKey) + " transmitter", true);
    }
    OpenCodeDialog(&main.window, recorder, "function code dialog");
    EXPECT_EQ(recorder.FrameRequests(), 1) << "asked again";

    WindowManagerCheckScope another(WindowManagerCheckScope::NamesItself);
    OpenCodeDialog(&main.window, recorder, "function code dialog under another window manager");
    OpenCodeDialog(&main.window, recorder, "function code dialog again under another window manager");
    EXPECT_EQ(recorder.FrameRequests(), 2) << "the window manager that took over is not asked once";
}

// A window manager that ended and left its properties on the root is not asked: the check window
// it named is gone, or names no one.
TEST_F(EditorFrame, AWindowManagerThatEndedIsNotAsked)
{
    ProgramMainWindow main;
    main.Show();
    for (const auto check : {WindowManagerCheckScope::Gone, WindowManagerCheckScope::NamesNoOne}) {
        const std::string what = check == WindowManagerCheckScope::Gone ? "its check window gone"
                                                                         : "its check window naming no one";
        WindowManagerCheckScope ended(check);
        TXRecorder recorder;
        OpenCodeDialog(&main.window, recorder, "function code dialog, " + what);
        EXPECT_EQ(recorder.FrameRequests(), 0) << what;
    }
}
