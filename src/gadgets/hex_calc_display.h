#pragma once
// THexCalcDisplay: the line of the hex calculator that shows the number
// and does the arithmetic on 32-bit integers.
#include <cstdint>
#include <string>

#include "gadgets/calc_display.h"

class THexCalcDisplay : public TCalcDisplay {
 public:
  static constexpr size_t kMaxNumber = 20;

  explicit THexCalcDisplay(const TRect& bounds);

  // Status hsStart, Number "0".
  void Clear();

  void Draw() override;

  std::string Number;
  int32_t Operand = 0;

 protected:
  // Every key press is the display's, whatever the key.
  TCalcKey KeyOf(const TKeyDownEvent& key) const override { return key.CharCode(); }
  // A digit, an operator or an editing key.
  void ProcessKey(TCalcKey key) override;

 private:
  void Calculate(char key);
};
