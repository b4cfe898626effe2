#pragma once
// TCalculator: the "Calculator" dialog, a decimal pocket calculator with
// the four operations, percent, sign change, clear and Backspace, worked
// by mouse or keyboard. Keys: digits, "." or ",", + - * /, "%", "=" or
// Enter, Backspace, "C", Esc or Del to clear, "_" to change the sign
// (F9 stays with the IDE, which assembles with it). TDecCalcDisplay holds
// the state and keeps the keyboard focus.
#include <string>

#include "gadgets/calc_display.h"
#include "platform/ui/dialog.h"

class TDecCalcDisplay : public TCalcDisplay {
 public:
  explicit TDecCalcDisplay(const TRect& bounds);

  void Draw() override;

  std::string Number = "0";
  double Operand = 0;

 protected:
  TCalcKey KeyOf(const TKeyDownEvent& key) const override;
  void ProcessKey(TCalcKey key) override;

 private:
  void Clear();
  void Show(double value);
  void Calculate(char key);
  void Percent();
};

class TCalculator : public TDialog {
 public:
  TCalculator();

  TDecCalcDisplay* Display = nullptr;
};
