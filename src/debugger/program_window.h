#pragma once
// "Programmbildschirm": the program's text screen in a window, live, the
// part around its cursor when the window is smaller. While the program
// runs (or waits for a key) the keys typed here go to it, all of them:
// the status line takes none then.
#include <cstdint>

#include "debugger/debug_window.h"
#include "debugger/debugger_commands.h"
#include "debugger/program_screen.h"

class TProgramPane : public TProgramScreen {
 public:
  static constexpr const char* kTitle = "Programmbildschirm";
  static constexpr uint16_t kHelpCtx = hcDebugScreen;

  TProgramPane(const TRect& bounds, TDebugger& debugger);

  void HandleEvent(TEvent& event) override;
  uint16_t GetHelpCtx() override;
  // Shows the program's screen anew when it may have changed.
  void Refresh();

 private:
  TDebugger& Debugger_;
  uint64_t ShownVersion_ = UINT64_MAX;
};

using TProgramWindow = TDebugViewWindow<TProgramPane>;
