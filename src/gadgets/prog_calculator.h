#pragma once
// TProgCalculator: the "Programmer calculator" window, for 32-bit unsigned
// integers in binary, octal, decimal and hexadecimal, with AND, OR, XOR,
// NOT and the four arithmetic operations. The value is shown in all four
// bases; typing goes in the current one. Keys: the digits of the base,
// "&" "|" "^" "~" (NOT) "+" "-" "*" "/", "=" or Enter, Backspace, Esc or
// Del to clear, Tab and Shift+Tab to switch the base. One window exists
// at a time: OpenProgCalculator brings the open one to the front.
#include <cstdint>

#include "platform/ui/window.h"

class TKeyButton;

// Broadcast by the calculator's keys.
constexpr uint16_t cmProgCalcKey = 10004;

class TProgCalcDisplay : public TView {
 public:
  // Keys of the base buttons.
  static constexpr char BinKey = '\x01', OctKey = '\x02', DecKey = '\x03', HexKey = '\x04';
  static constexpr char NotKey = '~';

  explicit TProgCalcDisplay(const TRect& bounds);

  void ProcessKey(char key);
  void SetBase(int base);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  int Base = 10;
  uint32_t Value = 0;     // what the display shows
  bool Typing = false;    // the next digit continues Value
  bool HasEntry = false;  // Value is the right operand of the pending operation
  char Operator = 0;
  uint32_t Operand = 0;
  bool Failed = false;  // division by zero shown; only clearing helps

 private:
  void Calculate(char key);
};

class TProgCalculator : public TWindow {
 public:
  TProgCalculator();
  ~TProgCalculator() override;

  // The open window, nullptr when there is none.
  static TProgCalculator* Instance;

  TProgCalcDisplay* Display = nullptr;

 private:
  friend class TProgCalcDisplay;
  // Greys the digit keys the base does not have.
  void EnableDigits(int base);
};

// Selects the open window, or inserts a new one through the application's
// window insertion. Returns the window, nullptr when it could not be made.
TProgCalculator* OpenProgCalculator();
