#include "editor/indicator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {
constexpr uint8_t kDoubleLine = 205;
constexpr uint8_t kSingleLine = 196;
constexpr uint8_t kModifiedMark = 15;
constexpr int kColonCell = 7;
// Wider than an edit window gives it (14 cells); more is not drawn.
constexpr int kMaxWidth = 32;
}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowLoY | gfGrowHiY; }

const TPalette& TIndicator::GetPalette() const {
  // The window's active frame and frame icon colours.
  static const TPalette palette{2, 3};
  return palette;
}

void TIndicator::Draw() {
  bool dragging = GetState(sfDragging);
  uint8_t color = MapColor(dragging ? 2 : 1);
  // Drawn for every key: the cells are made in place, as many as the
  // indicator is wide.
  std::array<TScreenCell, kMaxWidth> cells;
  const int width = std::clamp(Size.x, 0, kMaxWidth);
  FillCells(cells.data(), width, dragging ? kSingleLine : kDoubleLine, color);
  if (Modified && width > 0) cells[0].Char = kModifiedMark;
  // " line:column ", the colon on its cell.
  char text[16] = " ";
  char* end = std::to_chars(text + 1, text + sizeof text, Position.Y + 1).ptr;
  int colon = static_cast<int>(end - text);
  *end++ = ':';
  end = std::to_chars(end, text + sizeof text - 1, Position.X + 1).ptr;
  *end++ = ' ';
  // A text has at most 65,521 lines: five digits, so the text starts in
  // cell 1 or later.
  const int at = kColonCell - colon;
  CopyChars(cells.data() + at, reinterpret_cast<const uint8_t*>(text), std::min(static_cast<int>(end - text), width - at),
            color);
  WriteBuf(0, 0, width, 1, cells.data());
}

void TIndicator::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfDragging) DrawView();
}

void TIndicator::SetValue(TEditorPoint position, bool modified) {
  // An unchanged state costs no redraw.
  if (Position == position && Modified == modified) return;
  Position = position;
  Modified = modified;
  DrawView();
}
