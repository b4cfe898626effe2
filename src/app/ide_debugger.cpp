// The application's part of the built-in debugger: its status line, its
// commands, and F7 or F8 on an edit window starting it.
#include "app/ide_app.h"
#include "app/ide_commands.h"
#include "debugger/debugger_commands.h"
#include "editor/edit_window.h"
#include "toolchain/debug_program.h"
#include "platform/ui/desktop.h"

static_assert(uint16_t{hcOpcodeIndex} == uint16_t{hcOpcodes});

uint16_t TIdeApp::GetHelpCtx() {
  uint16_t h = THelpApp::GetHelpCtx();
  const bool active = Debugger && Debugger->Active();
  const bool debuggerWindow = h >= hcDebuggerFirst && h <= hcDebuggerLast;
  if (active && h == hcNoContext) return hcDebugger;
  // The windows of a session that has ended show the normal status line.
  if (!active && debuggerWindow) return hcNoContext;
  return h;
}

void TIdeApp::Idle() {
  THelpApp::Idle();
  // The machine serves one program at a time.
  if (Debugger && Debugger->Active()) DisableCommand(cmRunInWindow);
  else EnableCommand(cmRunInWindow);
}

void TIdeApp::DebuggerEvent(TEvent& event) {
  if (event.What == evCommand && Debugger && Debugger->Command(event.Message.Command)) {
    ClearEvent(event);
    return;
  }
  const bool stepKey = event.What == evKeyDown && (event.KeyDown.KeyCode == kbF7 || event.KeyDown.KeyCode == kbF8);
  if (stepKey && dynamic_cast<TEditWindow*>(DeskTop->Current) && !ProgramName.empty()) {
    ClearEvent(event);
    StartBuiltinDebugger(*this);
  }
}
