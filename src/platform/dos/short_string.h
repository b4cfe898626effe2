#pragma once
// The system's strings have a declared maximum length (file names and paths
// 79 characters, option strings and lines 255); assigning a longer value
// keeps its first characters. This is the one place that cuts.
#include <string>
#include <string_view>

constexpr size_t kPathLength = 79;
constexpr size_t kLineLength = 255;

inline std::string CutString(std::string_view s, size_t maxLength) {
  return std::string(s.substr(0, maxLength));
}
