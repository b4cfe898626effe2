/*
 * Tests a string store that keeps a separate list for each numeric id. Its contents outlive a
 * single test, so the fixture clears it before and after.
 */
#include "platform/ui/history_store.h"

#include <gtest/gtest.h>

namespace {

class HistoryStore : public ::testing::Test {
 protected:
  void SetUp() override { ClearHistory(); }
  void TearDown() override { ClearHistory(); }
};

TEST_F(HistoryStore, NewestFirstWithoutDuplicatesPerId) {
  HistoryAdd(10, "mov");
  HistoryAdd(10, "");
  HistoryAdd(10, "int");
  // The repeated "mov" moves back to the front, and the empty string was not stored, so the count
  // is 2.
  HistoryAdd(10, "mov");
  HistoryAdd(11, "other");
  ASSERT_EQ(HistoryCount(10), 2);
  EXPECT_EQ(HistoryStr(10, 0), "mov");
  EXPECT_EQ(HistoryStr(10, 1), "int");
  EXPECT_EQ(HistoryStr(10, 2), "");
  EXPECT_EQ(HistoryStr(10, -1), "");
  EXPECT_EQ(HistoryCount(11), 1);
  EXPECT_EQ(HistoryCount(12), 0);
}

TEST_F(HistoryStore, KeepsOnlyTheNewestEntries) {
  // Adds 0 to kHistoryLimit + 4, five too many: 0 to 4 drop out and "5" is the oldest left.
  for (int i = 0; i < kHistoryLimit + 5; ++i) HistoryAdd(1, std::to_string(i));
  ASSERT_EQ(HistoryCount(1), kHistoryLimit);
  EXPECT_EQ(HistoryStr(1, 0), std::to_string(kHistoryLimit + 4));
  EXPECT_EQ(HistoryStr(1, kHistoryLimit - 1), "5");
}

}  // namespace
