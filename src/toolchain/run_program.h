#pragma once
// Starting the linked program or the debugger on it, with parameters the
// user types. The child gets the whole terminal.
#include <string>

class TBuildApp;

// Stands for the linked program itself.
inline constexpr const char* kRunTarget = "TEST";
inline constexpr const char* kDebugger = "TD286.EXE";

// The "Parametereingabe" box of every way to run the program; false when
// it is cancelled.
bool AskParameters(std::string& params);

// Does nothing before a link has succeeded in this run.
void RunWithParameters(TBuildApp& app, const std::string& prog);

// The command handlers of the Option menu items.
void RunProgram(TBuildApp& app);
void RunDebugger(TBuildApp& app);
// On the DOS machine, on VARNO's own screen, with the same parameter box
// and, like the others, only after a successful link.
void RunInWindow(TBuildApp& app);
