#pragma once
// Starting the built-in debugger on the linked program: the parameter box,
// the program loaded on the DOS machine and stopped before its first
// instruction, its listing NAME.LST (in the current directory, where the
// assembler writes it) read for the source lines, the source's edit
// window opened beside the debugger's windows.
class TBuildApp;

// Only after a successful link, as the other ways to run the program. A
// session that goes on is brought to the front instead.
void StartBuiltinDebugger(TBuildApp& app);
