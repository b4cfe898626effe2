/*
 * Edits one line of text, keeping the cursor, the first shown character and the selection as
 * indexes into it. Keys and mouse presses go through MoveCursor, which clamps the cursor, rebuilds
 * the selection from the anchor and scrolls; the event handlers then redraw. SetText and SetData
 * replace the whole text and go through SelectAll instead, so that no index is left pointing past
 * the new end.
 */
#include "platform/ui/input_line.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos_text.h"

namespace {

constexpr uint8_t kLeftArrow = 0x11;   // ◄
constexpr uint8_t kRightArrow = 0x10;  // ►

bool IsWordChar(char c) { return c != ' ' && c != '\t'; }

bool Shifted(const TEvent& event) { return event.KeyDown.ControlKeyState & (kbLeftShift | kbRightShift); }

}  // namespace

// The limit of 255 lets the length fit the first byte of the data record.
TInputLine::TInputLine(const TRect& bounds, int maxLen) : TView(bounds), MaxLen(std::clamp(maxLen, 0, 255)) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
}

const TPalette& TInputLine::GetPalette() const {
  // passive, active, selected text, arrows
  static const TPalette palette{19, 19, 20, 21};
  return palette;
}

void TInputLine::Draw() {
  TDrawBuffer b;
  uint8_t color = MapColor(State & sfFocused ? 2 : 1);
  b.MoveChar(0, ' ', color, Size.x);
  if (FirstPos < static_cast<int>(Data.size()))
    b.MoveStr(1, std::string_view(Data).substr(FirstPos, std::max(0, Visible())), color);
  uint8_t arrows = MapColor(4);
  if (FirstPos > 0) b.MoveChar(0, kLeftArrow, arrows, 1);
  // The first and last columns are kept for the arrows. In a view 12 wide, 10 characters show: a
  // text of 15 has the right arrow at FirstPos 0 and loses it at 5.
  if (static_cast<int>(Data.size()) - FirstPos > Visible()) b.MoveChar(Size.x - 1, kRightArrow, arrows, 1);
  if (State & sfFocused) {
    // The selection is clipped to the visible part, since it may begin or end in scrolled-off
    // text.
    int left = std::max(0, SelStart - FirstPos);
    int right = std::min(Visible(), SelEnd - FirstPos);
    for (int i = left; i < right; ++i) b.PutAttribute(1 + i, MapColor(3));
  }
  WriteLine(0, 0, Size.x, Size.y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Becoming selected marks the whole text and losing it drops the mark. A change of sfActive does
  // the same, but only for the line that is selected at that time.
  if (aState == sfSelected || (aState == sfActive && (State & sfSelected))) SelectAll(enable);
  if (aState & sfFocused) DrawView();
}

void TInputLine::SelectAll(bool enable) {
  CurPos = enable ? static_cast<int>(Data.size()) : 0;
  SelStart = 0;
  SelEnd = CurPos;
  Anchor_ = 0;
  // Starting from 0 discards the old scroll position, which may not suit a new text;
  // AdjustFirstPos then scrolls right as far as the cursor needs.
  FirstPos = 0;
  AdjustFirstPos();
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  Data = CutString(text, MaxLen);
  SelectAll(true);
}

size_t TInputLine::DataSize() { return static_cast<size_t>(MaxLen) + 1; }

void TInputLine::GetData(void* rec) {
  auto* bytes = static_cast<uint8_t*>(rec);
  // Clearing the whole record keeps old bytes from staying behind a shorter text.
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<uint8_t>(Data.size());
  std::memcpy(bytes + 1, Data.data(), Data.size());
}

void TInputLine::SetData(const void* rec) {
  const auto* bytes = static_cast<const uint8_t*>(rec);
  // A length byte above MaxLen is cut, so no more is read than the record holds.
  int length = std::min<int>(bytes[0], MaxLen);
  Data.assign(reinterpret_cast<const char*>(bytes + 1), length);
  SelectAll(true);
}

// The cursor may stand one place behind the last character, and that place needs a cell too. With
// 10 visible cells and the cursor at the end of 15 characters, FirstPos becomes 6 and the cursor
// lands on the last text cell.
void TInputLine::AdjustFirstPos() {
  int visible = std::max(1, Visible());
  if (CurPos < FirstPos) FirstPos = CurPos;
  if (CurPos - FirstPos >= visible) FirstPos = CurPos - visible + 1;
  // No blank room at the right while text is hidden at the left.
  FirstPos = std::max(0, std::min(FirstPos, static_cast<int>(Data.size()) - visible + 1));
}

// The anchor stays put while extending, so the selection can grow to either side: from anchor 5,
// moving to 3 selects characters 3 and 4. Without extend the anchor follows and the selection is
// empty.
void TInputLine::MoveCursor(int pos, bool extend) {
  CurPos = std::clamp(pos, 0, static_cast<int>(Data.size()));
  if (!extend) Anchor_ = CurPos;
  SelStart = std::min(Anchor_, CurPos);
  SelEnd = std::max(Anchor_, CurPos);
  AdjustFirstPos();
}

void TInputLine::DeleteSelection() {
  if (SelStart >= SelEnd) return;
  Data.erase(SelStart, SelEnd - SelStart);
  MoveCursor(SelStart, false);
}

void TInputLine::InsertChar(char c) {
  // Removing the selection before the length check lets typing replace selected text in a full
  // field.
  DeleteSelection();
  bool overwrite = State & sfCursorIns;
  // At the end of the text there is nothing to overwrite, so the character is inserted, provided
  // there is room.
  if (overwrite && CurPos < static_cast<int>(Data.size())) {
    Data[CurPos] = c;
  } else {
    if (static_cast<int>(Data.size()) >= MaxLen) return;
    Data.insert(Data.begin() + CurPos, c);
  }
  MoveCursor(CurPos + 1, false);
}

// Skips blanks first, then the word before them: in "ab  cd" position 4 leads to 0, while
// WordRight leads from 0 to 4.
int TInputLine::WordLeft(int pos) const {
  while (pos > 0 && !IsWordChar(Data[pos - 1])) --pos;
  while (pos > 0 && IsWordChar(Data[pos - 1])) --pos;
  return pos;
}

int TInputLine::WordRight(int pos) const {
  int n = static_cast<int>(Data.size());
  while (pos < n && IsWordChar(Data[pos])) ++pos;
  while (pos < n && !IsWordChar(Data[pos])) ++pos;
  return pos;
}

int TInputLine::MousePos(int localX) const {
  return std::clamp(localX - 1 + FirstPos, 0, static_cast<int>(Data.size()));
}

// Returns true for each editing key even when nothing changes, such as Backspace at the start, so
// that the key goes no further.
bool TInputLine::HandleKey(TEvent& event) {
  bool extend = Shifted(event);
  switch (event.KeyDown.KeyCode) {
    case kbLeft: MoveCursor(CurPos - 1, extend); return true;
    case kbRight: MoveCursor(CurPos + 1, extend); return true;
    case kbHome: MoveCursor(0, extend); return true;
    case kbEnd: MoveCursor(static_cast<int>(Data.size()), extend); return true;
    case kbCtrlLeft: MoveCursor(WordLeft(CurPos), extend); return true;
    case kbCtrlRight: MoveCursor(WordRight(CurPos), extend); return true;
    case kbBack:
      if (SelStart < SelEnd) {
        DeleteSelection();
      } else if (CurPos > 0) {
        Data.erase(CurPos - 1, 1);
        MoveCursor(CurPos - 1, false);
      }
      return true;
    case kbDel:
      if (SelStart < SelEnd) {
        DeleteSelection();
      } else if (CurPos < static_cast<int>(Data.size())) {
        Data.erase(CurPos, 1);
        MoveCursor(CurPos, false);
      }
      return true;
    case kbCtrlY:
      Data.clear();
      MoveCursor(0, false);
      return true;
    case kbIns: SetState(sfCursorIns, !(State & sfCursorIns)); return true;
    default: break;
  }
  uint8_t c = event.KeyDown.CharCode();
  // Control characters are refused, and the event stays uncleared for other views.
  if (c < ' ' || c == 0x7F) return false;
  InsertChar(static_cast<char>(c));
  return true;
}

void TInputLine::HandleMouse(TEvent& event) {
  if (event.Mouse.DoubleClick) {
    SelectAll(true);
    return;
  }
  TPoint local = MakeLocal(event.Mouse.Where);
  MoveCursor(MousePos(local.x), false);
  DrawView();
  // Dragging selects; past either end the text scrolls under the mouse.
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    local = MakeLocal(event.Mouse.Where);
    int pos = MousePos(local.x);
    // One place beyond the visible part makes MoveCursor scroll by one character per mouse event.
    // At the start of the text the resulting -1 is clamped to 0.
    if (local.x < 1) pos = FirstPos - 1;
    if (local.x >= Size.x - 1) pos = FirstPos + Visible();
    MoveCursor(pos, true);
    DrawView();
  }
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Tested after the base class has seen the event; a line that is still not selected then ignores
  // keys and presses.
  if (!(State & sfSelected)) return;
  if (event.What == evMouseDown) {
    HandleMouse(event);
    ClearEvent(event);
  } else if (event.What == evKeyDown && HandleKey(event)) {
    DrawView();
    ClearEvent(event);
  }
}
