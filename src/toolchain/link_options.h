#pragma once
// The linker's switches: the dialog "Linker Optionen", the switch string
// and output extension it leaves in LinkOptions and OutputExt, and the
// command line of one link.
#include <cstdint>
#include <string>

#include "toolchain/tool_command.h"

class TBuildApp;
class TDialog;

#pragma pack(push, 1)
struct TLinkOptionsRec {
  uint16_t DebugInfo = 0;  // bits: /m /x /l /s /v /i /o
  uint16_t Swapping = 0;   // 0 expanded, 1 extended memory
  uint16_t Libraries = 0;  // bits: /n /d /c /e /C /3
  uint16_t Output = 0;     // 0 COM, 1 EXE
};
#pragma pack(pop)
static_assert(sizeof(TLinkOptionsRec) == 8);

// The first six debug boxes, which Develop ticks at every opening.
inline constexpr uint16_t kDevelopLinkDebug = 0x3F;

TDialog* MakeLinkOptionsDialog();
// The switch string of a record and the extension its output choice gives.
std::string LinkSwitches(const TLinkOptionsRec& rec, std::string& outputExt);
// Runs the dialog with the debug boxes preset by the Develop toggle and
// rebuilds LinkOptions and OutputExt, also when it is cancelled.
void EditLinkOptions(TBuildApp& app);
// TLINK.EXE in the tool directory with the switches and objName, the
// other file names left empty; stores the defaults when there are none.
TToolCommand LinkCommandLine(TBuildApp& app, const std::string& objName);
