#pragma once
// TProgCalculator: the "Programmer calculator" window, for 32-bit unsigned
// integers in binary, octal, decimal and hexadecimal, with AND, OR, XOR,
// NOT and the four arithmetic operations. The value is shown in all four
// bases; typing goes in the current one. Keys: the digits of the base,
// "&" "|" "^" "~" (NOT) "+" "-" "*" "/", "=" or Enter, Backspace, Esc or
// Del to clear, Tab and Shift+Tab to switch the base. One window exists
// at a time: OpenProgCalculator brings the open one to the front.
#include <cstdint>

#include "gadgets/calc_display.h"
#include "platform/ui/window.h"

class TProgCalcDisplay : public TCalcDisplay {
 public:
  // Keys of the base buttons, and Shift+Tab.
  static constexpr TCalcKey kBinKey = kFirstNamedKey, kOctKey = kFirstNamedKey + 1,
                            kDecKey = kFirstNamedKey + 2, kHexKey = kFirstNamedKey + 3,
                            kPreviousBaseKey = kFirstNamedKey + 4;
  static constexpr TCalcKey kNotKey = '~';

  explicit TProgCalcDisplay(const TRect& bounds);

  void SetBase(int base);

  void Draw() override;
  // The window's scroller colours: normal and selected.
  const TPalette& GetPalette() const override;

  int Base = 10;
  uint32_t Value = 0;  // what the display shows
  uint32_t Operand = 0;

 protected:
  TCalcKey KeyOf(const TKeyDownEvent& key) const override;
  void ProcessKey(TCalcKey key) override;

 private:
  void Calculate(char key);
};

class TProgCalculator : public TWindow {
 public:
  TProgCalculator();
  ~TProgCalculator() override;

  // The open window, nullptr when there is none.
  static TProgCalculator* Instance();

  TProgCalcDisplay* Display = nullptr;

 private:
  friend class TProgCalcDisplay;
  // Greys the digit keys the base does not have.
  void EnableDigits(int base);
};

// Selects the open window, or inserts a new one through the application's
// window insertion. Returns the window, nullptr when it could not be made.
TProgCalculator* OpenProgCalculator();
