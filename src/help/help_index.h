#pragma once
// The index of a help file: context numbers in ascending order and the file
// offsets of their topic records.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/stream.h"

inline constexpr uint16_t kHelpIndexType = 10001;

class THelpIndex : public TStreamable {
 public:
  THelpIndex() = default;

  // Builder for the stream registry. Counts that are negative, that do not
  // fit the stream or that contradict each other set an error and give an
  // empty index.
  static std::unique_ptr<TStreamable> Load(TStream& s);
  uint16_t StreamType() const override { return kHelpIndexType; }
  void Store(TStream& s) const override;

  // Enters a topic, keeping the contexts in order; replaces the position of
  // a context already present.
  void Add(uint16_t context, int32_t position);
  // The file offset of context's topic, 0 when the index lacks it.
  int32_t Position(uint16_t context) const;
  int Used() const { return static_cast<int>(Contexts_.size()); }
  const std::vector<uint16_t>& Contexts() const { return Contexts_; }

 private:
  std::vector<uint16_t> Contexts_;
  std::vector<int32_t> Positions_;
};
