#pragma once
// An owning list of strings, kept in insertion order or sorted. The sorted
// form compares without regard to case (names typed by users and file
// names alike) and can refuse duplicates.
#include <string>
#include <string_view>
#include <vector>

class TStringCollection {
 public:
  enum class TOrder { Insertion, Sorted };

  explicit TStringCollection(TOrder order = TOrder::Insertion, bool duplicates = true)
      : Order_(order), Duplicates_(duplicates) {}

  int Count() const { return static_cast<int>(Items_.size()); }
  const std::string& At(int index) const { return Items_[index]; }
  bool Sorted() const { return Order_ == TOrder::Sorted; }

  // Adds s (at the end, or at its place when sorted); returns its index,
  // or -1 when a sorted collection without duplicates holds it already.
  int Insert(std::string s);
  // Inserts at index in an unsorted collection (clamped to 0..Count()).
  void AtInsert(int index, std::string s);
  void AtRemove(int index);

  // Sorted: binary search, index is the match or the place it would go.
  // Unsorted: the first exact match. False when not found.
  bool Search(std::string_view key, int& index) const;
  int IndexOf(std::string_view key) const;

  auto begin() const { return Items_.begin(); }
  auto end() const { return Items_.end(); }

  // The comparison of the sorted form: case-folded (a to z), then bytes.
  static int Compare(std::string_view a, std::string_view b);

 private:
  TOrder Order_;
  bool Duplicates_;
  std::vector<std::string> Items_;
};
