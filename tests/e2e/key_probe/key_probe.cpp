// Takes the terminal with the real backend and shows every decoded event
// as a numbered line, newest at the bottom, so that a test driving it in
// tmux can read the events back with capture-pane. SIGUSR1 ends it in
// order; any other ending is left to the backend's signal handling.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/term/cp437.h"
#include "platform/term/tty_terminal.h"

namespace {

// Shared by the SIGUSR1 handler, which only sets it, and the loop in main, which tests it once per
// pass; volatile sig_atomic_t is a type a handler may write.
volatile sig_atomic_t gQuit = 0;

// The leading letters tell the kind: a KeyCode of 0x2D00 with ShiftState 8 reads "K 2D00 08". A
// paste gives only its length in bytes, not its text.
std::string Describe(const TInputEvent& ev) {
  char line[64];
  switch (ev.What) {
    case TInputEvent::Kind::Key:
      std::snprintf(line, sizeof line, "K %04X %02X", ev.KeyCode, ev.ShiftState);
      break;
    case TInputEvent::Kind::Mouse:
      std::snprintf(line, sizeof line, "M %d %d %X %02X", ev.X, ev.Y, ev.Buttons, ev.ShiftState);
      break;
    case TInputEvent::Kind::WheelUp: std::snprintf(line, sizeof line, "WU %d %d", ev.X, ev.Y); break;
    case TInputEvent::Kind::WheelDown: std::snprintf(line, sizeof line, "WD %d %d", ev.X, ev.Y); break;
    case TInputEvent::Kind::Resize: std::snprintf(line, sizeof line, "R %d %d", ev.X, ev.Y); break;
    case TInputEvent::Kind::Paste: std::snprintf(line, sizeof line, "P %zu", ev.Text.size()); break;
  }
  return line;
}

// Fills the whole row, padding with blanks, so nothing of a longer earlier line remains; text past
// the right edge is cut.
void Put(TScreenBuffer& screen, int y, const std::string& cp437, uint8_t attr) {
  if (y >= screen.Height()) return;
  for (int x = 0; x < screen.Width(); ++x)
    screen.At(x, y) = {static_cast<uint8_t>(x < static_cast<int>(cp437.size()) ? cp437[x] : ' '), attr};
}

}  // namespace

int main() {
  std::signal(SIGUSR1, [](int) { gQuit = 1; });
  TTtyTerminal term;
  if (!term.Start()) {
    std::fprintf(stderr, "key_probe: cannot take the terminal\n");
    return 2;
  }
  const char* envTerm = std::getenv("TERM");
  // TERM may be unset, and a std::string must not be built from a null pointer.
  const std::string termName = envTerm ? envTerm : "";
  TScreenBuffer screen(term.Width(), term.Height());
  std::deque<std::string> lines;
  int count = 0;
  std::vector<TInputEvent> events;
  while (!gQuit) {
    std::string title = "KEY PROBE pid=" + std::to_string(getpid()) + " TERM=" + termName + " ≡ ╔═╗ Größe √";
    Put(screen, 0, ToCp437(title), 0x1E);
    for (int y = 1; y < screen.Height(); ++y) {
      size_t first = lines.size() > static_cast<size_t>(screen.Height() - 1) ? lines.size() - (screen.Height() - 1) : 0;
      size_t i = first + static_cast<size_t>(y - 1);
      Put(screen, y, i < lines.size() ? lines[i] : std::string(), 0x07);
    }
    term.Present(screen);
    events.clear();
    term.WaitInput(200, events);
    for (const auto& ev : events) {
      if (ev.What == TInputEvent::Kind::Resize) screen.Resize(term.Width(), term.Height());
      char number[16];
      // The number wraps from 9999 to 0000, keeping its four digits.
      std::snprintf(number, sizeof number, "%04d ", ++count % 10000);
      lines.push_back(number + Describe(ev));
      if (lines.size() > 200) lines.pop_front();
    }
  }
  // Reached only once gQuit is set, so exit code 0 differs from the 2 of a failed start.
  term.Suspend();
  return 0;
}
