/*
 * Checks the help history, a ring of topic contexts kept in globals, which RecordHelpRequest both
 * fills and walks back through. An ordinary context is stored and returned; hcPrevTopic drops the
 * current topic and returns the one before it, or 0 when none is left.
 */
#include "help/help_history.h"

#include <gtest/gtest.h>

#include "help_fixture.h"

namespace {

class HelpHistoryTest : public ::testing::Test {
 protected:
  // The history is global, so entries left by one test would change the counts and positions the
  // next one sees.
  void SetUp() override { ClearHistoryForTest(); }
};

TEST_F(HelpHistoryTest, FirstEntryGoesToSlotOneAndRepeatsAreRecordedOnce) {
  EXPECT_EQ(RecordHelpRequest(10000), 10000);
  EXPECT_EQ(HelpHistoryPos, 1);
  EXPECT_EQ(HelpHistory[1], 10000);
  EXPECT_EQ(RecordHelpRequest(10000), 10000);
  EXPECT_EQ(HelpHistoryCount, 1);
  EXPECT_EQ(HelpHistoryPos, 1);
  RecordHelpRequest(2);
  EXPECT_EQ(HelpHistoryCount, 2);
  EXPECT_EQ(RecordHelpRequest(hcPrevTopic), 10000);
}

TEST_F(HelpHistoryTest, PreviousWithEmptyHistoryShowsContextZero) {
  EXPECT_EQ(RecordHelpRequest(hcPrevTopic), 0);
  EXPECT_EQ(HelpHistoryCount, 0);
  EXPECT_EQ(HelpHistoryPos, 0);
  // Stepping back from the only topic also empties the history.
  RecordHelpRequest(7);
  EXPECT_EQ(RecordHelpRequest(hcPrevTopic), 0);
  EXPECT_EQ(HelpHistoryCount, 0);
}

TEST_F(HelpHistoryTest, RingHoldsSixteenAndWrapsAround) {
  for (int context = 1; context <= 20; ++context) RecordHelpRequest(context);
  EXPECT_EQ(HelpHistoryCount, 16);
  // There are 17 slots for at most 16 topics, so context 20 lands in slot 3.
  EXPECT_EQ(HelpHistoryPos, 20 % kHelpHistorySlots);
  // Back 15 times reaches the 15th topic before the current one...
  for (int expected = 19; expected >= 5; --expected) {
    ASSERT_EQ(RecordHelpRequest(hcPrevTopic), expected);
  }
  // ...and one more step shows context 0.
  EXPECT_EQ(RecordHelpRequest(hcPrevTopic), 0);
  EXPECT_EQ(HelpHistoryCount, 0);
  EXPECT_EQ(RecordHelpRequest(hcPrevTopic), 0);
}

TEST_F(HelpHistoryTest, SteppingBackWrapsFromSlotZeroToSixteen) {
  for (int context = 1; context <= 17; ++context) RecordHelpRequest(context);
  // Context 17 went to slot 17 % 17 = 0, so the step back must wrap to 16.
  EXPECT_EQ(HelpHistoryPos, 0);
  EXPECT_EQ(RecordHelpRequest(hcPrevTopic), 16);
  EXPECT_EQ(HelpHistoryPos, 16);
}

}  // namespace
