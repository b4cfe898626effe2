#include "gadgets/prog_calculator.h"

#include <string>

#include "platform/dos/dos_text.h"
#include "gadgets/key_button.h"
#include "platform/ui/program.h"

namespace {

constexpr int kBases[] = {16, 10, 8, 2};  // the display's lines, top down
constexpr const char* kBaseNames[] = {"Hex", "Dec", "Oct", "Bin"};
constexpr char kBaseKeys[] = {TProgCalcDisplay::HexKey, TProgCalcDisplay::DecKey, TProgCalcDisplay::OctKey,
                              TProgCalcDisplay::BinKey};

int LineOf(int base) {
  for (int i = 0; i < 4; ++i)
    if (kBases[i] == base) return i;
  return 0;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string InBase(uint32_t value, int base) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value);
  return out;
}

struct TKey {
  const char* Title;
  char Key;
  int Column, Row, Width;
};

// Columns of 6 cells, rows of 2 lines below the display.
// clang-format off
constexpr TKey kKeys[] = {
    {"A", 'A', 0, 0, 1}, {"B", 'B', 1, 0, 1}, {"C", 'C', 2, 0, 1}, {"D", 'D', 3, 0, 1},
    {"E", 'E', 4, 0, 1}, {"F", 'F', 5, 0, 1}, {"Hex", TProgCalcDisplay::HexKey, 6, 0, 1},
    {"7", '7', 0, 1, 1}, {"8", '8', 1, 1, 1}, {"9", '9', 2, 1, 1}, {"/", '/', 3, 1, 1},
    {"AND", '&', 4, 1, 1}, {"NOT", TProgCalcDisplay::NotKey, 5, 1, 1}, {"Dec", TProgCalcDisplay::DecKey, 6, 1, 1},
    {"4", '4', 0, 2, 1}, {"5", '5', 1, 2, 1}, {"6", '6', 2, 2, 1}, {"*", '*', 3, 2, 1},
    {"OR", '|', 4, 2, 1}, {"Clr", '\x1B', 5, 2, 1}, {"Oct", TProgCalcDisplay::OctKey, 6, 2, 1},
    {"1", '1', 0, 3, 1}, {"2", '2', 1, 3, 1}, {"3", '3', 2, 3, 1}, {"-", '-', 3, 3, 1},
    {"XOR", '^', 4, 3, 1}, {"\x1B", '\b', 5, 3, 1}, {"Bin", TProgCalcDisplay::BinKey, 6, 3, 1},
    {"0", '0', 0, 4, 1}, {"=", '=', 1, 4, 2}, {"+", '+', 3, 4, 1},
};
// clang-format on

}  // namespace

TProgCalcDisplay::TProgCalcDisplay(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = evKeyDown | evBroadcast;
}

void TProgCalcDisplay::SetBase(int base) {
  Base = base;
  Typing = false;  // the next digit starts a number in the new base
  if (auto* window = dynamic_cast<TProgCalculator*>(Owner)) window->EnableDigits(base);
}

void TProgCalcDisplay::Calculate(char key) {
  if (HasEntry) {
    uint32_t r = Value;
    switch (Operator) {
      case '+': Value = Operand + r; break;
      case '-': Value = Operand - r; break;
      case '*': Value = Operand * r; break;
      case '/':
        if (r == 0) Failed = true;
        else Value = Operand / r;
        break;
      case '&': Value = Operand & r; break;
      case '|': Value = Operand | r; break;
      case '^': Value = Operand ^ r; break;
      default: break;
    }
  }
  HasEntry = false;
  Typing = false;
  Operator = key == '=' ? 0 : key;
  Operand = Value;
}

