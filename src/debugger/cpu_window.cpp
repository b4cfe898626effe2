/*
 * Shows the 16-bit registers and the flags and lets the user change them. The table kItems drives
 * it all: drawing, hit testing and editing take position and access from its entries, and Selected
 * is an index into it. Edit works on a copy of the registers and hands the complete set to the
 * debugger once the input has passed its checks.
 */
#include "debugger/cpu_window.h"

#include <array>
#include <cctype>
#include <charconv>

#include "debugger/debugger.h"
#include "debugger/debugger_commands.h"
#include "machine/registers.h"
#include "platform/term/cp437.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"

namespace {

// Flag decides the kind of entry: nonzero means a flag, whose Get and Set are null, so it must be
// tested before either is called. X and Y are cells within the view.
struct TCpuItem {
  const char* Name;
  int X, Y;
  uint16_t (*Get)(const TRegisters&);
  void (*Set)(TRegisters&, uint16_t);
  uint32_t Flag;  // for a flag, instead of Get and Set
};

// The register is a template argument, so each instance is a plain function whose address fits the
// table.
template <uint32_t TRegisters::*R>
uint16_t Low(const TRegisters& r) { return static_cast<uint16_t>(r.*R); }
// Keeps the upper half: 0x12345678 set to 0xABCD becomes 0x1234ABCD.
template <uint32_t TRegisters::*R>
void SetLow(TRegisters& r, uint16_t v) { r.*R = (r.*R & 0xFFFF0000u) | v; }
template <uint16_t TRegisters::*R>
uint16_t Segment(const TRegisters& r) { return r.*R; }
template <uint16_t TRegisters::*R>
void SetSegment(TRegisters& r, uint16_t v) { r.*R = v; }

// Also the lowest row used by an item: Draw has kFlagRow + 1 line buffers and indexes them by Y,
// so a larger Y would run past them.
constexpr int kFlagRow = 5;
// The order is also the path of the arrow keys. The size must match the 13 registers and 9 flags:
// a surplus element would have a null Name and Get, which Draw would use.
const std::array<TCpuItem, 22> kItems = {{
    {"AX", 0, 0, Low<&TRegisters::EAX>, SetLow<&TRegisters::EAX>, 0},
    {"BX", 0, 1, Low<&TRegisters::EBX>, SetLow<&TRegisters::EBX>, 0},
    {"CX", 0, 2, Low<&TRegisters::ECX>, SetLow<&TRegisters::ECX>, 0},
    {"DX", 0, 3, Low<&TRegisters::EDX>, SetLow<&TRegisters::EDX>, 0},
    {"SI", 9, 0, Low<&TRegisters::ESI>, SetLow<&TRegisters::ESI>, 0},
    {"DI", 9, 1, Low<&TRegisters::EDI>, SetLow<&TRegisters::EDI>, 0},
    {"BP", 9, 2, Low<&TRegisters::EBP>, SetLow<&TRegisters::EBP>, 0},
    {"SP", 9, 3, Low<&TRegisters::ESP>, SetLow<&TRegisters::ESP>, 0},
    {"CS", 18, 0, Segment<&TRegisters::CS>, SetSegment<&TRegisters::CS>, 0},
    {"DS", 18, 1, Segment<&TRegisters::DS>, SetSegment<&TRegisters::DS>, 0},
    {"ES", 18, 2, Segment<&TRegisters::ES>, SetSegment<&TRegisters::ES>, 0},
    {"SS", 18, 3, Segment<&TRegisters::SS>, SetSegment<&TRegisters::SS>, 0},
    {"IP", 18, 4, Low<&TRegisters::EIP>, SetLow<&TRegisters::EIP>, 0},
    {"O", 0, kFlagRow, nullptr, nullptr, kFlagOverflow},
    {"D", 3, kFlagRow, nullptr, nullptr, kFlagDirection},
    {"I", 6, kFlagRow, nullptr, nullptr, kFlagInterrupt},
    {"T", 9, kFlagRow, nullptr, nullptr, kFlagTrap},
    {"S", 12, kFlagRow, nullptr, nullptr, kFlagSign},
    {"Z", 15, kFlagRow, nullptr, nullptr, kFlagZero},
    {"A", 18, kFlagRow, nullptr, nullptr, kFlagAuxiliary},
    {"P", 21, kFlagRow, nullptr, nullptr, kFlagParity},
    {"C", 24, kFlagRow, nullptr, nullptr, kFlagCarry},
}};

uint16_t ValueOf(const TCpuItem& item, const TRegisters& r) { return item.Flag ? r.Flag(item.Flag) : item.Get(r); }

// The cells an item takes: "AX 0000" or "Z0".
int ItemWidth(const TCpuItem& item) { return item.Flag ? 2 : 7; }

}  // namespace

