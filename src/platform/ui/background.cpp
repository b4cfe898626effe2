/*
 * Fills a view with one pattern character: Draw builds a single row and has WriteLine repeat it
 * over the view's whole height.
 */
#include "platform/ui/background.h"

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, static_cast<uint8_t>(GetColor(1)), Size.x);
  WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette& TBackground::GetPalette() const {
  static const TPalette palette = {1};
  return palette;
}
