// Windows on a real X server under a window manager (run-on-desktop.sh starts both): the editors
// register as in the program's main. ZORLA_TEST_FRAME_GUESS=fallback places every window by the
// fallback frame until it is framed (no frame request, none remembered): the check that the tests
// see a window the keeper moves.
#include "common/TestMain.h"
#include "editors/ModelEditors.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/WindowFrame.h"

int main(int argc, char** argv)
{
    RegisterModelEditors();
    if (qgetenv("ZORLA_TEST_FRAME_GUESS") == "fallback")
        SetFrameGuessForTests(TFrameGuess::Fallback);
    return RunAllTests(argc, argv, InstallApplicationKeyboard);
}
