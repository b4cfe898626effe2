#include "app/clock_view.h"

#include <chrono>
#include <ctime>

#include "app/clock_text.h"
#include "platform/ui/draw_buffer.h"

namespace {

void LocalTimeOfDay(int& hour, int& minute) {
  // The idle processing asks after every batch of events. Time zones differ
  // from UTC by whole minutes, so the local time is worked out once a minute.
  static std::time_t lastMinute = -1;
  static int lastHour = 0, lastMin = 0;
  std::time_t now = std::time(nullptr);
  if (now / 60 != lastMinute) {
    std::tm local{};
    localtime_r(&now, &local);
    lastMinute = now / 60;
    lastHour = local.tm_hour;
    lastMin = local.tm_min;
  }
  hour = lastHour;
  minute = lastMin;
}

}  // namespace

void (*TClockView::TimeOfDay)(int&, int&) = LocalTimeOfDay;

TClockView::TClockView(const TRect& bounds) : TView(bounds) { Update(); }

void TClockView::Update() {
  int hour, minute;
  TimeOfDay(hour, minute);
  if (hour == Hour && minute == Minute) return;
  Hour = static_cast<int16_t>(hour);
  Minute = static_cast<int16_t>(minute);
  DrawView();
}

uint64_t TClockView::MsToNextMinute() {
  using namespace std::chrono;
  // Time zones differ from UTC by whole minutes, so the minute turns at
  // the same instant in local time.
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 60000;
  constexpr uint64_t kLate = 20;  // wake after the turn, not just before it
  return static_cast<uint64_t>(60000 - ms) + kLate;
}

void TClockView::Draw() {
  // No palette of its own: index 2 is the menu line's normal text.
  auto color = static_cast<uint8_t>(GetColor(2));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveStr(0, ClockText(Hour, Minute), color);
  WriteLine(0, 0, Size.x, 1, b);
}
