/*
 * Loads the capabilities of six terminal types and checks the strings built from them, and the
 * lengths reported for them, against tiparm's result for the same numbers. Capabilities with one
 * parameter run through a list of values; cursor address, scroll region and repeat run through
 * pairs.
 */
#include "platform/term/terminfo_caps.h"

#include <gtest/gtest.h>

#include <curses.h>
#include <term.h>

#include <string>

// The capabilities are formatted and measured without terminfo's
// interpreter where their form allows; every string must still be the one
// terminfo makes.
TEST(TerminfoCapsTest, FormatsEveryCapabilityAsTerminfoDoes) {
  for (const char* term : {"xterm-256color", "tmux-256color", "screen", "linux", "vt220", "vt100"}) {
    auto caps = TTerminfoCaps::Load(term, -1);
    ASSERT_TRUE(caps) << term;
    const std::string* oneParam[] = {&caps->CursorDown,     &caps->CursorUp,       &caps->CursorRight,
                                     &caps->CursorLeft,     &caps->ColumnAddress,  &caps->RowAddress,
                                     &caps->InsertChars,    &caps->DeleteChars,    &caps->InsertLines,
                                     &caps->DeleteLines,    &caps->ScrollForwardN, &caps->ScrollReverseN,
                                     &caps->SetForeground,  &caps->SetBackground,  &caps->SetCursorStyle};
    for (const std::string* cap : oneParam) {
      if (cap->empty()) continue;
      // These sit around changes in length or form: a capability with %i sends 9 as 10 and 99 as
      // 100, and colours below 8, below 16 and above can each have their own form.
      for (int n : {0, 1, 7, 9, 10, 79, 99, 100, 255}) {
        const char* expected = tiparm(cap->c_str(), static_cast<long>(n));
        ASSERT_TRUE(expected);
        EXPECT_EQ(caps->Param(*cap, n), expected) << term << " " << *cap << " " << n;
        EXPECT_EQ(caps->ParamLength(*cap, n), std::string(expected).size()) << term << " " << *cap << " " << n;
      }
    }
    for (auto [a, b] : {std::pair{0, 0}, {0, 79}, {24, 0}, {9, 99}, {199, 511}}) {
      // The pair is row, then column, as the capability wants it, while Goto takes the column
      // first. With {24, 0} an xterm gets "\x1b[25;1H".
      EXPECT_EQ(caps->Goto(b, a), tiparm(caps->CursorAddress.c_str(), static_cast<long>(a), static_cast<long>(b)))
          << term;
      EXPECT_EQ(caps->ParamLength(caps->CursorAddress, a, b), caps->Goto(b, a).size()) << term;
      if (!caps->ScrollRegion.empty())
        EXPECT_EQ(caps->Param(caps->ScrollRegion, a, b),
                  tiparm(caps->ScrollRegion.c_str(), static_cast<long>(a), static_cast<long>(b)))
            << term;
      // The count is b + 1 so that it is never zero; {199, 511} asks for 'R' 512 times.
      if (!caps->Repeat.empty())
        EXPECT_EQ(caps->Param(caps->Repeat, 'A' + a % 26, b + 1),
                  tiparm(caps->Repeat.c_str(), static_cast<long>('A' + a % 26), static_cast<long>(b + 1)))
            << term;
    }
  }
}
