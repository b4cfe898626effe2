#pragma once
// TFrameButton: the button of the editor's dialogs. Its face sits in a
// frame of one line above and one below, lit from the top left while up
// and from the bottom right while pressed. A mouse click presses it
// wherever the mouse is released.
#include <string_view>

#include "platform/ui/button.h"

class TFrameButton : public TButton {
 public:
  TFrameButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  bool Down = false;
};
