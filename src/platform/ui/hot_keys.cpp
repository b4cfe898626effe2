/*
 * Reads tilde-marked texts and translates between characters and Alt key codes. Such a code holds
 * the scan code in its high byte and zero in its low byte. One letter table serves both
 * directions, while the digits are computed from their consecutive scan codes.
 */
#include "platform/ui/hot_keys.h"

#include <cstring>

#include "platform/dos/dos_text.h"

namespace {

// Letters by scan code, as the rows of the PC keyboard give them.
constexpr unsigned char kLetterScans[][2] = {
    {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14}, {'Y', 0x15}, {'U', 0x16},
    {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21},
    {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {'Z', 0x2C}, {'X', 0x2D},
    {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32},
};

constexpr unsigned char kAltSpaceChar = 0xF0;

}  // namespace

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

unsigned char HotKey(std::string_view text) {
  size_t p = text.find('~');
  // A tilde that ends the text marks nothing, and "O~K~" gives 'K'.
  if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
  return UpperCase437(static_cast<unsigned char>(text[p + 1]));
}

unsigned char GetAltChar(TKeyCode keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  unsigned scan = keyCode >> 8;
  if (keyCode == kbAltSpace) return kAltSpaceChar;
  for (const auto& e : kLetterScans)
    if (e[1] == scan) return e[0];
  // The scan codes from 0x78 run in step with the digits from 1: 0x7A gives '3'. Zero follows the
  // nine and is handled apart.
  if (scan >= 0x78 && scan <= 0x80) return static_cast<unsigned char>('1' + scan - 0x78);
  if (scan == 0x81) return '0';
  if (scan == 0x82) return '-';
  if (scan == 0x83) return '=';
  return 0;
}

TKeyCode GetAltCode(unsigned char c) {
  // Folding first makes 'k' and 'K' find the same table row and give 0x2500.
  c = UpperCase437(c);
  if (c == kAltSpaceChar) return kbAltSpace;
  for (const auto& e : kLetterScans)
    if (e[0] == c) return static_cast<TKeyCode>(e[1] << 8);
  if (c >= '1' && c <= '9') return static_cast<TKeyCode>((0x78 + c - '1') << 8);
  if (c == '0') return kbAlt0;
  if (c == '-') return kbAltMinus;
  if (c == '=') return kbAltEqual;
  return kbNoKey;
}
