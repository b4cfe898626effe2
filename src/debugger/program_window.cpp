#include "debugger/program_window.h"

#include "debugger/debugger.h"
#include "debugger/debugger_commands.h"

TProgramPane::TProgramPane(const TRect& bounds, TDebugger& debugger)
    : TProgramScreen(bounds, debugger.Session().Machine()), Debugger_(debugger) {
  Options |= ofSelectable | ofFirstClick;
}

uint16_t TProgramPane::GetHelpCtx() {
  return Debugger_.ProgramTakesKeys() ? hcProgramScreen : uint16_t{hcDebugScreen};
}

void TProgramPane::HandleEvent(TEvent& event) {
  const bool forProgram = event.What == evKeyDown || (event.What == evCommand && event.Message.Command == cmPasteText);
  if (forProgram && Debugger_.ProgramTakesKeys()) {
    TProgramScreen::HandleEvent(event);
    return;
  }
  TView::HandleEvent(event);
}

void TProgramPane::Refresh() {
  // A snapshot of the screen costs more than a step.
  uint64_t version = Debugger_.Session().ScreenVersion();
  if (version == ShownVersion_) return;
  ShownVersion_ = version;
  Show(Debugger_.Session().Machine().Screen());
}
