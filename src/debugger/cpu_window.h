#pragma once
// "CPU": the registers AX to SP, CS to SS and IP, and the flags O D I T S
// Z A P C with their values; what the last step changed in the highlight
// colour. The cursor picks a register or a flag (arrow keys, the mouse);
// Enter, a double click or a typed hex digit asks for its new value.
// Closing this window ends the session.
#include <cstdint>
#include <string>

#include "debugger/debug_window.h"
#include "debugger/debugger_commands.h"

class TCpuView : public TView {
 public:
  static constexpr const char* kTitle = "CPU";
  static constexpr uint16_t kHelpCtx = hcDebugCpu;

  TCpuView(const TRect& bounds, TDebugger& debugger);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void Refresh() { DrawView(); }

  // The item under the cursor: the registers in the order AX BX CX DX SI
  // DI BP SP CS DS ES SS IP, then the flags O D I T S Z A P C.
  int Selected = 0;
  // Asks for the selected item's new value, the box empty or holding the
  // value it has.
  void Edit(bool empty = false);

 private:
  TDebugger& Debugger_;
};

// The size of the window that shows it all.
inline constexpr TPoint kCpuWindowSize{28, 8};

using TCpuWindow = TDebugViewWindow<TCpuView>;
