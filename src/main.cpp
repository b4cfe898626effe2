// VARNO: refuses to start without its configuration file, then runs the
// application on the terminal until Alt+X.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ide_app.h"
#include "config/config_file.h"
#include "exec/env_var.h"
#include "exec/exec_swap.h"
#include "platform/dos/text_rescue.h"
#include "platform/term/end_signal.h"
#include "platform/term/tty_terminal.h"
#include "platform/term/terminal_restore.h"

namespace {

// 1 is the missing configuration file's.
constexpr int kNoTerminalExitCode = 2;

}  // namespace

int main(int argc, char** argv) {
  std::string config = LocateConfigFile(GetEnvVar("PATH"));
  if (config.empty()) {
    std::printf("\nDie Konfigurationsdatei VARNO.CFG wurde nicht gefunden, beende hiermit\n");
    return 1;
  }
  // An unreadable file ends the run before the screen is touched.
  int error = 0;
  if (!ReadConfigFile(config, error) && error != 0) {
    std::printf("\nDie Konfigurationsdatei %s kann nicht gelesen werden (Fehler %d), beende hiermit\n",
                config.c_str(), error);
    return error;
  }

  TIdeApp::Arguments.assign(argv + 1, argv + argc);
  // Ending signals end the event loop; a crash writes the unsaved texts
  // from its handler.
  InstallOrderlyEnd();
  SetEmergencyHooks([] { RescueTexts(); }, [] { ReportRescuedTexts(STDERR_FILENO); });
  TTtyTerminal terminal;
  if (!terminal.Start()) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "\nVARNO kann das Terminal nicht übernehmen (TERM=%s), beende hiermit\n",
                 term ? term : "");
    return kNoTerminalExitCode;
  }
  TProgram::UseTerminal(&terminal);
  {
    TIdeApp app;
    app.Run();
    // Ended by a signal or by the loss of the terminal: nobody was there
    // to answer the save questions.
    if (terminal.InputEnded()) RescueTexts();
  }
  terminal.Suspend();
  ReportRescuedTexts(STDERR_FILENO);
  // An end by the signal skips the destructors, the kept DOSBox's too.
  EndKeptDosBox();
  if (int sig = PendingEndSignal()) EndBySignal(sig);
  return 0;
}
