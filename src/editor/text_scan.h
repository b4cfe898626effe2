#pragma once
// Pattern scans over a contiguous run of the editor's text. Both return
// the first offset at which the whole pattern fits and matches; an empty
// pattern matches nowhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<size_t> ScanExact(const uint8_t* bytes, size_t count, std::string_view pattern);
// Only the letters a to z are folded to A to Z; every other byte, the
// accented letters of code page 437 included, must match exactly.
std::optional<size_t> ScanFolded(const uint8_t* bytes, size_t count, std::string_view pattern);
