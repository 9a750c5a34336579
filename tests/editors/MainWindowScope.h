#pragma once
// The main window as the program runs it, for the tests that open a model's editor from there.
#include "shell/EditorFactory.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"

#include <functional>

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
