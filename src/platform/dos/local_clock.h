#pragma once
// The host's local time as the DOS and the BIOS report it.
#include <cstdint>

struct TLocalTime {
  int Year = 1980, Month = 1, Day = 1, WeekDay = 0;  // WeekDay 0 is Sunday
  int Hour = 0, Minute = 0, Second = 0, Hundredths = 0;
};

TLocalTime LocalTimeNow();
// The BIOS's timer ticks since midnight (18.2 a second).
uint32_t TicksSinceMidnight(const TLocalTime& time);