TCpuView::TCpuView(const TRect& bounds, TDebugger& debugger) : TView(bounds), Debugger_(debugger) {
  Options |= ofSelectable | ofFirstClick;
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TCpuView::Draw() {
  const TDebugSession& session = Debugger_.Session();
  const TRegisters now = session.Machine().Registers();
  const TRegisters& before = session.RegistersBefore();
  const uint8_t normal = static_cast<uint8_t>(GetColor(dcNormal));
  // Several items share a row, so the rows are composed in full before being written.
  std::array<TDrawBuffer, kFlagRow + 1> rows;
  for (auto& b : rows) b.MoveChar(0, ' ', normal, Size.x);
  for (size_t i = 0; i < kItems.size(); ++i) {
    const TCpuItem& item = kItems[i];
    const uint16_t value = ValueOf(item, now);
    // Compares what is shown: a change confined to the upper half of EAX does not colour AX.
    const bool changed = value != ValueOf(item, before);
    const bool cursor = static_cast<int>(i) == Selected && GetState(sfFocused);
    // The cursor's colour wins over the one for a change, which shows again when the cursor moves
    // on.
    uint8_t attr = static_cast<uint8_t>(GetColor(cursor ? dcCursor : changed ? dcChanged : dcNormal));
    std::string text = item.Flag ? std::string(item.Name) + (value ? "1" : "0")
                                 : std::string(item.Name) + " " + Hex4(value);
    rows[static_cast<size_t>(item.Y)].MoveStr(item.X, text, attr);
  }
  for (int y = 0; y < Size.y; ++y) {
    if (y < static_cast<int>(rows.size())) {
      WriteLine(0, y, Size.x, 1, rows[static_cast<size_t>(y)]);
    } else {
      TDrawBuffer b;
      b.MoveChar(0, ' ', normal, Size.x);
      WriteLine(0, y, Size.x, 1, b);
    }
  }
}

void TCpuView::Edit(bool empty) {
  TDebugSession& session = Debugger_.Session();
  // Values can be changed only while the program stands still and has not ended.
  if (session.Running() || session.Ended()) return;
  const TCpuItem& item = kItems[static_cast<size_t>(Selected)];
  TRegisters r = session.Machine().Registers();
  std::string value = empty ? "" : item.Flag ? std::string(r.Flag(item.Flag) ? "1" : "0") : Hex4(item.Get(r));
  std::string title = (item.Flag ? "Flag " : "Register ") + std::string(item.Name);
  std::string label = item.Flag ? "~W~ert (0 oder 1):" : "~W~ert (hex):";
  // Four hex digits reach at most FFFF, so the later cast to 16 bits loses nothing.
  if (InputBox(title, label, value, item.Flag ? 1 : 4) != cmOK) return;
  unsigned parsed = 0;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, parsed, 16);
  // The whole text has to be a number: "1F" passes, while "0x1F" stops at the x and is refused, as
  // is a leading blank. A flag also refuses a digit above 1.
  if (value.empty() || error != std::errc() || stop != end || (item.Flag && parsed > 1)) {
    MessageBox(ToCp437("Kein gültiger Wert: ") + value, mfError | mfOKButton);
    return;
  }
  if (item.Flag) r.SetFlag(item.Flag, parsed != 0);
  else item.Set(r, static_cast<uint16_t>(parsed));
  Debugger_.SetRegisters(r);
}

void TCpuView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int count = static_cast<int>(kItems.size());
  if (event.What == evMouseDown) {
    TPoint at = MakeLocal(event.Mouse.Where);
    for (int i = 0; i < count; ++i) {
      const TCpuItem& item = kItems[static_cast<size_t>(i)];
      // AX covers columns 0 to 6 and SI starts at 9, so a click on column 7 or 8 selects nothing.
      if (at.y == item.Y && at.x >= item.X && at.x < item.X + ItemWidth(item)) {
        Selected = i;
        DrawView();
        if (event.Mouse.DoubleClick) Edit();
      }
    }
    // Cleared even when no item was hit.
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  switch (event.KeyDown.KeyCode) {
    case kbUp:
    // Adding count avoids a negative remainder: from 0 the step gives 21 % 22 = 21, the carry
    // flag.
    case kbLeft: Selected = (Selected + count - 1) % count; break;
    case kbDown:
    case kbRight: Selected = (Selected + 1) % count; break;
    case kbEnter: Edit(); break;
    default:
      // A hex digit starts the new value: the box gets it as typed.
      if (!std::isxdigit(event.KeyDown.CharCode())) return;
      // Must come before Edit, which returns only after the input box has closed; the box then
      // finds the key waiting as its first input.
      PutEvent(event);
      Edit(true);
  }
  DrawView();
  ClearEvent(event);
}
