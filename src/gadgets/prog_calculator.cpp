/*
 * Calculates on 32-bit unsigned integers and shows the one value in four bases at once. Buttons
 * and typed keys both end in the display's ProcessKey as a TCalcKey, which edits Value, runs the
 * pending operation or switches the base. Value, Operand, Operator and Status carry the
 * calculation from key to key. A change of base goes back up to the window, which greys the digit
 * buttons that no longer apply. gInstance remembers the open window, so that opening again selects
 * it.
 */
#include "gadgets/prog_calculator.h"

#include <string>

#include "gadgets/calc_numbers.h"
#include "gadgets/key_button.h"
#include "platform/term/cp437.h"
#include "platform/ui/program.h"

namespace {

// These three tables run in parallel: one index gives a display line, its name and its button, so
// their order must stay the same.
constexpr int kBases[] = {16, 10, 8, 2};  // the display's lines, top down
constexpr const char* kBaseNames[] = {"Hex", "Dec", "Oct", "Bin"};
constexpr TCalcKey kBaseKeys[] = {TProgCalcDisplay::kHexKey, TProgCalcDisplay::kDecKey, TProgCalcDisplay::kOctKey,
                                  TProgCalcDisplay::kBinKey};

TProgCalculator* gInstance = nullptr;

int LineOf(int base) {
  for (int i = 0; i < 4; ++i)
    if (kBases[i] == base) return i;
  return 0;
}

struct TKey {
  const char* Title;
  TCalcKey Key;
  int Column, Row, Width;
};

// Columns of 6 cells, rows of 2 lines below the display.
// clang-format off
constexpr TKey kKeys[] = {
    {"A", 'A', 0, 0, 1}, {"B", 'B', 1, 0, 1}, {"C", 'C', 2, 0, 1}, {"D", 'D', 3, 0, 1},
    {"E", 'E', 4, 0, 1}, {"F", 'F', 5, 0, 1}, {"Hex", TProgCalcDisplay::kHexKey, 6, 0, 1},
    {"7", '7', 0, 1, 1}, {"8", '8', 1, 1, 1}, {"9", '9', 2, 1, 1}, {"/", '/', 3, 1, 1},
    {"AND", '&', 4, 1, 1}, {"NOT", TProgCalcDisplay::kNotKey, 5, 1, 1}, {"Dec", TProgCalcDisplay::kDecKey, 6, 1, 1},
    {"4", '4', 0, 2, 1}, {"5", '5', 1, 2, 1}, {"6", '6', 2, 2, 1}, {"*", '*', 3, 2, 1},
    {"OR", '|', 4, 2, 1}, {"Clr", '\x1B', 5, 2, 1}, {"Oct", TProgCalcDisplay::kOctKey, 6, 2, 1},
    {"1", '1', 0, 3, 1}, {"2", '2', 1, 3, 1}, {"3", '3', 2, 3, 1}, {"-", '-', 3, 3, 1},
    {"XOR", '^', 4, 3, 1}, {"←", '\b', 5, 3, 1}, {"Bin", TProgCalcDisplay::kBinKey, 6, 3, 1},
    {"0", '0', 0, 4, 1}, {"=", '=', 1, 4, 2}, {"+", '+', 3, 4, 1},
};
// clang-format on

}  // namespace

TProgCalcDisplay::TProgCalcDisplay(const TRect& bounds) : TCalcDisplay(bounds) {}

void TProgCalcDisplay::SetBase(int base) {
  Base = base;
  // The next digit starts a number in the new base.
  if (Status == hsTyping) Status = hsEntered;
  if (auto* window = dynamic_cast<TProgCalculator*>(Owner)) window->EnableDigits(base);
}

// Runs the operator pressed earlier, then stores this key as the next one. For 5 + 3 =, the plus
// keeps 5 in Operand and the equals sign adds 3 to give 8. An operator pressed straight after
// another only replaces it, as no right operand was entered.
void TProgCalcDisplay::Calculate(char key) {
  bool failed = false;
  if (Status == hsTyping || Status == hsEntered) {
    uint32_t r = Value;
    switch (Operator) {
      case '/':
        // Checked first, since integer division by zero is undefined; Value then stays and the
        // error status blocks further keys until Esc.
        if (r == 0) failed = true;
        else Value = Operand / r;
        break;
      case '^': Value = Operand ^ r; break;
      default: Compute32(Operator, Operand, r, Value); break;
    }
  }
  Status = failed ? hsError : hsStart;
  Operator = key == '=' ? 0 : key;
  Operand = Value;
}

