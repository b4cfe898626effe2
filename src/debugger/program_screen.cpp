#include "debugger/program_screen.h"

#include <algorithm>
#include <chrono>

#include "machine/machine.h"
#include "platform/term/cp437.h"
#include "platform/term/key_tables.h"
#include "platform/ui/commands.h"
#include "platform/ui/draw_buffer.h"

namespace {

// One slice of the event loop's idle time, and the instructions run
// between looks at the clock.
constexpr auto kSlice = std::chrono::milliseconds(15);
constexpr uint64_t kChunk = 20'000;
// How long a program that polls the keyboard without finding a key rests
// before it polls again.
constexpr int kPollRestMs = 10;
constexpr uint8_t kBottomLineColour = 0x70;

std::string EndText(const TMachine& machine) { return ProgramEndText(machine) + ToCp437(". Weiter mit einer Taste."); }

}  // namespace

std::string ProgramEndText(const TMachine& machine) {
  switch (machine.EndReason()) {
    case TEndReason::CtrlC: return ToCp437("Programm mit Strg+C beendet");
    case TEndReason::UserBreak: return ToCp437("Programm mit Strg+\\ abgebrochen");
    case TEndReason::Error: return ToCp437("Programm wegen eines Fehlers beendet");
    default: return ToCp437("Programm beendet mit Exitcode " + std::to_string(machine.ExitCode()));
  }
}

TProgramScreen::TProgramScreen(const TRect& bounds, TMachine& machine) : TView(bounds), Machine_(&machine) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  HelpCtx = hcProgramScreen;
  Shown_ = machine.Screen();
}

TProgramScreen::TProgramScreen(const TRect& bounds, const TTextScreen& screen) : TView(bounds), Shown_(screen) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  HelpCtx = hcProgramScreen;
}

bool TProgramScreen::Ended() const { return !Machine_ || Machine_->State() == TMachineState::Ended; }

void TProgramScreen::Draw() {
  const int columns = Shown_.Columns, rows = Shown_.Rows;
  // Centred on a larger screen; a smaller one shows the part around the
  // cursor.
  auto place = [](int size, int length, int cursor, int& origin, int& first) {
    origin = std::max(0, (size - length) / 2);
    first = size >= length ? 0 : std::clamp(cursor - size / 2, 0, length - size);
  };
  int x0, firstColumn, y0, firstRow;
  place(Size.x, columns, Shown_.CursorX, x0, firstColumn);
  place(Size.y, rows, Shown_.CursorY, y0, firstRow);
  for (int y = 0; y < Size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x07, Size.x);
    int row = y - y0 + firstRow;
    if (row >= 0 && row < rows)
      for (int x = 0; x + firstColumn < columns && x0 + x < Size.x; ++x) {
        uint16_t cell = Shown_.Cells[static_cast<size_t>(row * columns + x + firstColumn)];
        // Bit 7 makes a character blink on a PC; a terminal shows it steady.
        b[x0 + x] = TScreenCell{static_cast<uint8_t>(cell), static_cast<uint8_t>((cell >> 8) & 0x7F)};
      }
    if (y == Size.y - 1 && !BottomLine_.empty()) {
      b.MoveChar(0, ' ', kBottomLineColour, Size.x);
      b.MoveStr(0, BottomLine_, kBottomLineColour);
    }
    WriteLine(0, y, Size.x, 1, b);
  }
  int cursorX = x0 + Shown_.CursorX - firstColumn, cursorY = y0 + Shown_.CursorY - firstRow;
  bool visible = Shown_.CursorVisible && BottomLine_.empty() && cursorX >= 0 && cursorX < Size.x && cursorY >= 0 &&
                 cursorY < Size.y;
  SetCursor(cursorX, cursorY);
  SetState(sfCursorVis, visible);
}

void TProgramScreen::Show(const TTextScreen& screen) {
  if (screen == Shown_) return;
  Shown_ = screen;
  DrawView();
}

int TProgramScreen::RunSlice() {
  if (!Machine_) return -1;
  auto start = std::chrono::steady_clock::now();
  TMachineState state = Machine_->State();
  while (state == TMachineState::Runnable && !Machine_->Polling() &&
         std::chrono::steady_clock::now() - start < kSlice)
    state = Machine_->Run(kChunk);
  Show(Machine_->Screen());
  if (state == TMachineState::Ended && BottomLine_.empty()) {
    BottomLine_ = EndText(*Machine_);
    DrawView();
  }
  if (state == TMachineState::Runnable) return Machine_->Polling() ? kPollRestMs : 0;
  return -1;
}

void TProgramScreen::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (Ended()) EndModal(cmOK);
      else if (event.KeyDown.KeyCode == kbCtrlBackslash) Machine_->Break();
      else {
        Machine_->SetShiftState(static_cast<uint8_t>(event.KeyDown.ControlKeyState));
        Machine_->TypeKey(event.KeyDown.KeyCode);
      }
      ClearEvent(event);
      break;
    case evMouseDown:
      if (Ended()) EndModal(cmOK);
      ClearEvent(event);
      break;
    case evCommand:
      if (event.Message.Command == cmPasteText && !Ended()) {
        const auto* text = static_cast<const std::string*>(event.Message.InfoPtr);
        for (size_t i = 0; text && i < text->size(); ++i) {
          unsigned char c = static_cast<unsigned char>((*text)[i]);
          if (c == '\n') continue;
          TKeyCode key = c == '\r' ? TKeyCode{kbEnter} : c < 0x20 ? ControlKey(c).KeyCode : CharKey(c).KeyCode;
          Machine_->TypeKey(key);
        }
        ClearEvent(event);
      }
      break;
  }
}

uint16_t TProgramScreen::Execute() {
  if (Machine_) Application->SetIdleTask(this);
  EndState_ = 0;
  do {
    TEvent event;
    GetEvent(event);
    HandleEvent(event);
  } while (EndState_ == 0);
  // A screen kept from a run leaves the task of another (the debugger's).
  if (Machine_) Application->SetIdleTask(nullptr);
  return EndState_;
}

void TProgramScreen::EndModal(uint16_t command) { EndState_ = command; }
