/*
 * Keeps a scroll offset and two optional scroll bars in agreement. Changes made by the program are
 * clamped and pushed to the bars, while changes made on the bars come back as broadcasts and are
 * copied into Delta.
 */
#include "platform/ui/scroller.h"

#include <algorithm>

#include "platform/ui/scroll_bar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast;
}

const TPalette& TScroller::GetPalette() const {
  // normal, selected
  static const TPalette palette{6, 7};
  return palette;
}

void TScroller::UpdateBars() {
  // SetParams broadcasts at once. Without this flag the change of the horizontal bar would run
  // ScrollDraw, which would overwrite Delta.y with the vertical bar's old value.
  Updating_ = true;
  // Limit 200 in a view 80 wide gives a maximum of 120. A smaller area gives a negative one, which
  // the bar raises to 0.
  if (HScrollBar) HScrollBar->SetParams(Delta.x, 0, Limit.x - Size.x, Size.x - 1, HScrollBar->ArStep);
  if (VScrollBar) VScrollBar->SetParams(Delta.y, 0, Limit.y - Size.y, Size.y - 1, VScrollBar->ArStep);
  Updating_ = false;
}

void TScroller::ScrollTo(int x, int y) {
  TPoint d{std::clamp(x, 0, std::max(0, Limit.x - Size.x)), std::clamp(y, 0, std::max(0, Limit.y - Size.y))};
  if (d == Delta) return;
  Delta = d;
  UpdateBars();
  DrawView();
}

void TScroller::SetLimit(int x, int y) {
  Limit = {std::max(0, x), std::max(0, y)};
  Delta = {std::clamp(Delta.x, 0, std::max(0, Limit.x - Size.x)), std::clamp(Delta.y, 0, std::max(0, Limit.y - Size.y))};
  UpdateBars();
  DrawView();
}

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // A larger view lowers the greatest offset, so Delta and the bars are clamped again.
  SetLimit(Limit.x, Limit.y);
}

void TScroller::ScrollDraw() {
  TPoint d{HScrollBar ? HScrollBar->Value : Delta.x, VScrollBar ? VScrollBar->Value : Delta.y};
  if (d == Delta) return;
  Delta = d;
  DrawView();
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evBroadcast || event.Message.InfoPtr == nullptr) return;
  if (event.Message.InfoPtr != HScrollBar && event.Message.InfoPtr != VScrollBar) return;
  if (event.Message.Command == cmScrollBarChanged) {
    if (!Updating_) ScrollDraw();
  } else if (event.Message.Command == cmScrollBarClicked) {
    Select();
  }
}
