#pragma once
// THexCalcDisplay: the line of the hex calculator that shows the number
// and does the arithmetic. It keeps the keyboard focus of its dialog; the
// dialog's buttons reach it as cmCalcButton broadcasts.
#include <cstdint>
#include <string>

#include "platform/ui/view.h"

// Broadcast by a calculator button, with the button as information.
constexpr uint16_t cmCalcButton = 10001;

enum : uint8_t {
  hsStart = 0,   // the next digit starts a new number
  hsTyping = 1,  // a number is being typed
  hsError = 2,   // an error message is shown
};

class THexCalcDisplay : public TView {
 public:
  static constexpr size_t MaxNumber = 20;

  explicit THexCalcDisplay(const TRect& bounds);

  // Status hsStart, Number "0".
  void Clear();
  // One key of the calculator: a digit, an operator or an editing key.
  void ProcessKey(char key);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  uint8_t Status = hsStart;
  std::string Number;
  char Operator = 0;
  int32_t Operand = 0;

 private:
  void StartTyping();
  void Calculate(char key);
};
