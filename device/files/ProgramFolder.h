#pragma once
// The folder beside the program (catalogues, Comset.inc, the dialogs' start folder) and the clock,
// both replaceable by tests.
#include <QDateTime>
#include <QString>
#include <functional>

// The program's folder, without a trailing separator: the executable's folder unless overridden.
QString ProgramFolder();
// A path inside the program's folder ("locale/de_DE" and so on; "/" separators).
QString ProgramPath(const QString& relative);
// Overrides the program's folder; an empty path restores the executable's folder.
void SetProgramFolder(const QString& folder);
// Makes the program's folder the current directory (done once at start).
bool SetCurrentDirToProgramFolder();

using ClockFn = std::function<QDateTime()>;
// The current local date and time, from the installed clock.
QDateTime Now();
// Replaces the clock; an empty function restores the system clock. Returns the previous one.
ClockFn SetClock(ClockFn clock);
