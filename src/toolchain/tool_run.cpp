#include "toolchain/tool_run.h"

#include "toolchain/output_capture.h"
#include "exec/exec_swap.h"
#include "platform/term/cp437.h"
#include "platform/ui/program.h"
#include "platform/ui/status_line.h"

namespace {

// EMS, XMS or file, no pre-extension of a network swap file; always swap.
constexpr uint16_t kToolSwap = 0x207;
static_assert(kToolSwap == kSwapAnywhere);

}  // namespace

void SuspendForTool(bool shutVideo) {
  if (Application) Application->Suspend(shutVideo);
}

void ResumeAfterTool(bool initVideo) {
  if (Application) Application->Resume(initVideo);
}

uint16_t RunTool(const TToolCommand& tool, TToolTrace* trace) {
  // Keys are not read while the tool runs: the screen says so, and how to
  // stop a tool that hangs. Shown before the run, the screen also loses
  // the box that announced it.
  if (StatusLine) StatusLine->SetNotice(ToCp437("Werkzeug läuft ... Strg+C bricht ab"));
  if (Application) Application->FlushScreen();
  SuspendForTool(false);
  CaptureOutput();
  int16_t result = ExecSwap(tool.Program, tool.Arguments, kToolSwap, kNeedAllMemory, true);
  EndCapture();
  if (trace) {
    trace->Output = FileIdentityOf(kToolOutputFile);
    const std::vector<TDosDrive>* drives = LastDosDrives();
    trace->Drives = drives ? *drives : std::vector<TDosDrive>();
  }
  if (StatusLine) StatusLine->SetNotice("");
  ResumeAfterTool(false);
  return static_cast<uint16_t>(result);
}
