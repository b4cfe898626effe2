#pragma once
// What the debugger's windows share: an ordinary window of the desktop
// (movable, sizable, zoomable, tileable) in the debugger's colours, which
// shows the session's state anew when told and tells the debugger when
// it closes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

class TDebugger;

// The application palette's entries of the debugger's windows: normal
// text, what the last step changed, the cursor, the next instruction (and
// SS:SP), a breakpoint.
inline constexpr uint8_t kDebugWindowColors = 138;
// The colour indexes of the views inside a debugger window.
enum : uint8_t { dcNormal = 6, dcChanged = 7, dcCursor = 8, dcCurrent = 9, dcBreakpoint = 10 };

class TDebugWindow : public TWindow {
 public:
  TDebugWindow(const TRect& bounds, std::string_view title, uint16_t helpCtx, TDebugger& debugger);
  ~TDebugWindow() override;

  const TPalette& GetPalette() const override;
  // Shows the session as it is now.
  virtual void Refresh() = 0;

  // The debugger, until it lets the window go.
  TDebugger* Debugger;
};

// A debugger window around one view of class TV, which names the
// window's title (kTitle) and help context (kHelpCtx) and shows the
// session anew on Refresh.
template <class TV>
class TDebugViewWindow : public TDebugWindow {
 public:
  TDebugViewWindow(const TRect& bounds, TDebugger& debugger)
      : TDebugWindow(bounds, TV::kTitle, TV::kHelpCtx, debugger) {
    TRect interior = GetExtent();
    interior.Grow(-1, -1);
    View = new TV(interior, debugger);
    Insert(View);
  }
  void Refresh() override { View->Refresh(); }
  TV* View;
};

// Hex digits, as the debugger shows numbers: "0815", "0F".
std::string Hex4(uint32_t value);
std::string Hex2(uint32_t value);
