#include "debugger/debug_window.h"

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

namespace {

// The windows show hundreds of numbers at every step.
std::string HexDigits(uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::string Hex4(uint32_t value) { return HexDigits(value, 4); }
std::string Hex2(uint32_t value) { return HexDigits(value, 2); }
