#include "debugger/stack_window.h"

#include "debugger/debugger.h"
#include "debugger/debugger_commands.h"

namespace {

constexpr uint8_t kPointer = 0x11;  // ◄

}  // namespace

TStackView::TStackView(const TRect& bounds, TDebugger& debugger) : TView(bounds), Debugger_(debugger) {
  Options |= ofSelectable | ofFirstClick;
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TStackView::Refresh() {
  uint16_t sp = Debugger_.Session().Machine().Registers().SP();
  if (!Followed_ || sp != FollowedSp_) Top = sp;
  Followed_ = true;
  FollowedSp_ = sp;
  DrawView();
}

void TStackView::Draw() {
  const TDebugSession& session = Debugger_.Session();
  const TRegisters r = session.Machine().Registers();
  for (int y = 0; y < Size.y; ++y) {
    uint16_t offset = static_cast<uint16_t>(Top + 2 * y);
    uint32_t linear = Linear(r.SS, offset);
    const bool changed = session.Written(linear) || session.Written(Linear(r.SS, static_cast<uint16_t>(offset + 1)));
    const uint8_t attr = static_cast<uint8_t>(GetColor(offset == r.SP() ? dcCurrent : changed ? dcChanged : dcNormal));
    TDrawBuffer b;
    b.MoveChar(0, ' ', attr, Size.x);
    b.MoveStr(1, "SS:" + Hex4(offset) + "  " + Hex4(session.Machine().Memory().Word(linear)), attr);
    int x = 16;
    for (auto [name, at] : {std::pair{"SP", r.SP()}, std::pair{"BP", r.BP()}}) {
      if (at != offset) continue;
      b.PutChar(x, kPointer);
      b.MoveStr(x + 1, name, attr);
      x += 4;
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}

void TStackView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evKeyDown) return;
  switch (event.KeyDown.KeyCode) {
    case kbUp: Top = static_cast<uint16_t>(Top - 2); break;
    case kbDown: Top = static_cast<uint16_t>(Top + 2); break;
    case kbHome: Top = Debugger_.Session().Machine().Registers().SP(); break;
    default: return;
  }
  DrawView();
  ClearEvent(event);
}
