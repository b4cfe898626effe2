#pragma once
// TMenuBox: a framed box listing a submenu's items, key labels drawn
// right-aligned, separators as lines, disabled items greyed. A blank margin
// in the menu's colour lies left and right of the frame; the box casts a
// shadow.
#include "platform/ui/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  // The rectangle a box for menu takes when its frame opens at anchor,
  // with its margins kept inside limits.
  static TRect BoxRect(const TMenu* menu, TPoint anchor, const TRect& limits);

  // A box open while the screen changes size stays inside it.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;
};
