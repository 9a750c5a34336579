// Program entry: the editors register with the main window's factory, then the program block runs;
// the two builds differ only in ZORLA_BUILD_W64.
#include "editors/ModelEditors.h"
#include "shell/ProgramBlock.h"

int main(int argc, char** argv)
{
    RegisterModelEditors();
    return ProgramMain(argc, argv, ZORLA_BUILD_W64 != 0);
}
