#pragma once
// TFrame: the border of a window with its title, number, close and zoom
// icons and resize corner. It fills the whole window, interior included,
// and sits behind the window's other views.
#include "platform/ui/view.h"

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;

  // Icon columns on the top line.
  static constexpr int kCloseIconX = 2;   // "[■]" from column 2
  static constexpr int kZoomIconFromRight = 5;  // "[↑]" from column width - 5
};
