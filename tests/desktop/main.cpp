// Windows on a real X server under a window manager (run-on-desktop.sh starts both): the editors
// register as in the program's main.
#include "common/TestMain.h"
#include "editors/ModelEditors.h"
#include "shell/controls/DialogKeyboard.h"

int main(int argc, char** argv)
{
    RegisterModelEditors();
    return RunAllTests(argc, argv, InstallApplicationKeyboard);
}
