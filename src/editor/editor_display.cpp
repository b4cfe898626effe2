// Scrolling, the deferred screen update and drawing of the editor view.
#include <algorithm>

#include "editor/editor.h"

void TEditor::ScrollTo(int x, int y) {
  x = std::max(0, std::min(x, Extent.X - Size.x));
  y = std::max(0, std::min(y, Extent.Y - Size.y));
  if (x == ScrollPos.X && y == ScrollPos.Y) return;
  SetScrollPos({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  Update(ufView);
}

void TEditor::TrackCaret(bool center) {
  if (center) {
    ScrollTo(CaretPos.X - Size.x + 1, CaretPos.Y - Size.y / 2);
  } else {
    ScrollTo(std::max<int>(CaretPos.X - Size.x + 1, std::min(ScrollPos.X, CaretPos.X)),
             std::max<int>(CaretPos.Y - Size.y + 1, std::min(ScrollPos.Y, CaretPos.Y)));
  }
}

bool TEditor::CaretVisible() const {
  return ScrollPos.Y <= CaretPos.Y && CaretPos.Y < ScrollPos.Y + Size.y;
}

void TEditor::Lock() { ++LockDepth; }

void TEditor::Unlock() {
  if (LockDepth == 0) return;
  if (--LockDepth == 0) DoUpdate();
}

void TEditor::Update(uint8_t flags) {
  PendingUpdate |= flags;
  if (LockDepth == 0) DoUpdate();
}

void TEditor::DoUpdate() {
  if (PendingUpdate == 0) return;
  SetCursor(CaretPos.X - ScrollPos.X, CaretPos.Y - ScrollPos.Y);
  if (PendingUpdate & ufView) {
    DrawView();
  } else if (PendingUpdate & ufLine) {
    DrawLines(CaretPos.Y - ScrollPos.Y, 1, LineStart(Caret));
  }
  if (HorzScrollBar) HorzScrollBar->SetParams(ScrollPos.X, 0, Extent.X - Size.x, Size.x / 2, 1);
  if (VertScrollBar) VertScrollBar->SetParams(ScrollPos.Y, 0, Extent.Y - Size.y, Size.y - 1, 1);
  if (Indicator) Indicator->SetValue(CaretPos, Modified);
  if (GetState(sfActive)) UpdateCommands();
  PendingUpdate = 0;
}

void TEditor::Draw() {
  DrawLines(0, Size.y, TopLineStart());
}

void TEditor::DrawLines(int row, int count, uint16_t lineStart) {
  uint16_t colors = GetColor(0x0201);
  int width = std::min(ScrollPos.X + Size.x, TDrawBuffer::MaxWidth);
  // A view wider than the draw buffer shows only what the buffer holds.
  int shown = width - ScrollPos.X;
  TDrawBuffer cells;
  for (; count > 0; --count, ++row) {
    FormatLine(cells, lineStart, width, colors);
    WriteBuf(0, row, shown, 1, cells.Data() + ScrollPos.X);
    lineStart = NextLine(lineStart);
  }
}

void TEditor::FormatLine(TDrawBuffer& cells, uint16_t lineStart, int width, uint16_t colors) const {
  const uint8_t normal = colors & 0xFF;
  const uint8_t selected = colors >> 8;
  int x = 0;
  uint16_t p = lineStart;
  auto blanks = [&](int to, uint8_t attr) {
    for (; x < to && x < width; ++x) cells[x] = {' ', attr};
  };
  // Fills up to offset end in attr; true when the row is complete.
  auto stretch = [&](uint16_t end, uint8_t attr) {
    for (; p < end; ++p) {
      if (x >= width) return true;
      uint8_t c = CharAt(p);
      if (c == CR) {
        // A selected line end paints the selection to the right edge.
        blanks(width, attr);
        return true;
      }
      if (c == Tab) {
        blanks((x | 7) + 1, attr);
      } else {
        cells[x++] = {c, attr};
      }
    }
    return false;
  };
  if (stretch(SelStart, normal) || stretch(Caret, selected) || stretch(SelEnd, selected) ||
      stretch(TextLen, normal)) {
    return;
  }
  blanks(width, normal);
}

uint16_t TEditor::MouseOffset(TPoint where) const {
  TPoint mouse = MakeLocal(where);
  int x = std::clamp(mouse.x, 0, std::max(0, Size.x - 1));
  int y = std::clamp(mouse.y, 0, std::max(0, Size.y - 1));
  uint16_t lineStart = LineMove(CacheLinePtr, static_cast<int16_t>(y + ScrollPos.Y - CacheLine));
  return OffsetAtColumn(lineStart, static_cast<int16_t>(x + ScrollPos.X));
}
