/*
 * Splits the host's current time into calendar fields and converts such fields to BIOS timer
 * ticks.
 */
#include "platform/dos/local_clock.h"

#include <sys/time.h>

#include <ctime>

TLocalTime LocalTimeNow() {
  timeval now;
  gettimeofday(&now, nullptr);
  std::tm local;
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  TLocalTime t;
  t.Year = local.tm_year + 1900;
  t.Month = local.tm_mon + 1;
  t.Day = local.tm_mday;
  t.WeekDay = local.tm_wday;
  t.Hour = local.tm_hour;
  t.Minute = local.tm_min;
  t.Second = local.tm_sec;
  t.Hundredths = static_cast<int>(now.tv_usec / 10000);
  return t;
}

uint32_t TicksSinceMidnight(const TLocalTime& t) {
  // The timer runs at 1193180 Hz divided by 65536.
  uint64_t centiseconds = ((t.Hour * 60ull + t.Minute) * 60 + t.Second) * 100 + t.Hundredths;
  // The product can pass 10^13, hence the 64-bit arithmetic; noon, 4320000 centiseconds, gives
  // 786520 ticks, rounded down.
  return static_cast<uint32_t>(centiseconds * 1193180 / 65536 / 100);
}
