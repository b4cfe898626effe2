#include "help/help_index.h"

#include <algorithm>

std::unique_ptr<TStreamable> THelpIndex::Load(TStream& s) {
  auto index = std::make_unique<THelpIndex>();
  const int used = s.ReadI16();
  const int capacity = s.ReadI16();
  // Six bytes per entry: a context and a position.
  if (used < 0 || capacity < used || capacity * 6 > s.Remaining()) {
    s.Error(stReadError, s.GetPos());
  }
  if (s.Status != stOk) return index;
  std::vector<uint16_t> contexts(capacity);
  std::vector<int32_t> positions(capacity);
  for (uint16_t& c : contexts) c = s.ReadU16();
  for (int32_t& p : positions) p = s.ReadI32();
  // Entries beyond the used ones are ignored.
  contexts.resize(used);
  positions.resize(used);
  index->Contexts_ = std::move(contexts);
  index->Positions_ = std::move(positions);
  return index;
}

void THelpIndex::Store(TStream& s) const {
  const auto used = static_cast<int16_t>(Contexts_.size());
  s.WriteI16(used);
  s.WriteI16(used);
  for (uint16_t c : Contexts_) s.WriteU16(c);
  for (int32_t p : Positions_) s.WriteI32(p);
}

void THelpIndex::Add(uint16_t context, int32_t position) {
  auto it = std::lower_bound(Contexts_.begin(), Contexts_.end(), context);
  auto at = Positions_.begin() + (it - Contexts_.begin());
  if (it != Contexts_.end() && *it == context) {
    *at = position;
    return;
  }
  Contexts_.insert(it, context);
  Positions_.insert(at, position);
}

int32_t THelpIndex::Position(uint16_t context) const {
  // The file's order is trusted as it stands: an index that is not sorted
  // finds less, but never reads outside it.
  const int used = Used();
  int lo = 0;
  int hi = used - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (context > Contexts_[mid]) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (context == Contexts_[mid]) lo = mid;
    }
  }
  if (lo < used && Contexts_[lo] == context) return Positions_[lo];
  return 0;
}
