#include "debugger/debug_window.h"

#include <cstdio>

#include "debugger/debugger.h"

TDebugWindow::TDebugWindow(const TRect& bounds, std::string_view title, uint16_t helpCtx, TDebugger& debugger)
    : TWindow(bounds, title, wnNoNumber), Debugger(&debugger) {
  Options |= ofTileable;
  HelpCtx = helpCtx;
}

TDebugWindow::~TDebugWindow() {
  if (Debugger) Debugger->Forget(this);
}

const TPalette& TDebugWindow::GetPalette() const {
  // The cyan window's frame and scroll bars, the debugger's text colours.
  constexpr uint8_t c = kDebugWindowColors;
  static const TPalette palette{16, 17, 18, 19, 20, c, c + 1, c + 2, c + 3, c + 4};
  return palette;
}

std::string Hex4(uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

std::string Hex2(uint32_t value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}
