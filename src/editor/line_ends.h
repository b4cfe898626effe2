#pragma once
// Files whose lines end in LF alone are edited with CR LF like every other
// text and get their LF-only line ends back when written. Files with CR LF
// or with mixed line ends are kept byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// At least one LF and no CR at all.
bool HasLfOnlyLineEnds(const uint8_t* bytes, size_t count);

// The count bytes at from become the same text with every LF preceded by
// a CR, written to `to`, which may be from itself (the conversion runs
// from the back). Returns the converted length.
size_t ExpandLineEnds(const uint8_t* from, size_t count, uint8_t* to);
size_t ExpandedLength(const uint8_t* bytes, size_t count);

// The text given as two pieces (the halves around the gap) with every
// CR LF turned back into LF.
std::string CollapseLineEnds(std::string_view first, std::string_view second);
