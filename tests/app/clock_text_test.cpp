/*
 * Checks the edges of the twelve-hour form: hour 0 reads as 12 am, and one-digit hours get a
 * leading space.
 */
#include "app/clock_text.h"

#include <gtest/gtest.h>

TEST(ClockText, TwelveHourFormWithColonInPlaceOfTheMiddleZero) {
  struct {
    int Hour, Minute;
    const char* Text;
  } cases[] = {
      {0, 7, "12:07 am"}, {12, 0, "12:00 pm"}, {13, 45, " 1:45 pm"},
      {9, 5, " 9:05 am"}, {23, 59, "11:59 pm"}, {11, 30, "11:30 am"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.Hour, c.Minute), c.Text) << c.Hour << ":" << c.Minute;
}
