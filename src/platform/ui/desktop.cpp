/*
 * Arranges the windows that lie over a background view and steps through them on command. Tile and
 * Cascade both collect the visible tileable views front first, return true when there are none,
 * and test the smallest resulting window before moving anything, so a refusal leaves the layout as
 * it was. The Locate calls run between Lock and Unlock.
 */
#include "platform/ui/desktop.h"

#include <cmath>
#include <vector>

namespace {

bool Tileable(TView* p) { return (p->Options & ofTileable) && (p->State & sfVisible); }

// The tileable views, front first.
std::vector<TView*> TileableViews(TGroup& g) {
  std::vector<TView*> views;
  for (TView* p = g.First(); p; p = p->Next)
    if (Tileable(p)) views.push_back(p);
  return views;
}

// Neighbouring cells share an edge, so rounding leaves no gap: 80 over 3 gives edges 0, 26, 53 and
// 80.
int Divide(int total, int parts, int index) { return total * index / parts; }

}  // namespace

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = InitBackground(GetExtent());
  Insert(Background);
}

TBackground* TDeskTop::InitBackground(const TRect& bounds) {
  return new TBackground(bounds, kDefaultBackgroundPattern);
}

bool TDeskTop::Tile(const TRect& area) {
  std::vector<TView*> views = TileableViews(*this);
  int n = static_cast<int>(views.size());
  if (n == 0) return true;
  // Five windows give 3 columns, fullRows 1 and extra 2, so the columns hold 1, 2 and 2 windows.
  int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  int fullRows = n / cols;
  int extra = n % cols;  // the last columns hold one window more
  int w = area.Width(), h = area.Height();
  int maxRows = fullRows + (extra ? 1 : 0);
  if (w / cols < kMinTileSize.x || h / maxRows < kMinTileSize.y) return false;
  Lock();
  int index = 0;
  for (int c = 0; c < cols; ++c) {
    int rows = fullRows + (c >= cols - extra ? 1 : 0);
    for (int r = 0; r < rows; ++r) {
      TRect cell(area.a.x + Divide(w, cols, c), area.a.y + Divide(h, rows, r),
                 area.a.x + Divide(w, cols, c + 1), area.a.y + Divide(h, rows, r + 1));
      views[index++]->Locate(cell);
    }
  }
  Unlock();
  return true;
}

bool TDeskTop::Cascade(const TRect& area) {
  std::vector<TView*> views = TileableViews(*this);
  int n = static_cast<int>(views.size());
  if (n == 0) return true;
  if (area.Width() - (n - 1) < kMinTileSize.x || area.Height() - (n - 1) < kMinTileSize.y) return false;
  Lock();
  // The back window at the corner, each one nearer the front further in.
  for (int i = 0; i < n; ++i) {
    // With three windows the shifts are 2, 1 and 0 from front to back. All share the bottom right
    // corner, so the front one is the smallest.
    int shift = n - 1 - i;
    views[i]->Locate(TRect(area.a.x + shift, area.a.y + shift, area.b.x, area.b.y));
  }
  Unlock();
  return true;
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmNext:
      if (Valid(cmReleasedFocus)) SelectNext(false);
      ClearEvent(event);
      break;
    case cmPrev:
      // Right above the background means behind the other windows. The command is consumed even
      // when Valid refuses the change.
      if (Valid(cmReleasedFocus) && Current) Current->PutInFrontOf(Background);
      ClearEvent(event);
      break;
  }
}
