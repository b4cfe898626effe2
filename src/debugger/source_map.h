#pragma once
// Source lines and labels of the program being debugged, from its
// listing: which line's code lies at an offset of the code segment, where
// a line's code starts, and the labels by offset and by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/listing.h"

struct TLabelPlace {
  uint16_t Offset = 0;
  bool Code = false;  // in the code segment (CS), else in the data (DS)
};

class TSourceMap {
 public:
  TSourceMap() = default;
  explicit TSourceMap(const TListing& listing);

  bool Empty() const { return Code_.empty(); }
  // The line (from 1) of the code at offset of the code segment; 0: none.
  int LineAt(uint16_t offset) const;
  // Where line's code starts; none for a line without code.
  std::optional<uint16_t> OffsetOf(int line) const;
  // The line's code starts at offset (an instruction of its own).
  bool StartsLine(uint16_t offset) const;
  // Where the data of a data line that holds offset ends; none when
  // offset is no such line's.
  std::optional<uint32_t> DataEnd(uint16_t offset) const;
  // The label of the code at offset; nullptr when it has none.
  const std::string* LabelAt(uint16_t offset) const;
  // A label by its name in any letter case.
  std::optional<TLabelPlace> FindLabel(std::string_view name) const;

 private:
  struct TRun {
    uint32_t Offset, Size;
    int Line;
    bool Data;
  };
  // The run that holds offset; nullptr for none.
  const TRun* RunAt(uint16_t offset) const;
  struct TLabel {
    std::string Name;
    TLabelPlace Place;
  };
  std::vector<TRun> Code_;       // of the code segment, by offset
  std::vector<TLabel> Labels_;   // by offset
};
