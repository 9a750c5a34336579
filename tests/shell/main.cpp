// The editors register as in the program's main; the windows share the application's keyboard rules.
#include "common/TestMain.h"
#include "editors/ModelEditors.h"
#include "shell/controls/DialogKeyboard.h"

int main(int argc, char** argv)
{
    RegisterModelEditors();
    return RunAllTests(argc, argv, InstallApplicationKeyboard);
}
