#pragma once
// TScroller: a view onto a larger area. Delta is the top-left corner of
// what shows, Limit the size of the whole area; the optional scroll bars
// follow both and move the view when the user works them.
#include "platform/ui/view.h"

class TScrollBar;

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void ChangeBounds(const TRect& bounds) override;

  // Shows the area from (x, y), within the limits.
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);
  // Takes Delta from the scroll bars and redraws when it moved.
  virtual void ScrollDraw();

  TPoint Delta;
  TPoint Limit;
  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;

 private:
  // Hands the sizes to the scroll bars without redrawing in between.
  void UpdateBars();
  bool Updating_ = false;
};
