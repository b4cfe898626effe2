/*
 * Detects LF-only text and converts it to CR LF and back. Expansion works on raw bytes and needs
 * room for ExpandedLength bytes at the target; collapsing builds a new string.
 */
#include "editor/line_ends.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos_text.h"

bool HasLfOnlyLineEnds(const uint8_t* bytes, size_t count) {
  return count > 0 && std::memchr(bytes, kCR, count) == nullptr &&
         std::memchr(bytes, kLF, count) != nullptr;
}

size_t ExpandedLength(const uint8_t* bytes, size_t count) {
  return count + static_cast<size_t>(std::count(bytes, bytes + count, kLF));
}

size_t ExpandLineEnds(const uint8_t* from, size_t count, uint8_t* to) {
  size_t length = ExpandedLength(from, count);
  // Back to front: the write position never falls behind the read position.
  uint8_t* out = to + length;
  for (const uint8_t* in = from + count; in != from;) {
    uint8_t c = *--in;
    *--out = c;
    // LF is written first and CR after it because the output runs backwards: "a LF b" grows from 3
    // bytes to 4, "a CR LF b".
    if (c == kLF) *--out = kCR;
  }
  return length;
}

std::string CollapseLineEnds(std::string_view first, std::string_view second) {
  std::string out;
  out.reserve(first.size() + second.size());
  auto at = [&](size_t i) { return i < first.size() ? first[i] : second[i - first.size()]; };
  size_t total = first.size() + second.size();
  for (size_t i = 0; i < total; ++i) {
    char c = at(i);
    // A pair may straddle the two pieces, hence the joint index: "a CR" and "LF b" give "a LF b".
    // A CR without LF after it stays.
    if (c == kCR && i + 1 < total && at(i + 1) == kLF) continue;
    out.push_back(c);
  }
  return out;
}
