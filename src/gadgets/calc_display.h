#pragma once
// TCalcDisplay: what the three calculators share in the view that shows
// their number. It keeps the keyboard focus of its window and receives
// the keys, typed or pressed on the window's own TKeyButtons; every other
// broadcast passes it by, so that Alt+digit and the command set change
// reach the windows behind. A calculator's display says which keys it
// takes and what they do.
#include <cstdint>

#include "gadgets/key_button.h"
#include "platform/ui/view.h"

enum TCalcStatus : uint8_t {
  hsStart = 0,    // the next digit starts a new number
  hsTyping = 1,   // a number is being typed
  hsError = 2,    // an error message is shown; only clearing is taken
  hsEntered = 3,  // a number stands complete as the right operand: the
                  // next digit starts a new one, an operator computes
};

constexpr char kDivisionByZero[] = "division by zero";

class TCalcDisplay : public TView {
 public:
  explicit TCalcDisplay(const TRect& bounds);

  // One key: letters are folded to upper case, then the display takes it
  // and is drawn anew.
  void Press(TCalcKey key);

  void HandleEvent(TEvent& event) override;
  // The colour of an input line of the dialog.
  const TPalette& GetPalette() const override;

  TCalcStatus Status = hsStart;
  char Operator = 0;  // the pending operator key, 0 before the first

 protected:
  // The key a key press stands for; kNoKey when the press stays with the
  // framework.
  static constexpr TCalcKey kNoKey = 0xFFFF;
  virtual TCalcKey KeyOf(const TKeyDownEvent& key) const = 0;
  virtual void ProcessKey(TCalcKey key) = 0;
  // A digit is typed: Status becomes hsTyping. True when a new number
  // starts, which the display then clears.
  bool StartNumber();
};
