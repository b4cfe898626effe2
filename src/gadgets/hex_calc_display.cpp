#include "gadgets/hex_calc_display.h"

#include <algorithm>

#include "gadgets/calc_numbers.h"

namespace {

// Up to 8 significant digits; more, or anything that is not a hexadecimal
// number (the error message), reads as 0.
int32_t ValueOf(const std::string& number) {
  size_t first = number.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (number.size() - first > 8) return 0;
  uint32_t value = 0;
  for (size_t i = first; i < number.size(); ++i) {
    int digit = DigitValue(static_cast<unsigned char>(number[i]));
    if (digit < 0) return 0;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(value);
}

bool IsOperator(TCalcKey key) {
  return key == '+' || key == '-' || key == '*' || key == '/' || key == '%' || key == '&' || key == '|' ||
         key == '^' || key == '<' || key == '>' || key == '=' || key == '\r';
}

}  // namespace

THexCalcDisplay::THexCalcDisplay(const TRect& bounds) : TCalcDisplay(bounds) { Clear(); }

void THexCalcDisplay::Clear() {
  Status = hsStart;
  Number = "0";
}

void THexCalcDisplay::Calculate(char key) {
  if (Status == hsTyping) {
    Status = hsStart;
    // Wrapping 32-bit arithmetic, as the register of a processor would.
    uint32_t left = static_cast<uint32_t>(Operand);
    int32_t right = ValueOf(Number);
    uint32_t r = static_cast<uint32_t>(right);
    bool shown = true;
    uint32_t result = r;
    switch (Operator) {
      case '/':
      case '%':
        if (right == 0) {
          shown = false;
        } else if (Operand == INT32_MIN && right == -1) {
          // The one quotient that does not fit: it wraps to itself.
          result = Operator == '/' ? left : 0;
        } else {
          result = static_cast<uint32_t>(Operator == '/' ? Operand / right : Operand % right);
        }
        break;
      case '<': result = left << (r & 31); break;
      case '>': result = left >> (r & 31); break;
      // + - * & |; for "^", "=", Enter or none the display keeps R.
      default: Compute32(Operator, left, r, result); break;
    }
    if (shown) {
      Number = InBase(result, 16, 8);
    } else {
      Status = hsError;
      Number = kDivisionByZero;
    }
  }
  // Also without typing, so that a second operator replaces the first.
  Operator = key;
  Operand = ValueOf(Number);
}

void THexCalcDisplay::ProcessKey(TCalcKey key) {
  if (Status == hsError && key != 'L') return;
  if (DigitValue(key) >= 0) {
    if (StartNumber() || Number == "0") Number.clear();
    if (Number.size() < kMaxNumber) Number += static_cast<char>(key);
  } else if (key == '\b' || key == '\x1B') {
    if (StartNumber()) Number = "0";
    if (Number.size() == 1) Number = "0";
    else Number.pop_back();
  } else if (key == 'L') {
    Clear();
  } else if (IsOperator(key)) {
    Calculate(static_cast<char>(key));
  }
}

void THexCalcDisplay::Draw() {
  TDrawBuffer b;
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  b.MoveChar(0, ' ', color, Size.x);
  // Right-aligned two columns before the edge; an entry longer than the
  // room shows its last digits, the ones being typed.
  int room = std::max(0, Size.x - 2);
  std::string_view shown = Number;
  if (static_cast<int>(shown.size()) > room) shown.remove_prefix(shown.size() - room);
  b.MoveStr(room - static_cast<int>(shown.size()), shown, color);
  WriteLine(0, 0, Size.x, 1, b);
}
