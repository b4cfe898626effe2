#include "toolchain/tool_run.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "exec/child_result.h"
#include "exec/exec_swap.h"
#include "platform/term/cp437.h"
#include "platform/ui/program.h"
#include "platform/ui/status_line.h"
#include "toolchain/output_capture.h"

namespace {

// EMS, XMS or file, no pre-extension of a network swap file; always swap.
constexpr uint16_t kToolSwap = 0x207;
static_assert(kToolSwap == kSwapAnywhere);

// A tool that was not found leaves no output of its own: the captured
// output says what was looked for and where the place came from, so that
// the viewer explains the number.
void ExplainMissingTool(const TToolCommand& tool, int result) {
  std::string name = tool.Program.substr(std::min(tool.ToolDir.size(), tool.Program.size()));
  std::string why;
  if (tool.ToolDir.empty()) {
    why = "gesucht im aktuellen Verzeichnis und entlang PATH (BP-PFAD ist leer).";
  } else {
    std::error_code ec;
    std::string full = std::filesystem::absolute(tool.Program, ec).lexically_normal().string();
    why = "gesucht als " + full + " (BP-PFAD: " + tool.ToolDir + ")";
    if (result == exNoDirectory) why += "; dieses Verzeichnis gibt es nicht";
    why += ".";
  }
  ReportLine(PosixFileService(), name + " nicht gefunden: " + why);
}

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
  // The program-name failures; a tool ended by a signal shares their words.
  if (result >= exNotFound && result <= exNameCriticalError && !LastChildStarted()) ExplainMissingTool(tool, result);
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
