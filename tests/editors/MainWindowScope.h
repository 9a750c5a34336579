#pragma once
// The main window as the program runs it, for the tests that open a model's editor from there; the
// suite that reads, edits and writes a board of each model that way.
#include "common/RecordingPrompts.h"
#include "shell/EditorFactory.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "sim/SimProgrammer.h"
#include "tests/editors/ModelEditorRows.h"

#include <functional>
#include <optional>

// While it lives: the program's own editors, no end of the process, a fresh status monitor; then
// all as it was.
class ProgramMainWindowScope {
public:
    ProgramMainWindowScope()
    {
        ResetStatusMonitorState();
        m_oldTerminate = TSelectEditorFrm::SetTerminateHookForTests([] {});
        m_oldMaker = SetEditorMakerForTests({});
    }
    ~ProgramMainWindowScope()
    {
        SetEditorMakerForTests(m_oldMaker);
        TSelectEditorFrm::SetTerminateHookForTests(m_oldTerminate);
        ResetStatusMonitorState();
    }
    ProgramMainWindowScope(const ProgramMainWindowScope&) = delete;
    ProgramMainWindowScope& operator=(const ProgramMainWindowScope&) = delete;

private:
    std::function<void()> m_oldTerminate;
    EditorMaker m_oldMaker;
};

// The main window shown against a simulated board, the programmer polled twice so that the status
// monitor has named the board.
struct MainWindowOnBoard {
    sim::SimInstall sim;
    TSelectEditorFrm main;

    explicit MainWindowOnBoard(std::optional<sim::Board> board)
        : sim(sim::installSimulator(std::move(board), {false, false, 10}))
    {
        main.show();
        PollProgrammer();
        PollProgrammer();
    }
};

// The main window opens the editor for a board of the model: the read offer (answered OK), the
// read, the channel changed from "03" (byte 140 = 3) to "05" and written, the editor closed.
struct MainWindowEditCase {
    const EditorModelRow* model;
    std::optional<sim::Board> board;                                     // none: OwnTransmitterOnChannel3
    std::function<void(TModelEditorFrm&)> whileShown;                    // the model's checks (may be empty)
    std::function<void(const TSelectEditorFrm&, const RecordingPrompts&)> after; // (may be empty)
};
using EditorFromTheMainWindow = ModelEditorTest<MainWindowEditCase>;
// A transmitter of the model's normal kind on channel "03".
inline sim::Board OwnTransmitterOnChannel3(const TModelFacts& model)
{
    sim::Board board = sim::Board::tx24(model.TxEEIDs[0]);
    board.bytes[140] = 3;
    return board;
}
