/*
 * Plays the terminal from a queue of events and a stored copy of the last frame. The Inject calls
 * append to the queue, WaitInput moves events to the caller and applies resizes on the way, and
 * Present replaces the copy that Row, Attr and Find read.
 */
#include "platform/term/memory_terminal.h"

#include "platform/term/cp437.h"
#include "platform/term/key_tables.h"

TMemoryTerminal::TMemoryTerminal(int width, int height)
    : Width_(width), Height_(height), StartWidth_(width), StartHeight_(height) {
  Shown_.Resize(width, height);
}

bool TMemoryTerminal::Start() {
  ++StartCount;
  Active = true;
  return true;
}

void TMemoryTerminal::Suspend() {
  ++SuspendCount;
  Active = false;
}

bool TMemoryTerminal::Resume() {
  Active = true;
  return true;
}

void TMemoryTerminal::RestoreState(const TVideoState& state) {
  Restored.push_back(state);
  // Stays true once a state has come in while active, even if later ones come after Suspend.
  RestoredWhileActive = RestoredWhileActive || Active;
}

void TMemoryTerminal::Present(const TScreenBuffer& screen) {
  if (NormalScreenShown) return;
  ++PresentCount;
  Shown_ = screen;
}

bool TMemoryTerminal::WaitInput(int timeoutMs, std::vector<TInputEvent>& out) {
  // A timeout of 0 is only a look, so it neither calls OnDry nor is recorded. The queue is tested
  // again below because OnDry may have injected something.
  if (Queue_.empty() && timeoutMs != 0 && OnDry) OnDry();
  if (Queue_.empty()) {
    if (timeoutMs != 0) Waits.push_back(timeoutMs);
    // A wait of 50 moves the clock from 1000000 to 1000050; a negative one is recorded but leaves
    // it alone.
    if (timeoutMs > 0) Now_ += static_cast<uint64_t>(timeoutMs);
    return false;
  }
  while (!Queue_.empty()) {
    TInputEvent e = Queue_.front();
    Queue_.pop_front();
    if (e.What == TInputEvent::Kind::Resize) {
      // Until its event is taken here, an injected resize leaves Width() and Height() at the old
      // size. Shown_ keeps its own size until the next Present.
      Width_ = e.X;
      Height_ = e.Y;
    }
    out.push_back(e);
    // One key at a time, so a key that opens a modal loop leaves the rest
    // to that loop, as typing does.
    if (e.What == TInputEvent::Kind::Key) break;
  }
  return true;
}

void TMemoryTerminal::InjectKey(TKeyCode key, uint16_t shiftState) { Queue_.push_back(KeyEvent(key, shiftState)); }

void TMemoryTerminal::InjectKeys(std::initializer_list<TKeyCode> keys) {
  for (TKeyCode k : keys) InjectKey(k);
}

void TMemoryTerminal::InjectText(std::string_view cp437) {
  // Reading the bytes as unsigned keeps those from 0x80 up out of the control range.
  for (unsigned char c : cp437) Queue_.push_back(c < 0x20 || c == 0x7F ? ControlKey(c) : CharKey(c));
}

void TMemoryTerminal::InjectMouse(int x, int y, uint8_t buttons, uint16_t shiftState) {
  TInputEvent e;
  e.What = TInputEvent::Kind::Mouse;
  e.X = x;
  e.Y = y;
  e.Buttons = buttons;
  e.ShiftState = shiftState;
  Queue_.push_back(e);
}

void TMemoryTerminal::Click(int x, int y, uint8_t button) {
  InjectMouse(x, y, button);
  InjectMouse(x, y, 0);
}

void TMemoryTerminal::InjectWheel(int x, int y, bool up) {
  TInputEvent e;
  e.What = up ? TInputEvent::Kind::WheelUp : TInputEvent::Kind::WheelDown;
  e.X = x;
  e.Y = y;
  Queue_.push_back(e);
}

void TMemoryTerminal::InjectResize(int width, int height) {
  TInputEvent e;
  e.What = TInputEvent::Kind::Resize;
  e.X = width;
  e.Y = height;
  Queue_.push_back(e);
}

void TMemoryTerminal::ResizeWhileAway(int width, int height) {
  Width_ = width;
  Height_ = height;
  InjectResize(width, height);
}

std::string TMemoryTerminal::Row(int y) const {
  std::string row;
  if (y < 0 || y >= Shown_.Height()) return row;
  for (int x = 0; x < Shown_.Width(); ++x) row += static_cast<char>(Shown_.At(x, y).Char);
  return row;
}

std::string TMemoryTerminal::RowUtf8(int y) const {
  // As the screen shows it: control bytes as their glyphs.
  std::string row;
  for (unsigned char c : Row(y)) row += Cp437GlyphUtf8(c);
  return row;
}

std::string TMemoryTerminal::TextUtf8() const {
  std::string text;
  for (int y = 0; y < Shown_.Height(); ++y) {
    if (y) text += '\n';
    text += RowUtf8(y);
  }
  return text;
}

// Unlike Row, this checks no bounds: x and y must lie on the presented screen.
uint8_t TMemoryTerminal::Attr(int x, int y) const { return Shown_.At(x, y).Attr; }
uint8_t TMemoryTerminal::Char(int x, int y) const { return Shown_.At(x, y).Char; }

TMemoryTerminal::TCell TMemoryTerminal::Find(std::string_view utf8) const {
  // The search runs in code page 437, where one byte is one cell, so the offset found is the
  // column. Text that continues on the next row is not matched.
  std::string needle = ToCp437(utf8);
  for (int y = 0; y < Shown_.Height(); ++y) {
    size_t x = Row(y).find(needle);
    if (x != std::string::npos) return {static_cast<int>(x), y};
  }
  return {-1, -1};
}
