#pragma once
// The records of the steps taken, to go back through them. They are
// grouped by the command that took them: one F7 is one instruction, one
// F8 or run may be many, and one step back takes back one group. The
// records of the last kKeptSteps instructions are kept; older ones go,
// and a group that lost its first records goes back only as far as they
// reach.
#include <cstddef>
#include <deque>
#include <vector>

#include "machine/machine.h"

inline constexpr size_t kKeptSteps = 250'000;

class TStepHistory {
 public:
  explicit TStepHistory(size_t kept = kKeptSteps) : Kept_(kept) {}

  // The records added from now on are one group.
  void BeginGroup();
  void Add(TStepRecord&& record);
  bool Empty() const { return Records_.empty(); }
  size_t Steps() const { return Records_.size(); }
  // The last group's records, the last first, taken off.
  std::vector<TStepRecord> TakeLastGroup();
  void Clear();
  // The bytes the records hold, theirs and their lists of changes.
  size_t Bytes() const;

 private:
  size_t Kept_;
  std::deque<TStepRecord> Records_;
  // Where each group starts in Records_; the first may lie before the
  // records that are left.
  std::deque<size_t> Groups_;
  size_t Dropped_ = 0;  // records dropped from the front, counted into the starts
};