TCalcKey TProgCalcDisplay::KeyOf(const TKeyDownEvent& key) const {
  if (key.KeyCode == kbShiftTab) return kPreviousBaseKey;
  if (key.KeyCode == kbDel) return '\x1B';
  TCalcKey c = key.CharCode();
  // Other function and control keys stay with the framework.
  if (c < ' ' && c != '\b' && c != '\t' && c != '\r' && c != '\x1B') return kNoKey;
  return c;
}

void TProgCalcDisplay::ProcessKey(TCalcKey key) {
  if (key == '\r') key = '=';
  if (Status == hsError && key != '\x1B') return;
  int digit = DigitValue(key);
  if (digit >= 0) {
    if (digit >= Base) return;
    if (StartNumber()) Value = 0;
    // Digits beyond 32 bits are not taken.
    uint64_t longer = static_cast<uint64_t>(Value) * Base + digit;
    // With 429496729 in decimal, a 5 still fits and gives 4294967295, while a 6 would give
    // 4294967296 and is dropped.
    if (longer <= UINT32_MAX) Value = static_cast<uint32_t>(longer);
  } else if (key == '\b') {
    // Division by the base drops the last digit, 0x1A becoming 1; anything but a number being
    // typed goes to 0 whole.
    Value = Status == hsTyping ? Value / Base : 0;
    Status = hsTyping;
  } else if (key == '\x1B') {
    Value = Operand = 0;
    Operator = 0;
    Status = hsStart;
  } else if (key == kNotKey) {
    Value = ~Value;
    Status = hsEntered;  // a right operand still, for the pending operation
  } else if (key == '&' || key == '|' || key == '^' || key == '+' || key == '-' || key == '*' || key == '/' ||
             key == '=') {
    Calculate(static_cast<char>(key));
  } else if (key == '\t' || key == kPreviousBaseKey) {
    int line = (LineOf(Base) + (key == '\t' ? 1 : 3)) % 4;
    SetBase(kBases[line]);
  } else {
    for (int i = 0; i < 4; ++i)
      if (kBaseKeys[i] == key) SetBase(kBases[i]);
  }
}

void TProgCalcDisplay::Draw() {
  for (int line = 0; line < Size.y; ++line) {
    // The line test comes first, so that a view taller than four lines does not index past kBases.
    bool here = line < 4 && kBases[line] == Base;
    uint8_t color = static_cast<uint8_t>(GetColor(here ? 2 : 1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (here) b.PutChar(0, 0x10);  // "►"
    if (line < 4) {
      b.MoveStr(2, kBaseNames[line], color);
      std::string number = Status == hsError ? (here ? kDivisionByZero : "") : InBase(Value, kBases[line]);
      b.MoveStr(Size.x - 1 - static_cast<int>(number.size()), number, color);
    }
    WriteLine(0, line, Size.x, 1, b);
  }
}

const TPalette& TProgCalcDisplay::GetPalette() const {
  static const TPalette palette{6, 7};
  return palette;
}

TProgCalculator* TProgCalculator::Instance() { return gInstance; }

TProgCalculator::TProgCalculator() : TWindow(TRect(0, 0, 46, 17), "Programmer calculator", wnNoNumber) {
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
  Options |= ofCentered | ofFirstClick;
  for (const TKey& k : kKeys) {
    int x = 2 + k.Column * 6, y = 6 + k.Row * 2;
    Insert(new TKeyButton(TRect(x, y, x + 6 * k.Width, y + 2), ToCp437(k.Title), k.Key));
  }
  Display = new TProgCalcDisplay(TRect(1, 1, 45, 5));
  Insert(Display);
  // Needs the buttons inserted and Display set; in the initial base 10 it greys A to F.
  EnableDigits(Display->Base);
  gInstance = this;
}

TProgCalculator::~TProgCalculator() {
  // A later window may have taken the place; its entry must survive.
  if (gInstance == this) gInstance = nullptr;
}

void TProgCalculator::EnableDigits(int base) {
  ForEach([base](TView* v) {
    auto* key = dynamic_cast<TKeyButton*>(v);
    if (!key || DigitValue(key->Key) < 0) return;
    bool disabled = DigitValue(key->Key) >= base;
    if (disabled != key->GetState(sfDisabled)) key->SetState(sfDisabled, disabled);
    key->DrawView();
  });
}

TProgCalculator* OpenProgCalculator() {
  if (TProgCalculator* open = gInstance) {
    open->Select();
    return open;
  }
  return static_cast<TProgCalculator*>(Application->InsertWindow(new TProgCalculator));
}
