#include "debugger/run_in_window.h"

#include "debugger/program_screen.h"
#include "machine/machine.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program.h"

void RunProgramInWindow(const std::string& programPath, const std::string& parameters,
                        std::optional<TTextScreen>& last) {
  TMachine machine;
  std::string error;
  if (!machine.Load(programPath, parameters, error)) {
    MessageBox(error, mfError | mfOKButton);
    return;
  }
  auto* screen = new TProgramScreen(Application->GetExtent(), machine);
  Application->ExecView(screen);
  last = screen->Shown();
  TView::Destroy(screen);
  if (machine.EndReason() == TEndReason::Error) MessageBox(machine.Failure(), mfError | mfOKButton);
}

void ShowProgramScreen(const TTextScreen& shown) {
  auto* screen = new TProgramScreen(Application->GetExtent(), shown);
  Application->ExecView(screen);
  TView::Destroy(screen);
}
