#pragma once
// The program's entry: the process-wide objects in their order, one running copy per user with
// its "-close" switch, the sibling-program warning, hints, priority, the application title, the
// main window and the message loop; the end of the run in reverse order.
#include <QString>
#include <QStringList>
#include <functional>

// The sibling programs a build warns about (the other build's name among them, never its own).
QStringList SiblingPrograms(bool isW64);
// The executable name a build stores for itself.
QString OwnExecutableName(bool isW64);
// The name this run stored for itself at start.
extern QString OwnExecutable;
// "Zorla 300/200i Series Function Setting Editor  V4.2  (2021-10-29)", never translated.
QString ApplicationTitle();

// Unit initialisation and finalisation (in the order of the program's units).
void InitializeUnits(bool isW64);
void FinalizeUnits();

struct TProgramBlockOptions {
    bool isW64 = false;
    QStringList arguments;          // as QCoreApplication::arguments(): the program first
    QString instanceKey;            // empty: the user's key
    int closeWaitMs = 10000;        // "-close": how long to wait for the running copy to end
    QStringList siblings;           // empty: SiblingPrograms of the build
    // Runs the message loop (QApplication::exec by default; tests drive the window instead).
    std::function<int()> messageLoop;
};

// The program block: returns the process's exit code. Unit initialisation must have run.
int RunProgramBlock(const TProgramBlockOptions& options);

// What main() does: the temporary folder settled, application object, units, program block, units
// again.
int ProgramMain(int argc, char** argv, bool isW64);
