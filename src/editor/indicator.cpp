#include "editor/indicator.h"

#include <charconv>
#include <string_view>

namespace {
constexpr uint8_t kDoubleLine = 205;
constexpr uint8_t kSingleLine = 196;
constexpr uint8_t kModifiedMark = 15;
constexpr int kColonCell = 7;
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
  TDrawBuffer b;
  b.MoveChar(0, dragging ? kSingleLine : kDoubleLine, color, Size.x);
  if (Modified) b.PutChar(0, kModifiedMark);
  // " line:column ", built in place: this is drawn for every key.
  char text[16] = " ";
  char* end = std::to_chars(text + 1, text + sizeof text, Position.Y + 1).ptr;
  int colon = static_cast<int>(end - text);
  *end++ = ':';
  end = std::to_chars(end, text + sizeof text - 1, Position.X + 1).ptr;
  *end++ = ' ';
  b.MoveStr(kColonCell - colon, std::string_view(text, static_cast<size_t>(end - text)), color);
  WriteLine(0, 0, Size.x, 1, b);
}

void TIndicator::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfDragging) DrawView();
}

void TIndicator::SetValue(TEditorPoint position, bool modified) {
  if (Position == position && Modified == modified) return;
  Position = position;
  Modified = modified;
  DrawView();
}
