#pragma once
// The bracket around a child run and the run of one build tool.
#include <cstdint>
#include <vector>

#include "exec/dos_tail.h"
#include "platform/dos/file_identity.h"
#include "toolchain/tool_command.h"

// What a tool run leaves for following its messages: its output file as
// the run left it, and the drives the tool saw when it ran through DOSBox
// (none for a native tool).
struct TToolTrace {
  TFileIdentity Output;
  std::vector<TDosDrive> Drives;
};

// Input is not read while the child runs; with shutVideo the terminal is
// given back too, otherwise it keeps showing the IDE's screen.
void SuspendForTool(bool shutVideo);
// Takes input (and with initVideo the terminal) again and repaints the
// whole screen, over whatever the child wrote on it.
void ResumeAfterTool(bool initVideo);

// Runs the tool with its standard output captured in INFO.DPA and the
// screen left in place; the runner's result word. trace, when given, gets
// what the run left.
uint16_t RunTool(const TToolCommand& tool, TToolTrace* trace = nullptr);
