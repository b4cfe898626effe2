#pragma once
// TScrollBar: a value between Min and Max shown as a thumb between two
// arrows. Vertical when one column wide, horizontal otherwise. Clicks on
// the arrows step by ArStep, on the page areas by PgStep (repeating while
// the button is held), dragging the thumb sets the value. With
// ofPostProcess in its options it also takes the arrow and page keys of its
// owner. Every change of the value is broadcast to the owner
// (cmScrollBarChanged), a click first (cmScrollBarClicked).
#include "platform/ui/view.h"

// The parts of a scroll bar.
enum TScrollBarPart : int {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8,
};

// Options of TWindow::StandardScrollBar.
enum : uint16_t {
  sbHorizontal = 0x0000,
  sbVertical = 0x0001,
  sbHandleKeyboard = 0x0002,
};

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  // Clamps the values (Max at least Min, Value between them), redraws on a
  // change and announces a change of the value.
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
  void SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
  void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }
  // Tells the owner that the value changed.
  virtual void ScrollDraw();
  // The change that a click on part asks for.
  virtual int ScrollStep(int part);

  bool Vertical() const { return Size.x == 1; }
  // Position of the thumb from the first arrow, and the bar's length.
  int GetPos() const;
  int GetSize() const;
  // The part under a point of the view.
  int PartAt(TPoint local) const;

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;

 private:
  bool HandleKey(TEvent& event);
  void DragThumb(TEvent& event);
};
