#pragma once
// An address typed for the memory window: "SEG:OFS" in hex, a segment
// register in place of SEG and a register or a label in place of OFS
// ("DS:SI", "ES:DI", "SS:BP", "CS:start"), a label alone (a code label in
// CS, any other in DS), or an offset alone in the segment shown now.
// Letter case does not matter; a label goes before hex digits of the same
// spelling ("bad"), which a leading 0 makes a number.
#include <cstdint>
#include <optional>
#include <string_view>

#include "debugger/source_map.h"
#include "machine/registers.h"

struct TMemoryAddress {
  uint16_t Segment = 0;
  uint16_t Offset = 0;
  bool operator==(const TMemoryAddress&) const = default;
};

std::optional<TMemoryAddress> ParseMemoryAddress(std::string_view text, const TRegisters& registers,
                                                 const TSourceMap& map, uint16_t shownSegment);
