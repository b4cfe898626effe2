/*
 * Computes with one pending operation, without precedence between operators. The number being
 * typed is kept as text in Number and turned into a double only when an operator, "=" or "%"
 * arrives; Operand and Operator hold the left side meanwhile. Results go through Show, which
 * formats them or enters the error state. The dialog's buttons carry the same key codes as the
 * keyboard, so both end in ProcessKey.
 */
#include "gadgets/calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/term/cp437.h"

namespace {

constexpr size_t kMaxDigits = 12;
constexpr TCalcKey kSignKey = 0xF1;  // "±" in code page 437
constexpr char kError[] = "Error";

int DigitCount(const std::string& number) {
  int n = 0;
  for (char c : number) n += c >= '0' && c <= '9';
  return n;
}

// A number as the display shows it: at most kMaxDigits significant digits,
// no exponent; empty when it does not fit.
std::string Format(double value) {
  // Also turns away the NAN that marks a division by zero.
  if (!std::isfinite(value) || std::fabs(value) >= 1e12) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", static_cast<int>(kMaxDigits), value);
  std::string out = text;
  if (out.find('e') != std::string::npos) {
    // Rounded up to 1e12: it no longer fits.
    if (std::fabs(value) >= 1) return "";
    // A small number is written out with the point: 0.00001, not 1e-05;
    // what lies beyond the last digit the display holds is zero.
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(kMaxDigits) - 1, value);
    out = text;
    // "0.00001000000" becomes "0.00001". A value too small for 11 places leaves "0.", whose point
    // goes next.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out == "-0" ? "0" : out;
}

struct TKey {
  const char* Title;
  TCalcKey Key;
};

// Four columns, five rows.
// clang-format off
constexpr TKey kKeys[5][4] = {
    {{"C", 'C'}, {"←", '\b'}, {"%", '%'}, {"/", '/'}},
    {{"7", '7'}, {"8", '8'}, {"9", '9'}, {"*", '*'}},
    {{"4", '4'}, {"5", '5'}, {"6", '6'}, {"-", '-'}},
    {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"+", '+'}},
    {{"±", kSignKey}, {"0", '0'}, {".", '.'}, {"=", '='}},
};
// clang-format on

}  // namespace

TDecCalcDisplay::TDecCalcDisplay(const TRect& bounds) : TCalcDisplay(bounds) {}

void TDecCalcDisplay::Clear() {
  Status = hsStart;
  Number = "0";
  Operator = 0;
  Operand = 0;
}

void TDecCalcDisplay::Show(double value) {
  Number = Format(value);
  // With hsStart the next digit begins a new number instead of extending the result.
  Status = Number.empty() ? hsError : hsStart;
  if (Number.empty()) Number = kError;
}

void TDecCalcDisplay::Calculate(char key) {
  // Without a newly typed number nothing is computed, so a second operator just replaces the
  // first. In 5 + 3 * the "*" shows 8 and keeps it as the left side.
  if (Status == hsTyping) {
    double right = std::strtod(Number.c_str(), nullptr);
    double result = right;
    switch (Operator) {
      case '+': result = Operand + right; break;
      case '-': result = Operand - right; break;
      case '*': result = Operand * right; break;
      case '/': result = right == 0 ? NAN : Operand / right; break;
      default: break;
    }
    Show(result);
  }
  Operator = key == '=' ? 0 : key;
  Operand = Status == hsError ? 0 : std::strtod(Number.c_str(), nullptr);
}

// As on a pocket calculator: 200+5% is 210, 200*5% is 10, 200/5% is 4000,
// 5% alone is 0.05.
void TDecCalcDisplay::Percent() {
  double value = std::strtod(Number.c_str(), nullptr);
  double result = value / 100;
  switch (Operator) {
    case '+': result = Operand + Operand * value / 100; break;
    case '-': result = Operand - Operand * value / 100; break;
    case '*': result = Operand * value / 100; break;
    case '/': result = value == 0 ? NAN : Operand * 100 / value; break;
    default: break;
  }
  Show(result);
  // Otherwise a number typed next would be combined with the old operator at "=".
  Operator = 0;
  Operand = Status == hsError ? 0 : result;
}

TCalcKey TDecCalcDisplay::KeyOf(const TKeyDownEvent& key) const {
  if (key.KeyCode == kbDel) return 'C';
  // Other function keys stay with the framework.
  return key.CharCode() ? key.CharCode() : kNoKey;
}

void TDecCalcDisplay::ProcessKey(TCalcKey key) {
  // Aliases are resolved before the error test, so that Esc, as "C", still clears an error.
  if (key == ',') key = '.';
  if (key == '\x1B') key = 'C';
  if (key == '\r') key = '=';
  if (key == '_') key = kSignKey;
  if (Status == hsError && key != 'C') return;
  if (key >= '0' && key <= '9') {
    // StartNumber is asked first because it also sets Status. A lone "0" is dropped so that typing
    // 5 gives "5", not "05".
    if (StartNumber() || Number == "0") Number.clear();
    if (Number == "-0") Number = "-";
    if (DigitCount(Number) < static_cast<int>(kMaxDigits)) Number += static_cast<char>(key);
  } else if (key == '.') {
    if (StartNumber()) Number = "0";
    if (Number.find('.') == std::string::npos) Number += '.';
  } else if (key == '\b') {
    // Backspace on a finished result does not shorten it but resets the display to "0".
    if (StartNumber()) Number = "0";
    Number.pop_back();
    if (Number.empty() || Number == "-") Number = "0";
  } else if (key == 'C') {
    Clear();
  } else if (key == kSignKey) {
    if (Number[0] == '-') Number.erase(0, 1);
    else if (Number != "0") Number.insert(0, 1, '-');
  } else if (key == '%') {
    Percent();
  } else if (key == '+' || key == '-' || key == '*' || key == '/' || key == '=') {
    Calculate(static_cast<char>(key));
  }
}

void TDecCalcDisplay::Draw() {
  TDrawBuffer b;
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  b.MoveChar(0, ' ', color, Size.x);
  // Leaves one blank column at the right. Even a long result such as -0.000123456789012, with 18
  // characters, fits the 20 columns.
  b.MoveStr(Size.x - 1 - static_cast<int>(Number.size()), Number, color);
  WriteLine(0, 0, Size.x, 1, b);
}

TCalculator::TCalculator() : TDialog(TRect(0, 0, 26, 14), "Calculator") {
  Options |= ofCentered | ofFirstClick;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 4; ++col) {
      const TKey& k = kKeys[row][col];
      // Keys of 5 by 2 cells adjoin each other; the last starts at column 18, row 11 and ends
      // before column 23, row 13, inside the 26 by 14 dialog.
      int x = 3 + col * 5, y = 3 + row * 2;
      Insert(new TKeyButton(TRect(x, y, x + 5, y + 2), ToCp437(k.Title), k.Key));
    }
  Display = new TDecCalcDisplay(TRect(3, 1, 23, 2));
  Insert(Display);
}
