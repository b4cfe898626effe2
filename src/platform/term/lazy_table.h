#pragma once
// Values by a small index, each made the first time it is asked for: the
// strings and lengths terminfo makes for the renderer, which would cost a
// call into terminfo's interpreter every time. A value equal to T{} (an
// empty string, a length 0) counts as not made yet, so T{} is never a
// value kept. The table grows without moving what it holds.
#include <algorithm>
#include <cstddef>
#include <deque>

template <class T>
class TLazyTable {
 public:
  // The value at i; make() gives it the first time.
  template <class Make>
  const T& Get(size_t i, Make make) {
    if (i < Values_.size() && Values_[i] != T{}) return Values_[i];
    return Fill(i, make);
  }
  void Clear() { Values_.clear(); }

 private:
  template <class Make>
  const T& Fill(size_t i, Make make) {
    if (i >= Values_.size()) Values_.resize(std::max(i + 1, 2 * Values_.size()));
    return Values_[i] = make();
  }
  std::deque<T> Values_;
};
