/*
 * Keeps strings in a vector, either as they come or ordered by Compare. Search and Insert both
 * rely on that order when the collection is sorted, while an unsorted one is scanned from the
 * front for an exact match.
 */
#include "platform/ui/string_collection.h"

#include <algorithm>

#include "platform/dos/dos_text.h"

int TStringCollection::Compare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Held as unsigned char so that bytes from 0x80 up sort after ASCII.
    unsigned char x = AsciiUpperCase(a[i]), y = AsciiUpperCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Breaks ties of case: "Abc" comes before "abc". Only identical strings give 0, so names
  // differing in case are not duplicates.
  int c = a.compare(b);
  return (c > 0) - (c < 0);
}

bool TStringCollection::Search(std::string_view key, int& index) const {
  if (!Sorted()) {
    index = IndexOf(key);
    return index >= 0;
  }
  auto it = std::lower_bound(Items_.begin(), Items_.end(), key,
                             [](const std::string& item, std::string_view k) { return Compare(item, k) < 0; });
  // The first item not less than key; Count() when all are less.
  index = static_cast<int>(it - Items_.begin());
  return it != Items_.end() && Compare(*it, key) == 0;
}

int TStringCollection::IndexOf(std::string_view key) const {
  auto it = std::find(Items_.begin(), Items_.end(), key);
  return it == Items_.end() ? -1 : static_cast<int>(it - Items_.begin());
}

int TStringCollection::Insert(std::string s) {
  if (!Sorted()) {
    Items_.push_back(std::move(s));
    return Count() - 1;
  }
  int index;
  bool found = Search(s, index);
  if (found && !Duplicates_) return -1;
  // Equal items keep their insertion order.
  while (found && index < Count() && Compare(Items_[index], s) == 0) ++index;
  Items_.insert(Items_.begin() + index, std::move(s));
  return index;
}

// Does not look at the order, which Search needs intact in a sorted collection.
void TStringCollection::AtInsert(int index, std::string s) {
  index = std::clamp(index, 0, Count());
  Items_.insert(Items_.begin() + index, std::move(s));
}

void TStringCollection::AtRemove(int index) {
  if (index >= 0 && index < Count()) Items_.erase(Items_.begin() + index);
}
