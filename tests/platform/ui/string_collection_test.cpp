/*
 * Checks the string collection in both its orders: by insertion, where duplicates stay and
 * positions are chosen by the caller, and sorted, where Insert and Search work out the position.
 */
#include "platform/ui/string_collection.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Items(const TStringCollection& c) { return {c.begin(), c.end()}; }

TEST(StringCollection, InsertionOrderKeepsDuplicatesAndRemoves) {
  TStringCollection c;
  c.Insert("b");
  c.Insert("a");
  c.Insert("b");
  // An index past the end appends, so "z" becomes the last item.
  c.AtInsert(99, "z");
  c.AtRemove(0);
  c.AtRemove(7);  // out of range: ignored
  EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "b", "z"}));
  EXPECT_EQ(c.IndexOf("z"), 2);
  EXPECT_EQ(c.IndexOf("q"), -1);
}

TEST(StringCollection, SortedIgnoresCaseAndRefusesDuplicatesWhenAsked) {
  TStringCollection c(TStringCollection::TOrder::Sorted, false);
  for (const char* s : {"delta", "Alpha", "charlie", "bravo"}) c.Insert(s);
  EXPECT_EQ(c.Insert("alpha"), 1);  // differs in case only: kept, after "Alpha"
  EXPECT_EQ(c.Insert("bravo"), -1);
  EXPECT_EQ(Items(c), (std::vector<std::string>{"Alpha", "alpha", "bravo", "charlie", "delta"}));

  int index = -1;
  EXPECT_FALSE(c.Search("CHARLIE", index));  // the bytes differ
  EXPECT_TRUE(c.Search("charlie", index));
  EXPECT_EQ(index, 3);
  // "beta" sorts after "Alpha" and "alpha" and before "bravo", so a failed search still sets
  // index, here to 2.
  EXPECT_FALSE(c.Search("beta", index));
  EXPECT_EQ(index, 2);  // where it would go
}

}  // namespace
