#pragma once
// The clock at the right end of the menu line, redrawn when the minute
// changes.
#include "platform/ui/view.h"

class TClockView : public TView {
 public:
  explicit TClockView(const TRect& bounds);

  void Draw() override;
  // Reads the time of day and redraws when hour or minute changed.
  virtual void Update();

  int16_t Hour = 0;
  int16_t Minute = 99;  // no real minute, so the first update draws

  // The local time of day as hour and minute; tests put a fake here.
  static void (*TimeOfDay)(int& hour, int& minute);
  // Milliseconds until just after the minute turns, when Update has
  // something to show: the event loop sleeps that long at most.
  static uint64_t MsToNextMinute();
};
