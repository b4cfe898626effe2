#include "gadgets/calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_text.h"
#include "gadgets/key_button.h"

namespace {

constexpr char kError[] = "Error";

int DigitCount(const std::string& number) {
  int n = 0;
  for (char c : number) n += c >= '0' && c <= '9';
  return n;
}

// A number as the display shows it: at most MaxDigits significant digits,
// no exponent; empty when it does not fit.
std::string Format(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e12) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", static_cast<int>(TCalcDisplay::MaxDigits), value);
  std::string out = text;
  if (out.find('e') != std::string::npos) {
    // Rounded up to 1e12: it no longer fits.
    if (std::fabs(value) >= 1) return "";
    // A small number is written out with the point: 0.00001, not 1e-05;
    // what lies beyond the last digit the display holds is zero.
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(TCalcDisplay::MaxDigits) - 1, value);
    out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out == "-0" ? "0" : out;
}

struct TKey {
  const char* Title;
  char Key;
};

// Four columns, five rows.
// clang-format off
constexpr TKey kKeys[5][4] = {
    {{"C", 'C'}, {"\x1B", '\b'}, {"%", '%'}, {"/", '/'}},
    {{"7", '7'}, {"8", '8'}, {"9", '9'}, {"*", '*'}},
    {{"4", '4'}, {"5", '5'}, {"6", '6'}, {"-", '-'}},
    {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"+", '+'}},
    {{"\xF1", TCalcDisplay::SignKey}, {"0", '0'}, {".", '.'}, {"=", '='}},
};
// clang-format on

}  // namespace

TCalcDisplay::TCalcDisplay(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = evKeyDown | evBroadcast;
}

void TCalcDisplay::Clear() {
  Status = Start;
  Number = "0";
  Operator = 0;
  Operand = 0;
}

void TCalcDisplay::StartTyping() {
  if (Status != Start) return;
  Status = Typing;
  Number = "0";
}

void TCalcDisplay::Show(double value) {
  Number = Format(value);
  Status = Number.empty() ? Failed : Start;
  if (Number.empty()) Number = kError;
}

void TCalcDisplay::Calculate(char key) {
  if (Status == Typing) {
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
  Operand = Status == Failed ? 0 : std::strtod(Number.c_str(), nullptr);
}

// As on a pocket calculator: 200+5% is 210, 200*5% is 10, 200/5% is 4000,
// 5% alone is 0.05.
void TCalcDisplay::Percent() {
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
  Operator = 0;
  Operand = Status == Failed ? 0 : result;
}

void TCalcDisplay::ProcessKey(char key) {
  key = static_cast<char>(AsciiUpperCase(static_cast<unsigned char>(key)));
  if (key == ',') key = '.';
  if (key == '\x1B') key = 'C';
  if (key == '\r') key = '=';
  if (key == '_') key = SignKey;
  if (Status == Failed && key != 'C') return;
  if (key >= '0' && key <= '9') {
    StartTyping();
    if (Number == "0") Number.clear();
    if (Number == "-0") Number = "-";
    if (DigitCount(Number) < static_cast<int>(MaxDigits)) Number += key;
  } else if (key == '.') {
    StartTyping();
    if (Number.find('.') == std::string::npos) Number += '.';
  } else if (key == '\b') {
    StartTyping();
    Number.pop_back();
    if (Number.empty() || Number == "-") Number = "0";
  } else if (key == 'C') {
    Clear();
  } else if (key == SignKey) {
    if (Number[0] == '-') Number.erase(0, 1);
    else if (Number != "0") Number.insert(0, 1, '-');
  } else if (key == '%') {
    Percent();
  } else if (key == '+' || key == '-' || key == '*' || key == '/' || key == '=') {
    Calculate(key);
  } else {
    return;
  }
  DrawView();
}

void TCalcDisplay::Draw() {
  TDrawBuffer b;
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveStr(Size.x - 1 - static_cast<int>(Number.size()), Number, color);
  WriteLine(0, 0, Size.x, 1, b);
}

void TCalcDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evKeyDown) {
    char key = static_cast<char>(event.KeyDown.CharCode());
    if (event.KeyDown.KeyCode == kbDel) key = 'C';
    if (key == 0) return;  // other function keys stay with the framework
    ProcessKey(key);
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Message.Command == cmCalcKey) {
    ProcessKey(static_cast<TKeyButton*>(event.Message.InfoPtr)->Key);
    ClearEvent(event);
  }
}

const TPalette& TCalcDisplay::GetPalette() const {
  static const TPalette palette{19};
  return palette;
}

TCalculator::TCalculator() : TDialog(TRect(0, 0, 26, 14), "Calculator") {
  Options |= ofCentered | ofFirstClick;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 4; ++col) {
      const TKey& k = kKeys[row][col];
      int x = 3 + col * 5, y = 3 + row * 2;
      Insert(new TKeyButton(TRect(x, y, x + 5, y + 2), k.Title, k.Key, cmCalcKey));
    }
  Display = new TCalcDisplay(TRect(3, 1, 23, 2));
  Insert(Display);
}
