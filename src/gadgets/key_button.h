#pragma once
// TKeyButton: a key of a calculator. Pressing it broadcasts cmCalcButton
// with itself as information to its owner, whose display handles Key; it
// never takes the focus, so the keyboard stays with the display.
#include <cstdint>

#include "platform/ui/button.h"

// A key as the calculators handle it: a character code (0 to 255) as it
// is typed, or, from kFirstNamedKey on, a key that no character stands for
// (a button such as "Bin", a key such as Shift+Tab).
using TCalcKey = uint16_t;
constexpr TCalcKey kFirstNamedKey = 0x100;

// Broadcast by a calculator key, with the key as information.
constexpr uint16_t cmCalcButton = 10001;

class TKeyButton : public TButton {
 public:
  TKeyButton(const TRect& bounds, std::string_view title, TCalcKey key);

  void HandleEvent(TEvent& event) override;

  TCalcKey Key;
};
