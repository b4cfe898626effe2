#include "debugger/source_map.h"

#include <algorithm>

#include "platform/dos/dos_text.h"

TSourceMap::TSourceMap(const TListing& listing) {
  for (const TListingCode& c : listing.Code) {
    if (listing.Sections[c.Section].Code && c.Offset <= 0xFFFF) Code_.push_back({c.Offset, c.Size, c.Line, c.Data});
  }
  std::stable_sort(Code_.begin(), Code_.end(), [](const TRun& a, const TRun& b) { return a.Offset < b.Offset; });
  for (const TListingLabel& l : listing.Labels) {
    if (l.Offset <= 0xFFFF)
      Labels_.push_back({l.Name, {static_cast<uint16_t>(l.Offset), listing.Sections[l.Section].Code}});
  }
  std::stable_sort(Labels_.begin(), Labels_.end(),
                   [](const TLabel& a, const TLabel& b) { return a.Place.Offset < b.Place.Offset; });
}

const TSourceMap::TRun* TSourceMap::RunAt(uint16_t offset) const {
  // The last run starting at or before offset, if it reaches over it.
  auto it = std::upper_bound(Code_.begin(), Code_.end(), offset,
                             [](uint16_t o, const TRun& r) { return o < r.Offset; });
  if (it == Code_.begin()) return nullptr;
  --it;
  return offset < it->Offset + it->Size ? &*it : nullptr;
}

int TSourceMap::LineAt(uint16_t offset) const {
  const TRun* run = RunAt(offset);
  return run ? run->Line : 0;
}

std::optional<uint32_t> TSourceMap::DataEnd(uint16_t offset) const {
  const TRun* run = RunAt(offset);
  if (!run || !run->Data) return std::nullopt;
  return run->Offset + run->Size;
}

std::optional<uint16_t> TSourceMap::OffsetOf(int line) const {
  std::optional<uint16_t> first;
  for (const TRun& r : Code_)
    if (r.Line == line && (!first || r.Offset < *first)) first = static_cast<uint16_t>(r.Offset);
  return first;
}

bool TSourceMap::StartsLine(uint16_t offset) const {
  int line = LineAt(offset);
  return line > 0 && OffsetOf(line) == offset;
}

const std::string* TSourceMap::LabelAt(uint16_t offset) const {
  for (const TLabel& l : Labels_)
    if (l.Place.Code && l.Place.Offset == offset) return &l.Name;
  return nullptr;
}

std::optional<TLabelPlace> TSourceMap::FindLabel(std::string_view name) const {
  std::string wanted = AsciiUpperCase(name);
  for (const TLabel& l : Labels_)
    if (AsciiUpperCase(l.Name) == wanted) return l.Place;
  return std::nullopt;
}
