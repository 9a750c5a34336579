// Program entry: the program block lives in the shell; the two builds differ only in ZORLA_BUILD_W64.
#include "shell/ProgramBlock.h"

int main(int argc, char** argv)
{
    return ProgramMain(argc, argv, ZORLA_BUILD_W64 != 0);
}
