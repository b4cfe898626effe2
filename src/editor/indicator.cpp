#include "editor/indicator.h"

#include <string>

namespace {
constexpr uint8_t DoubleLine = 205;
constexpr uint8_t SingleLine = 196;
constexpr uint8_t ModifiedMark = 15;
constexpr int ColonCell = 7;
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
  b.MoveChar(0, dragging ? SingleLine : DoubleLine, color, Size.x);
  if (Modified) b.PutChar(0, ModifiedMark);
  std::string text = " " + std::to_string(Position.Y + 1) + ":" + std::to_string(Position.X + 1) + " ";
  int colon = static_cast<int>(text.find(':'));
  b.MoveStr(ColonCell - colon, text, color);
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
