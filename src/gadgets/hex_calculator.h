#pragma once
// THexCalculator: the modeless "Hex Calculator" dialog, a pocket calculator
// on 32-bit integers in hexadecimal. Each one keeps its own state in its
// display.
#include "platform/ui/dialog.h"

class THexCalcDisplay;

class THexCalculator : public TDialog {
 public:
  THexCalculator();

  THexCalcDisplay* Display = nullptr;
};
