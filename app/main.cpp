// Program entry: the program block lives in the shell; this file only hands over to it.
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // ZORLA_SIMULATOR=SCENARIO (scripts/run --simulate): the simulated programmer instead of hidapi.
    sim::InstallSimulatorFromEnvironment();
    std::puts("ZorlaTools: the main window is not built yet.");
    return 0;
}
