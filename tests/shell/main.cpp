// The editors register as in the program's main.
#include "common/TestMain.h"
#include "editors/ModelEditors.h"

int main(int argc, char** argv)
{
    RegisterModelEditors();
    return RunAllTests(argc, argv);
}
