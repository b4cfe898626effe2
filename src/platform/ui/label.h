#pragma once
// TLabel: the caption of a control. Its hot letter (with Alt, or alone
// when the focused control does not take letters) and a click on it focus
// the linked control; it lights up while that control has the focus.
#include <string>

#include "platform/ui/view.h"

class TLabel : public TView {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  std::string Text;
  TView* Link;
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
};
