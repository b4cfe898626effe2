/*
 * Shows a value as a thumb on a bar and turns clicks, drags and keys into new values. All of these
 * go through SetParams, which clamps, redraws if the thumb moved and then broadcasts a changed
 * value to the owner. GetPos maps the value to a cell and DragThumb maps a cell back, so the two
 * formulas must stay in step. Drawing and hit testing share the same cell layout.
 */
#include "platform/ui/scroll_bar.h"

#include <algorithm>

#include "platform/ui/group.h"
#include "platform/ui/window.h"

namespace {

// Characters of a vertical and of a horizontal bar: first arrow, second
// arrow, page area, thumb.
constexpr uint8_t kVerticalChars[] = {0x1E, 0x1F, 0xB1, 0xFE};    // ▲ ▼ ▒ ■
constexpr uint8_t kHorizontalChars[] = {0x11, 0x10, 0xB1, 0xFE};  // ◄ ► ▒ ■

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  GrowMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette& TScrollBar::GetPalette() const {
  // page area, arrows, thumb
  static const TPalette palette{4, 5, 5};
  return palette;
}

// At least two arrows and one thumb cell, which the arithmetic below relies on even when the view
// is smaller.
int TScrollBar::GetSize() const { return std::max(3, Vertical() ? Size.y : Size.x); }

int TScrollBar::GetPos() const {
  int range = Max - Min;
  if (range <= 0) return 1;
  // Rounds to the nearest cell: size 13, range 0 to 100 and value 50 give (50 * 10 + 50) / 100 =
  // 5, plus 1 for the arrow, so cell 6. The product is widened because it could overflow an int.
  return static_cast<int>((static_cast<long long>(Value - Min) * (GetSize() - 3) + range / 2) / range) + 1;
}

void TScrollBar::Draw() {
  const uint8_t* chars = Vertical() ? kVerticalChars : kHorizontalChars;
  int size = GetSize();
  uint8_t arrows = MapColor(2);
  TDrawBuffer b;
  b.MoveChar(0, chars[0], arrows, 1);
  b.MoveChar(1, chars[2], MapColor(1), size - 2);
  b.MoveChar(GetPos(), chars[3], MapColor(3), 1);
  b.MoveChar(size - 1, chars[1], arrows, 1);
  if (Vertical()) {
    // The bar is built as one horizontal run, so a vertical bar writes it cell by cell down the
    // rows.
    for (int y = 0; y < Size.y; ++y) WriteBuf(0, y, 1, 1, &b[y]);
  } else {
    WriteLine(0, 0, Size.x, 1, b);
  }
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // std::clamp needs min not above max, so an empty or negative range collapses to min first.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  int oldValue = Value;
  int oldPos = GetPos();
  Value = value;
  Min = min;
  Max = max;
  PgStep = pgStep;
  ArStep = arStep;
  // The bar shows only where the thumb is: a step too small to move it
  // (the editor's sideways scroll by one column) draws nothing.
  if (GetPos() != oldPos) DrawView();
  // Sent after every field is stored, so the owner can read the new state or call back into the
  // bar.
  if (oldValue != Value) ScrollDraw();
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::ScrollStep(int part) {
  // Bit 1 of the part selects page or arrow step, bit 0 the direction: sbPageLeft (2) gives
  // -PgStep, sbRightArrow (1) gives +ArStep. Adding 4 for vertical parts leaves both bits alone,
  // so the enum values must keep this pattern.
  int step = (part & 2) ? PgStep : ArStep;
  return (part & 1) ? step : -step;
}

int TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int mark = Vertical() ? local.y : local.x;
  int size = GetSize();
  int pos = GetPos();
  int part;
  // The thumb is tested first, since its cell would otherwise count as page area.
  if (mark == pos)
    part = sbIndicator;
  else if (mark < 1)
    part = sbLeftArrow;
  else if (mark < pos)
    part = sbPageLeft;
  else if (mark < size - 1)
    part = sbPageRight;
  else
    part = sbRightArrow;
  if (Vertical() && part != sbIndicator) part += 4;
  return part;
}

void TScrollBar::DragThumb(TEvent& event) {
  int size = GetSize();
  do {
    TPoint local = MakeLocal(event.Mouse.Where);
    int mark = std::clamp((Vertical() ? local.y : local.x), 1, size - 2);
    int range = Max - Min;
    // Inverse of GetPos, also rounded: size 13, range 0 to 100 and cell 6 give (5 * 100 + 5) / 10
    // = 50. With size 3 the thumb has no room to move and the divisor would be zero.
    if (size > 3)
      SetValue(Min + static_cast<int>((static_cast<long long>(mark - 1) * range + (size - 3) / 2) / (size - 3)));
  } while (MouseEvent(event, evMouseMove));
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // Sent before the value moves, so that the owner can select itself first.
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    int part = PartAt(MakeLocal(event.Mouse.Where));
    if (part == sbIndicator) {
      DragThumb(event);
    } else if (part >= 0) {
      // Repeats while the button is held over the same part.
      do {
        // Tested anew at each repeat: paging stops once the thumb arrives under the pointer, and
        // pauses while the pointer is off the part.
        if (PartAt(MakeLocal(event.Mouse.Where)) == part) SetValue(Value + ScrollStep(part));
      } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && (State & sfVisible) && HandleKey(event)) {
    ClearEvent(event);
  }
}

bool TScrollBar::HandleKey(TEvent& event) {
  int value;
  if (Vertical()) {
    switch (event.KeyDown.KeyCode) {
      case kbUp: value = Value - ArStep; break;
      case kbDown: value = Value + ArStep; break;
      case kbPgUp: value = Value - PgStep; break;
      case kbPgDn: value = Value + PgStep; break;
      case kbCtrlPgUp: value = Min; break;
      case kbCtrlPgDn: value = Max; break;
      default: return false;
    }
  } else {
    switch (event.KeyDown.KeyCode) {
      case kbLeft: value = Value - ArStep; break;
      case kbRight: value = Value + ArStep; break;
      case kbCtrlLeft: value = Value - PgStep; break;
      case kbCtrlRight: value = Value + PgStep; break;
      case kbHome: value = Min; break;
      case kbEnd: value = Max; break;
      default: return false;
    }
  }
  // The value may lie outside the range here, and SetValue clamps it: 95 plus a page of 10 with
  // Max 100 ends at 100. The key counts as handled even if nothing moved.
  SetValue(value);
  return true;
}

TScrollBar* TWindow::StandardScrollBar(uint16_t aOptions) {
  TRect r = GetExtent();
  // The bar lies on the frame and leaves the corners free: a 40 by 10 window gets column 39, rows
  // 1 to 8, or row 9, columns 2 to 37.
  if (aOptions & sbVertical)
    r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  else
    r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* bar = new TScrollBar(r);
  if (aOptions & sbHandleKeyboard) bar->Options |= ofPostProcess;
  Insert(bar);
  return bar;
}
