/*
 * Folds letter case byte by byte and trims text by narrowing views. The string case functions
 * return new strings, while the trimming ones return views into the caller's text, which must
 * outlive them.
 */
#include "platform/dos/dos_text.h"

std::string AsciiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(AsciiUpperCase(static_cast<unsigned char>(c)));
  return out;
}

// Small letters without a capital in the code page, such as 0x85 (à), come back unchanged.
unsigned char UpperCase437(unsigned char c) {
  switch (c) {
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x84: return 0x8E;  // ä
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0x94: return 0x99;  // ö
    case 0xA4: return 0xA5;  // ñ
    default: return AsciiUpperCase(c);
  }
}

std::string UpperCase437(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(UpperCase437(static_cast<unsigned char>(c)));
  return out;
}

std::string_view TrimLeading(std::string_view s, std::string_view set) {
  size_t start = s.find_first_not_of(set);
  // Empty text, or text made up only of set characters, gives an empty view.
  return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

std::string_view TrimTrailing(std::string_view s, std::string_view set) {
  size_t end = s.find_last_not_of(set);
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::string_view Trim(std::string_view s, std::string_view set) { return TrimTrailing(TrimLeading(s, set), set); }
