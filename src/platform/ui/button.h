#pragma once
// TButton: a command button with a shadow. It is pressed by the mouse, by
// Space while focused, by Alt with its hot letter (the letter alone once
// the focused control passed the key on) and, as the default button, by
// Enter. Pressing it sends its command to the owner (a broadcast with
// bfBroadcast); a button whose command is disabled is greyed and inert.
#include <string>
#include <string_view>

#include "platform/ui/view.h"

enum : uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,
  bfLeftJust = 0x02,
  bfBroadcast = 0x04,
  bfGrabFocus = 0x08,
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  virtual void Press();
  // Draws the face, pressed (shifted, without shadow) or raised.
  void DrawState(bool down);
  void MakeDefault(bool enable);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;

  std::string Title;
  uint16_t Command;
  uint8_t Flags;
  bool AmDefault;
};
