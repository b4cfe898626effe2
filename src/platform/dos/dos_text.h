#pragma once
// The text conventions the whole system keeps, DOS's: CR LF line ends,
// the box-drawing characters of code page 437, letter case, blanks, and
// strings of a declared maximum length. The one home of these helpers.
#include <cstdint>
#include <string>
#include <string_view>

// Line ends.
inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';

// Box-drawing characters of code page 437.
struct TBoxChars {
  uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};
inline constexpr TBoxChars kSingleBox{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};  // ┌ ┐ └ ┘ ─ │
inline constexpr TBoxChars kDoubleBox{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};  // ╔ ╗ ╚ ╝ ═ ║
inline constexpr uint8_t kSingleTeeRight = 0xC3;  // ├
inline constexpr uint8_t kSingleTeeLeft = 0xB4;   // ┤
inline constexpr uint8_t kSingleTeeDown = 0xC2;   // ┬

// Letter case: AsciiUpperCase folds a to z only; UpperCase437 also the
// accented small letters of code page 437 that have a capital there.
constexpr unsigned char AsciiUpperCase(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
std::string AsciiUpperCase(std::string_view s);
unsigned char UpperCase437(unsigned char c);
std::string UpperCase437(std::string_view s);

// Blanks.
inline constexpr std::string_view kBlankAndTab = " \t";
// s without the leading (trailing, both) characters of set.
std::string_view TrimLeading(std::string_view s, std::string_view set = kBlankAndTab);
std::string_view TrimTrailing(std::string_view s, std::string_view set = kBlankAndTab);
std::string_view Trim(std::string_view s, std::string_view set = kBlankAndTab);

// The system's strings have a declared maximum length (file names and paths
// 79 characters, option strings and lines 255); assigning a longer value
// keeps its first characters. This is the one place that cuts.
constexpr size_t kPathLength = 79;
constexpr size_t kLineLength = 255;

inline std::string CutString(std::string_view s, size_t maxLength) {
  return std::string(s.substr(0, maxLength));
}
