/*
 * Shows a range of numbered items in one or more columns and keeps the focused one in view.
 * Derived classes supply the texts through GetText and set the count with SetRange. Keys, mouse
 * and the vertical scroll bar lead to FocusItem, which clamps the index, adjusts TopItem, updates
 * the bar and redraws. The vertical bar's value is the focused item, not the top one, while the
 * horizontal bar's value is the number of characters skipped in each text.
 */
#include "platform/ui/list_viewer.h"

#include <algorithm>

#include "platform/dos/dos_text.h"
#include "platform/ui/group.h"
#include "platform/ui/scroll_bar.h"

namespace {


}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), NumCols(std::max(1, numCols)), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast;
  if (HScrollBar) HScrollBar->SetParams(0, 0, 0, ColumnWidth(), 1);
  UpdateBars();
}

const TPalette& TListViewer::GetPalette() const {
  // active, inactive, focused, selected, divider
  static const TPalette palette{26, 26, 27, 28, 29};
  return palette;
}

std::string TListViewer::GetText(int, int) { return {}; }

void TListViewer::UpdateBars() {
  if (!VScrollBar) return;
  int page = NumCols == 1 ? Size.y - 1 : ItemsShown();
  // A single column 7 rows high pages by 6 and steps by 1; with several columns of that height the
  // step is 7, a whole column.
  VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), std::max(1, page), NumCols == 1 ? 1 : Size.y);
}

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  // The focus is brought into the new range before the scroll bar receives it. An empty list keeps
  // Focused at 0, so Range must be tested before that item is used.
  if (Focused >= Range) Focused = std::max(0, Range - 1);
  TopItem = std::clamp(TopItem, 0, std::max(0, Range - 1));
  UpdateBars();
  FocusItem(Focused);
  DrawView();
}

void TListViewer::FocusItem(int item) {
  Focused = std::clamp(item, 0, std::max(0, Range - 1));
  if (Focused < TopItem) {
    TopItem = NumCols == 1 ? Focused : Focused - Focused % Size.y;
  } else if (Focused >= TopItem + ItemsShown()) {
    // One column puts the item on the last row: item 9 in 7 rows gives TopItem 3. Several columns
    // scroll by whole columns: item 17 in 3 columns of 5 rows gives 17 - 2 - 10 = 5, which places
    // it in the last column.
    TopItem = NumCols == 1 ? Focused - Size.y + 1 : Focused - Focused % Size.y - Size.y * (NumCols - 1);
  }
  TopItem = std::max(0, TopItem);
  // Focused is already set, so if the bar announces this change, HandleEvent finds both values
  // equal and does not call back here.
  if (VScrollBar) VScrollBar->SetValue(Focused);
  DrawView();
}

// Picking an item only tells the owner's views; the focus and the list stay as they are.
void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::Draw() {
  // The focus colour needs both states, so a list without them shows its focused item like the
  // others.
  bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
  uint8_t normal = MapColor(active ? 1 : 2);
  uint8_t focused = MapColor(3);
  uint8_t selected = MapColor(4);
  uint8_t divider = MapColor(5);
  int width = ColumnWidth();
  int indent = HScrollBar ? HScrollBar->Value : 0;
  for (int row = 0; row < Size.y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    for (int col = 0; col < NumCols; ++col) {
      // Items run down each column before the next begins: with TopItem 5 and 5 rows, column 1,
      // row 2 shows item 12.
      int item = TopItem + col * Size.y + row;
      int x = col * width;
      uint8_t color = normal;
      if (item < Range) {
        if (active && item == Focused)
          color = focused;
        else if (IsSelected(item))
          color = selected;
      }
      b.MoveChar(x, ' ', color, width);
      if (item < Range) {
        std::string text = GetText(item, 255);
        if (indent < static_cast<int>(text.size()))
          b.MoveStr(x + 1, std::string_view(text).substr(indent, std::max(0, width - 1)), color);
      }
      if (col + 1 < NumCols) b.MoveChar(x + width - 1, kSingleBox.Vertical, divider, 1);
    }
    WriteLine(0, row, Size.x, 1, b);
  }
  int cursorItem = Focused - TopItem;
  // The same order in reverse: 7 items below the top with 5 rows is column 1, row 2. The lower
  // bound of 1 prevents a division by zero in a view without rows.
  SetCursor((cursorItem / std::max(1, Size.y)) * width + 1, cursorItem % std::max(1, Size.y));
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfFocused)) DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  // The new size must be in place first, because the steps, the page and the scrolling below
  // depend on it. FocusItem then brings the focus back into view if the list shrank.
  SetBounds(bounds);
  if (HScrollBar) HScrollBar->SetStep(ColumnWidth(), 1);
  UpdateBars();
  FocusItem(Focused);
}

// The column and row are clamped to the view, but the result can lie beyond Range in a partly
// filled list, so the caller checks it.
int TListViewer::ItemAt(TPoint local) const {
  int col = std::clamp(local.x / std::max(1, ColumnWidth()), 0, NumCols - 1);
  return TopItem + col * Size.y + std::clamp(local.y, 0, Size.y - 1);
}

bool TListViewer::HandleKey(TEvent& event) {
  int item = Focused;
  switch (event.KeyDown.KeyCode) {
    case kbUp: item = Focused - 1; break;
    case kbDown: item = Focused + 1; break;
    case kbLeft:
      // With one column the key is left uncleared, so that a horizontal scroll bar handling the
      // keyboard can use it.
      if (NumCols == 1) return false;
      item = Focused - Size.y;
      break;
    case kbRight:
      if (NumCols == 1) return false;
      item = Focused + Size.y;
      break;
    case kbPgUp: item = Focused - ItemsShown(); break;
    case kbPgDn: item = Focused + ItemsShown(); break;
    // Home and End stay within the visible items, while Ctrl+PgUp and Ctrl+PgDn reach the ends of
    // the list. Results outside the range are clamped by FocusItem.
    case kbHome: item = TopItem; break;
    case kbEnd: item = TopItem + ItemsShown() - 1; break;
    case kbCtrlPgUp: item = 0; break;
    case kbCtrlPgDn: item = Range - 1; break;
    default:
      if (event.KeyDown.CharCode() == ' ' && Range > 0) {
        SelectItem(Focused);
        return true;
      }
      return false;
  }
  FocusItem(item);
  return true;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    if (Range > 0) {
      // Saved now because MouseEvent overwrites the event during the drag.
      bool doubleClick = event.Mouse.DoubleClick;
      // Dragging moves the focus, scrolling past the edges.
      do {
        TPoint local = MakeLocal(event.Mouse.Where);
        int item = ItemAt(local);
        // Outside the view the focus moves one item per mouse event, which makes FocusItem scroll.
        if (local.y < 0) item = Focused - 1;
        if (local.y >= Size.y) item = Focused + 1;
        if (item != Focused && item < Range) FocusItem(item);
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
      if (doubleClick && Focused < Range) SelectItem(Focused);
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && (State & sfSelected)) {
    if (HandleKey(event)) ClearEvent(event);
  } else if (event.What == evBroadcast) {
    // A missing scroll bar is a null pointer too, so a broadcast without a sender would otherwise
    // match it.
    if (event.Message.InfoPtr == nullptr) return;
    if (event.Message.Command == cmScrollBarClicked &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
      Focus();
    } else if (event.Message.Command == cmScrollBarChanged) {
      if (event.Message.InfoPtr == VScrollBar && VScrollBar->Value != Focused)
        FocusItem(VScrollBar->Value);
      else if (event.Message.InfoPtr == HScrollBar)
        DrawView();
    }
  }
}
