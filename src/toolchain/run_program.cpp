/*
 * Asks for parameters and starts the linked program or the debugger, either on the full terminal
 * or in a window. The checks that can end a request come before the terminal is given up, so a
 * cancelled or refused run leaves the screen alone.
 */
#include "toolchain/run_program.h"

#include "debugger/run_in_window.h"
#include "exec/exec_swap.h"
#include "platform/term/cp437.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"
#include "toolchain/build_app.h"
#include "toolchain/tool_command.h"
#include "toolchain/tool_run.h"

namespace {

constexpr int kParamsLength = 80;

}  // namespace

bool AskParameters(std::string& params) {
  params.clear();
  return InputBox("Parametereingabe", "Eingabe:", params, kParamsLength) == cmOK;
}

void RunWithParameters(TBuildApp& app, const std::string& prog) {
  std::string program = prog == kRunTarget ? app.ProgramName : prog;
  // The whole path: on POSIX a cut path names another file.
  const std::string& target = app.ProgramName;
  if (target.empty()) return;
  // Checked before the box opens, so nobody types parameters for a name that cannot be passed.
  if (!PassableInTail(target)) {
    ReportUnpassableName(target);
    return;
  }
  std::string params;
  if (!AskParameters(params)) return;
  // Dropped only once the run is certain; RunInWindow hands this same member to its runner.
  app.LastProgramScreen.reset();
  // The child gets the terminal as the user left it, and gives it back.
  SuspendForTool(true);
  int16_t result = ExecSwap(program, params + " " + TailWord(target), kSwapAnywhere, kNeedAllMemory, true);
  // Resumed before the result is judged, because the message box needs the screen and the keys.
  ResumeAfterTool(true);
  if (result != 0)
    MessageBox(Centred("Es ist ein Fehler aufgetreten, beim starten von " + NameToCp437(program)), mfError | mfOKButton);
}

void RunProgram(TBuildApp& app) { RunWithParameters(app, kRunTarget); }

void RunInWindow(TBuildApp& app) {
  if (app.ProgramName.empty()) return;
  std::string params;
  if (!AskParameters(params)) return;
  RunProgramInWindow(app.ProgramName, params, app.LastProgramScreen);
}
void RunDebugger(TBuildApp& app) { RunWithParameters(app, kDebugger); }
