#include "debugger/step_history.h"

void TStepHistory::BeginGroup() {
  // An empty group is not kept: it would take back nothing.
  if (!Groups_.empty() && Groups_.back() == Dropped_ + Records_.size()) return;
  Groups_.push_back(Dropped_ + Records_.size());
}

void TStepHistory::Add(TStepRecord&& record) {
  if (Groups_.empty()) BeginGroup();
  Records_.push_back(std::move(record));
  if (Records_.size() <= Kept_) return;
  Records_.pop_front();
  ++Dropped_;
  while (Groups_.size() > 1 && Groups_[1] <= Dropped_) Groups_.pop_front();
}

std::vector<TStepRecord> TStepHistory::TakeLastGroup() {
  std::vector<TStepRecord> taken;
  if (Groups_.empty()) return taken;
  size_t start = Groups_.back() > Dropped_ ? Groups_.back() - Dropped_ : 0;
  Groups_.pop_back();
  while (Records_.size() > start) {
    taken.push_back(std::move(Records_.back()));
    Records_.pop_back();
  }
  if (Records_.empty()) {
    Groups_.clear();
    Dropped_ = 0;
  }
  return taken;
}

void TStepHistory::Clear() {
  Records_.clear();
  Groups_.clear();
  Dropped_ = 0;
}

size_t TStepHistory::Bytes() const {
  size_t bytes = Records_.size() * sizeof(TStepRecord) + Groups_.size() * sizeof(size_t);
  for (const TStepRecord& r : Records_) bytes += r.Changes.capacity() * sizeof(TMemoryChange);
  return bytes;
}
