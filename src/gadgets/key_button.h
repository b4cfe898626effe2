#pragma once
// TKeyButton: a calculator key. Pressing it broadcasts its command with
// itself as information to its owner; it never takes the focus, so the
// keyboard stays with the calculator's display. Key is the character the
// display handles for it.
#include "platform/ui/button.h"

class TKeyButton : public TButton {
 public:
  TKeyButton(const TRect& bounds, std::string_view title, char key, uint16_t command);

  void HandleEvent(TEvent& event) override;

  char Key;
};
