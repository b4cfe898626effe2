#pragma once
// The built-in debugger's commands and help contexts. The contexts of its
// windows lie in the range of its status line (hcDebuggerFirst to
// hcDebuggerLast), which holds its keys.
#include <cstdint>

enum : uint16_t {
  cmDebugStepInto = 4300,   // F7
  cmDebugStepOver,          // F8
  cmDebugRunToCursor,       // F4
  cmDebugToggleBreakpoint,  // Ctrl+F8
  cmDebugRun,               // Ctrl+F9
  cmDebugStepBack,          // Shift+F7
  cmDebugEnd,               // Ctrl+F2, Esc
  cmDebugBreak,             // Ctrl+\: the program ends at once
  cmDebugHelp,              // F1: the topic of the window in front
  cmInstructionHelp,        // F1, Ctrl+F1 in the Code window
};

enum : uint16_t {
  // The opcode reference's index, where an instruction the help does not
  // describe leads (the application's hcOpcodes).
  hcOpcodeIndex = 10407,
  hcDebugger = 4300,  // the debugger's topic; views of its session without their own
  hcDebugCpu = 4301,
  hcDebugCode = 4302,
  hcDebugMemory = 4303,
  hcDebugStack = 4304,
  hcDebugScreen = 4305,
  hcDebuggerFirst = 4300,
  hcDebuggerLast = 4319,
};
