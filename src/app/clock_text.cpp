#include "app/clock_text.h"

#include <cstdio>

std::string ClockText(int hour, int minute) {
  int h = hour % 12;
  if (h == 0) h = 12;
  // The hour and minute as one number whose zero in the middle becomes
  // the colon: 1 * 1000 + 45 is " 1045", shown " 1:45".
  char text[16];
  std::snprintf(text, sizeof text, "%5d", h * 1000 + minute);
  text[2] = ':';
  return std::string(text) + (hour < 12 ? " am" : " pm");
}
