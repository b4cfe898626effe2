#pragma once
// TMenuBar: the menu line at the top; its entries open submenu boxes.
// Alt with an entry's hot letter opens it, F10 (cmMenu) activates the bar,
// and item keys work from anywhere while the bar is inactive.
#include "platform/ui/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu* menu);
  ~TMenuBar() override;

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;
};
