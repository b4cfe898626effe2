/*
 * Converts between digit keys, values and text and computes on 32-bit values, keeping no state
 * between calls.
 */
#include "gadgets/calc_numbers.h"

int DigitValue(TCalcKey key) {
  if (key >= '0' && key <= '9') return key - '0';
  if (key >= 'A' && key <= 'F') return key - 'A' + 10;
  return -1;
}

std::string InBase(uint32_t value, int base, size_t minDigits) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // Runs at least once, so 0 gives "0". Digits come lowest first, each put in front: 255 in base
  // 16 becomes "F", then "FF".
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value);
  if (out.size() < minDigits) out.insert(0, minDigits - out.size(), '0');
  return out;
}

bool Compute32(char op, uint32_t left, uint32_t right, uint32_t& result) {
  switch (op) {
    case '+': result = left + right; return true;
    // Unsigned, so 0 - 1 wraps to 0xFFFFFFFF.
    case '-': result = left - right; return true;
    case '*': result = left * right; return true;
    case '&': result = left & right; return true;
    case '|': result = left | right; return true;
    default: return false;
  }
}
