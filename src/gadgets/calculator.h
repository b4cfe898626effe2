#pragma once
// TCalculator: the "Calculator" dialog, a decimal pocket calculator with
// the four operations, percent, sign change, clear and Backspace, worked
// by mouse or keyboard. Keys: digits, "." or ",", + - * /, "%", "=" or
// Enter, Backspace, "C", Esc or Del to clear, "_" to change the sign
// (F9 stays with the IDE, which assembles with it). TCalcDisplay holds
// the state and keeps the keyboard focus.
#include <string>

#include "platform/ui/dialog.h"

// Broadcast by the calculator's keys.
constexpr uint16_t cmCalcKey = 10002;

class TCalcDisplay : public TView {
 public:
  enum TStatus : uint8_t { Start, Typing, Failed };
  static constexpr size_t MaxDigits = 12;
  static constexpr char SignKey = '\xF1';  // "±" in code page 437

  explicit TCalcDisplay(const TRect& bounds);

  void ProcessKey(char key);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  TStatus Status = Start;
  std::string Number = "0";
  char Operator = 0;
  double Operand = 0;

 private:
  void Clear();
  void StartTyping();
  void Show(double value);
  void Calculate(char key);
  void Percent();
};

class TCalculator : public TDialog {
 public:
  TCalculator();

  TCalcDisplay* Display = nullptr;
};
