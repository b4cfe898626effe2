#include "gadgets/hex_calc_display.h"

#include <algorithm>

#include "platform/dos/dos_text.h"
#include "platform/ui/button.h"

namespace {

constexpr char kDivisionByZero[] = "division by zero";

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Up to 8 significant digits; more, or anything that is not a hexadecimal
// number (the error message), reads as 0.
int32_t ValueOf(const std::string& number) {
  size_t first = number.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (number.size() - first > 8) return 0;
  uint32_t value = 0;
  for (size_t i = first; i < number.size(); ++i) {
    char c = number[i];
    if (!IsHexDigit(c)) return 0;
    value = value << 4 | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return static_cast<int32_t>(value);
}

std::string HexDigits(int32_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out(8, '0');
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 7; i >= 0; --i, v >>= 4) out[i] = digits[v & 15];
  return out;
}

bool IsOperator(char key) {
  return key == '+' || key == '-' || key == '*' || key == '/' || key == '%' || key == '&' || key == '|' ||
         key == '^' || key == '<' || key == '>' || key == '=' || key == '\r';
}

}  // namespace

THexCalcDisplay::THexCalcDisplay(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = evKeyDown | evBroadcast;
  Clear();
}

void THexCalcDisplay::Clear() {
  Status = hsStart;
  Number = "0";
}

void THexCalcDisplay::StartTyping() {
  if (Status != hsStart) return;
  Status = hsTyping;
  Number = "0";
}

void THexCalcDisplay::Calculate(char key) {
  if (Status == hsTyping) {
    Status = hsStart;
    // Wrapping 32-bit arithmetic: an overflow gives the low 32 bits, as
    // the register of a processor would, instead of undefined behaviour.
    uint32_t left = static_cast<uint32_t>(Operand);
    int32_t right = ValueOf(Number);
    uint32_t r = static_cast<uint32_t>(right);
    bool shown = true;
    uint32_t result = r;
    switch (Operator) {
      case '+': result = left + r; break;
      case '-': result = left - r; break;
      case '*': result = left * r; break;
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
      case '&': result = left & r; break;
      case '|': result = left | r; break;
      case '<': result = left << (r & 31); break;
      case '>': result = left >> (r & 31); break;
      default: break;  // "^", "=", Enter or none: the display keeps R
    }
    if (shown) {
      Number = HexDigits(static_cast<int32_t>(result));
    } else {
      Status = hsError;
      Number = kDivisionByZero;
    }
  }
  // Also without typing, so that a second operator replaces the first.
  Operator = key;
  Operand = ValueOf(Number);
}

void THexCalcDisplay::ProcessKey(char key) {
  key = static_cast<char>(AsciiUpperCase(static_cast<unsigned char>(key)));
  if (Status == hsError && key != 'L') key = ' ';
  if (IsHexDigit(key)) {
    StartTyping();
    if (Number == "0") Number.clear();
    if (Number.size() < MaxNumber) Number += key;
  } else if (key == '\b' || key == '\x1B') {
    StartTyping();
    if (Number.size() == 1) Number = "0";
    else Number.pop_back();
  } else if (key == 'L') {
    Clear();
  } else if (IsOperator(key)) {
    Calculate(key);
  } else {
    return;
  }
  DrawView();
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

void THexCalcDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evKeyDown) {
    ProcessKey(static_cast<char>(event.KeyDown.CharCode()));
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    if (event.Message.Command == cmCalcButton && event.Message.InfoPtr) {
      const std::string& title = static_cast<TButton*>(event.Message.InfoPtr)->Title;
      if (!title.empty()) ProcessKey(title[0]);
    }
    ClearEvent(event);
  }
}

const TPalette& THexCalcDisplay::GetPalette() const {
  static const TPalette palette{19};
  return palette;
}
