#pragma once
// The assembler's switches: the dialog "Assembler Optionen", the switch
// string it leaves in AsmOptions, and the command line of one assembly.
#include <cstdint>

#include "toolchain/tool_command.h"

class TBuildApp;
class TDialog;

#pragma pack(push, 1)
struct TAsmOptionsRec {
  uint16_t SegmentOrder = 0;   // 0 alphabetic, 1 source code
  uint16_t DebugInfo = 0;      // 0 full, 1 line numbers, 2 none
  uint16_t CrossRef = 0;       // bit 0
  uint16_t WarningLevel = 0;   // 0, 1, 2
  uint16_t FloatingPoint = 0;  // 0 emulated, 1 real
  uint16_t Listing = 0;        // 0 normal, 1 expanded
  uint16_t Details = 0;        // bits: no symbols, error lines, false conditionals
  uint16_t CodeGen = 0;        // 0 standard, 1 overlays, 2 Phar Lap, 3 IBM
  uint16_t Checks = 0;         // bits: CS overrides, no OBJ records
};
#pragma pack(pop)
static_assert(sizeof(TAsmOptionsRec) == 18);

// Used until the dialog is first closed.
inline constexpr const char* kDefaultAsmOptions = " /a /w0 /e /l /os";

// The dialog, not yet executed.
TDialog* MakeAsmOptionsDialog();
// The switch string of a record, at most 43 characters.
std::string AsmSwitches(const TAsmOptionsRec& rec);
// Runs the dialog with the debug level preset by the Develop toggle and
// rebuilds AsmOptions, also when it is cancelled.
void EditAsmOptions(TBuildApp& app);
// TASM.EXE in the tool directory with the switches, the source and the
// empty object, listing and cross-reference names; stores the default
// switches when there are none yet.
TToolCommand AsmCommandLine(TBuildApp& app);
