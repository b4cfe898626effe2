#include "debugger/memory_window.h"

#include <algorithm>
#include <cctype>

#include "debugger/debugger.h"
#include "debugger/debugger_commands.h"
#include "debugger/memory_address.h"
#include "platform/term/cp437.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"

namespace {

// "0815:0000 " before the bytes, a blank between bytes and characters.
constexpr int kAddressWidth = 10;

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<uint8_t>(std::toupper(c));
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

}  // namespace

TMemoryView::TMemoryView(const TRect& bounds, TDebugger& debugger) : TView(bounds), Debugger_(debugger) {
  Options |= ofSelectable | ofFirstClick;
  GrowMode = gfGrowHiX | gfGrowHiY;
  Segment = debugger.Session().Machine().Registers().DS;
}

int TMemoryView::PerRow() const {
  for (int n : {16, 8})
    if (kAddressWidth + 4 * n <= Size.x) return n;
  return 4;
}

void TMemoryView::Draw() {
  const TDebugSession& session = Debugger_.Session();
  const TMemory& memory = session.Machine().Memory();
  const int n = PerRow();
  const uint8_t normal = static_cast<uint8_t>(GetColor(dcNormal));
  for (int y = 0; y < Size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    uint16_t row = static_cast<uint16_t>(Top + y * n);
    b.MoveStr(0, Hex4(Segment) + ":" + Hex4(row), normal);
    for (int i = 0; i < n; ++i) {
      uint16_t offset = static_cast<uint16_t>(row + i);
      uint32_t linear = Linear(Segment, offset);
      const bool cursor = offset == Cursor && GetState(sfFocused);
      uint8_t attr = static_cast<uint8_t>(GetColor(cursor ? dcCursor : session.Written(linear) ? dcChanged : dcNormal));
      std::string hex = Hex2(memory.Byte(linear));
      if (cursor && HighHalf >= 0) hex = Hex2(static_cast<uint32_t>(HighHalf << 4)).substr(0, 1) + "_";
      b.MoveStr(kAddressWidth + 3 * i, hex, attr);
      b.MoveChar(kAddressWidth + 3 * n + i, memory.Byte(linear), attr, 1);
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}

void TMemoryView::Show(uint16_t segment, uint16_t offset) {
  Segment = segment;
  Cursor = offset;
  Top = offset;
  HighHalf = -1;
  DrawView();
}

void TMemoryView::MoveCursor(int bytes) {
  HighHalf = -1;
  const int n = PerRow(), shown = n * std::max(1, Size.y);
  Cursor = static_cast<uint16_t>(Cursor + bytes);
  // Rows scroll by whole rows until the cursor shows; offsets wrap.
  int from = static_cast<int16_t>(static_cast<uint16_t>(Cursor - Top));
  if (from < 0) Top = static_cast<uint16_t>(Top - (-from + n - 1) / n * n);
  else if (from >= shown) Top = static_cast<uint16_t>(Top + ((from - shown) / n + 1) * n);
  DrawView();
}

void TMemoryView::TypeDigit(int digit) {
  if (HighHalf < 0) {
    HighHalf = digit;
    DrawView();
    return;
  }
  Debugger_.SetByte(Linear(Segment, Cursor), static_cast<uint8_t>(HighHalf << 4 | digit));
  MoveCursor(1);
}

void TMemoryView::AskAddress() {
  std::string text;
  if (InputBox("Adresse", "~A~dresse:", text, 40) != cmOK) return;
  const TDebugSession& session = Debugger_.Session();
  auto address = ParseMemoryAddress(text, session.Machine().Registers(), session.Map(), Segment);
  if (!address) {
    MessageBox(ToCp437("Keine Adresse: ") + text + ToCp437("\rSo geht es: 0815:0100, DS:SI, eine Marke"),
               mfError | mfOKButton);
    return;
  }
  Show(address->Segment, address->Offset);
}

void TMemoryView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int n = PerRow();
  if (event.What == evMouseDown) {
    TPoint at = MakeLocal(event.Mouse.Where);
    int column = at.x >= kAddressWidth + 3 * n ? at.x - kAddressWidth - 3 * n : (at.x - kAddressWidth) / 3;
    if (at.x >= kAddressWidth && column < n) {
      Cursor = static_cast<uint16_t>(Top + at.y * n + column);
      HighHalf = -1;
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  switch (event.KeyDown.KeyCode) {
    case kbLeft: MoveCursor(-1); break;
    case kbRight: MoveCursor(1); break;
    case kbUp: MoveCursor(-n); break;
    case kbDown: MoveCursor(n); break;
    case kbPgUp: MoveCursor(-n * Size.y); break;
    case kbPgDn: MoveCursor(n * Size.y); break;
    case kbEnter: AskAddress(); break;
    default: {
      int digit = HexDigit(event.KeyDown.CharCode());
      if (digit < 0 || Debugger_.Session().Running()) return;
      TypeDigit(digit);
    }
  }
  ClearEvent(event);
}
