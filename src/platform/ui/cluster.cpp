/*
 * Shows a group of check boxes or radio buttons and lets keys and mouse change a 16-bit Value.
 * TCluster does the layout, drawing and input; the derived classes say through Mark, Press and
 * MovedTo what Value means. Sel is the item the cursor is on, which need not be a marked one.
 * Items run down the rows and then on into the next column, so item / Size.y is the column and
 * item % Size.y the row.
 */
#include "platform/ui/cluster.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/group.h"
#include "platform/ui/hot_key_match.h"
#include "platform/ui/hot_keys.h"

namespace {

// Room of an item besides its text: the icon and a blank before the text.
constexpr int kIconWidth = 5;

// The marks shown in the icon: unmarked, marked.
constexpr char kCheckMarks[] = {' ', 'X', 0};
constexpr char kRadioMarks[] = {' ', 0x07, 0};  // the bullet

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  State |= sfCursorVis;
  // Column 2 is the middle of the icon, where DrawBox puts the mark.
  SetCursor(2, 0);
}

const TPalette& TCluster::GetPalette() const {
  // normal, selected, hot letter, hot letter selected
  static const TPalette palette{16, 17, 18, 18};
  return palette;
}

size_t TCluster::DataSize() { return sizeof(uint16_t); }
void TCluster::GetData(void* rec) { std::memcpy(rec, &Value, sizeof Value); }

void TCluster::SetData(const void* rec) {
  std::memcpy(&Value, rec, sizeof Value);
  DrawView();
}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfFocused) DrawView();
}

// Called when the arrow keys move Sel; does nothing here, so check boxes keep their marks while
// the cursor moves.
void TCluster::MovedTo(int) {}

// Adds up the widths of the full columns before item. With Size.y 2 and texts of length 3, 5 and
// 4, the first column is 5 + 5 + 1 = 11 wide, so item 2 starts at x 11 and item 1 still at 0. The
// height test also prevents a division by zero.
int TCluster::Column(int item) const {
  if (Size.y <= 0) return 0;
  int x = 0;
  int width = 0;
  for (int i = 0; i < std::min(item, Count()); ++i) {
    width = std::max(width, CStrLen(Strings[i]) + kIconWidth + 1);
    if ((i + 1) % Size.y == 0) {
      x += width;
      width = 0;
    }
  }
  return x;
}

int TCluster::ColumnEnd(int item) const {
  if (Size.y <= 0) return Size.x;
  int first = item - item % Size.y;
  int width = 0;
  for (int i = first; i < std::min(first + Size.y, Count()); ++i)
    width = std::max(width, CStrLen(Strings[i]) + kIconWidth + 1);
  return std::min(Size.x, Column(item) + width);
}

int TCluster::FindSel(TPoint local) const {
  // Past this test local.y is a row of the view, so the loop starts at a valid index and its step
  // is at least 1.
  if (!GetExtent().Contains(local)) return -1;
  for (int item = local.y; item < Count(); item += Size.y) {
    if (local.x >= Column(item) && local.x < ColumnEnd(item)) return item;
  }
  return -1;
}

void TCluster::DrawBox(std::string_view icon, const char* marker) {
  uint16_t normal = GetColor(0x0301);
  uint16_t selected = GetColor(0x0402);
  for (int row = 0; row < Size.y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.x);
    for (int item = row; item < Count(); item += Size.y) {
      int x = Column(item);
      // Later items of this row lie further right still, so none of them can be visible.
      if (x >= Size.x) break;
      uint16_t colors = item == Sel && (State & sfFocused) ? selected : normal;
      b.MoveChar(x, ' ', static_cast<uint8_t>(colors), std::min(Size.x, ColumnEnd(item)) - x);
      b.MoveStr(x, icon, static_cast<uint8_t>(colors));
      b.PutChar(x + 2, static_cast<uint8_t>(marker[Mark(item) ? 1 : 0]));
      b.MoveCStr(x + kIconWidth, Strings[item], colors);
    }
    WriteLine(0, row, Size.x, 1, b);
  }
  SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::MoveSel(int item) {
  // Left and Right pass Sel minus or plus Size.y unchecked and rely on this test: with Size.y 4
  // and Sel 1, Left asks for -3 and nothing moves.
  if (item < 0 || item >= Count() || item == Sel) return;
  Sel = item;
  MovedTo(Sel);
  DrawView();
}

void TCluster::PressAt(int item) {
  Sel = item;
  Press(item);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // The item is pressed when the button is let go over it.
    int item = FindSel(MakeLocal(event.Mouse.Where));
    if (item >= 0 && item != Sel) {
      Sel = item;
      DrawView();
    }
    // Dragging moves only Sel; Value waits for the release. Off the items Sel stays on the last
    // one passed.
    while (MouseEvent(event, evMouseMove)) {
      int over = FindSel(MakeLocal(event.Mouse.Where));
      if (over >= 0 && over != Sel) {
        Sel = over;
        DrawView();
      }
    }
    // Letting go away from the selected item presses nothing.
    if (FindSel(MakeLocal(event.Mouse.Where)) == Sel && Sel >= 0 && Sel < Count()) PressAt(Sel);
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  bool focused = (State & sfFocused) != 0;
  // The cluster also sees keys before and after the focused control does, so arrows and Space are
  // limited to the focused phase.
  if (focused && Owner && Owner->Phase == phFocused) {
    switch (event.KeyDown.KeyCode) {
      case kbUp: MoveSel(Sel > 0 ? Sel - 1 : Count() - 1); ClearEvent(event); return;
      case kbDown: MoveSel(Sel + 1 < Count() ? Sel + 1 : 0); ClearEvent(event); return;
      case kbLeft: MoveSel(Sel - Size.y); ClearEvent(event); return;
      case kbRight: MoveSel(Sel + Size.y); ClearEvent(event); return;
      default: break;
    }
    if (event.KeyDown.CharCode() == ' ' && !(event.KeyDown.ControlKeyState & (kbAltShift | kbCtrlShift))) {
      PressAt(Sel);
      ClearEvent(event);
      return;
    }
  }
  bool plain = focused || (Owner && Owner->Phase == phPostProcess);
  for (int item = 0; item < Count(); ++item) {
    if (!MatchesHotKey(event, HotKey(Strings[item]), plain)) continue;
    // If the focus cannot be moved here, the item is not pressed and the event is left uncleared.
    if (!Focus()) return;
    PressAt(item);
    ClearEvent(event);
    return;
  }
}

void TCheckBoxes::Draw() { DrawBox(" [ ] ", kCheckMarks); }
// Value has 16 bits, so items from 16 on are never marked, and Press ignores them.
bool TCheckBoxes::Mark(int item) const { return item < 16 && (Value & (1u << item)); }
void TCheckBoxes::Press(int item) {
  // Flips one bit: with Value 5, pressing item 2 gives 1, and pressing it again gives 5.
  if (item < 16) Value ^= static_cast<uint16_t>(1u << item);
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", kRadioMarks); }
bool TRadioButtons::Mark(int item) const { return item == Value; }
void TRadioButtons::Press(int item) { Value = static_cast<uint16_t>(item); }
// An arrow key chooses the item at once, without Space.
void TRadioButtons::MovedTo(int item) { Value = static_cast<uint16_t>(item); }

void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  // A Value past the last item marks none; Sel then falls back to 0 to stay in range.
  Sel = Value < Count() ? Value : 0;
}