void TProgCalcDisplay::ProcessKey(char key) {
  key = static_cast<char>(AsciiUpperCase(static_cast<unsigned char>(key)));
  if (key == '\r') key = '=';
  if (Failed && key != '\x1B') return;
  int digit = DigitValue(key);
  if (digit >= 0) {
    if (digit >= Base) return;
    if (!Typing) Value = 0;
    Typing = HasEntry = true;
    // Digits beyond 32 bits are not taken.
    uint64_t longer = static_cast<uint64_t>(Value) * Base + digit;
    if (longer <= UINT32_MAX) Value = static_cast<uint32_t>(longer);
  } else if (key == '\b') {
    Value = Typing ? Value / Base : 0;
    Typing = HasEntry = true;
  } else if (key == '\x1B') {
    Value = Operand = 0;
    Operator = 0;
    Typing = HasEntry = Failed = false;
  } else if (key == NotKey) {
    Value = ~Value;
    Typing = false;
    HasEntry = true;  // a right operand still, for the pending operation
  } else if (key == '&' || key == '|' || key == '^' || key == '+' || key == '-' || key == '*' || key == '/' ||
             key == '=') {
    Calculate(key);
  } else if (key == '\t' || key == '\x0F') {  // Tab and Shift+Tab
    int line = (LineOf(Base) + (key == '\t' ? 1 : 3)) % 4;
    SetBase(kBases[line]);
  } else if (key >= BinKey && key <= HexKey) {
    for (int i = 0; i < 4; ++i)
      if (kBaseKeys[i] == key) SetBase(kBases[i]);
  } else {
    return;
  }
  DrawView();
}

void TProgCalcDisplay::Draw() {
  uint8_t normal = static_cast<uint8_t>(GetColor(1));
  uint8_t current = static_cast<uint8_t>(GetColor(2));
  for (int line = 0; line < Size.y; ++line) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    if (line < 4) {
      bool here = kBases[line] == Base;
      uint8_t color = here ? current : normal;
      b.MoveChar(0, ' ', color, Size.x);
      if (here) b.PutChar(0, 0x10);  // "►"
      b.MoveStr(2, kBaseNames[line], color);
      std::string number = Failed ? (here ? "division by zero" : "") : InBase(Value, kBases[line]);
      b.MoveStr(Size.x - 1 - static_cast<int>(number.size()), number, color);
    }
    WriteLine(0, line, Size.x, 1, b);
  }
}

void TProgCalcDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evKeyDown) {
    char key = static_cast<char>(event.KeyDown.CharCode());
    if (event.KeyDown.KeyCode == kbShiftTab) key = '\x0F';
    if (event.KeyDown.KeyCode == kbDel) key = '\x1B';
    // Other function and control keys stay with the framework.
    if (key < ' ' && key != '\b' && key != '\t' && key != '\x0F' && key != '\r' && key != '\x1B') return;
    ProcessKey(key);
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Message.Command == cmProgCalcKey) {
    ProcessKey(static_cast<TKeyButton*>(event.Message.InfoPtr)->Key);
    ClearEvent(event);
  }
}

const TPalette& TProgCalcDisplay::GetPalette() const {
  // The window's scroller colours: normal and selected.
  static const TPalette palette{6, 7};
  return palette;
}

TProgCalculator* TProgCalculator::Instance = nullptr;

TProgCalculator::TProgCalculator() : TWindow(TRect(0, 0, 46, 17), "Programmer calculator", wnNoNumber) {
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
  Options |= ofCentered | ofFirstClick;
  for (const TKey& k : kKeys) {
    int x = 2 + k.Column * 6, y = 6 + k.Row * 2;
    Insert(new TKeyButton(TRect(x, y, x + 6 * k.Width, y + 2), k.Title, k.Key, cmProgCalcKey));
  }
  Display = new TProgCalcDisplay(TRect(1, 1, 45, 5));
  Insert(Display);
  EnableDigits(Display->Base);
  Instance = this;
}

TProgCalculator::~TProgCalculator() {
  if (Instance == this) Instance = nullptr;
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
  if (TProgCalculator* open = TProgCalculator::Instance) {
    open->Select();
    return open;
  }
  return static_cast<TProgCalculator*>(Application->InsertWindow(new TProgCalculator));
}
