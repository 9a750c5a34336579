#pragma once
// The folder beside the program (catalogues, Comset.inc, the dialogs' start folder), replaceable by
// tests.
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

// The name the installation gives the program's files: the desktop entry, its icon, the catalogues in
// the shared place and the user's configuration folder.
inline constexpr const char* InstalledName = "zorla-tools";

using FolderCheck = std::function<bool(const QString& folder)>;
// Whether the process may create files in the program's folder (a build or a copied folder; an
// installed program's folder belongs to the administrator).
bool ProgramFolderWritable();
// Replaces the check behind ProgramFolderWritable (tests run as root, who may write anywhere); an
// empty function restores the system's. Returns the previous one.
FolderCheck SetFolderWritableCheck(FolderCheck check);

// The user's configuration folder of the program ($XDG_CONFIG_HOME/zorla-tools, ~/.config/zorla-tools).
QString UserConfigFolder();
// Overrides it; an empty path restores the user's.
void SetUserConfigFolder(const QString& folder);

// True when the program runs from <prefix>/bin of an installation: the desktop entry lies in
// <prefix>/share/applications.
bool ProgramInstalled();
// <prefix>/share of an installed program; empty otherwise.
QString InstalledDataFolder();
// Where the file dialogs start: the program's folder, the user's home folder for an installed program.
QString FileDialogFolder();
