// Bytes the terminal backend sends to a pty per frame: a whole 80x25
// screen drawn from blank, and a frame in which one cell changed.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/term/tty_terminal.h"
#include "support/pty.h"

namespace {

// The shape of the IDE's screen: menu bar, desktop pattern, a framed edit
// window with text, status line.
TScreenBuffer IdeLikeScreen() {
  TScreenBuffer s(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) s.At(x, y) = {0xB1, 0x71};
  for (int x = 0; x < 80; ++x) {
    s.At(x, 0) = {' ', 0x70};
    s.At(x, 24) = {' ', 0x70};
  }
  const std::string menu = "  \xF0  Datei  Edit  Suchen  Make  Option  Fenster  Weitere Optionen";
  for (size_t i = 0; i < menu.size(); ++i) s.At(static_cast<int>(i), 0).Char = static_cast<uint8_t>(menu[i]);
  for (int y = 2; y < 22; ++y)
    for (int x = 5; x < 75; ++x) {
      uint8_t c = ' ';
      if (y == 2 || y == 21) c = 0xCD;
      else if (x == 5 || x == 74) c = 0xBA;
      else if (x - 7 < 40 && (x + y) % 9 != 0) c = static_cast<uint8_t>('a' + (x * 7 + y) % 26);
      s.At(x, y) = {c, 0x1E};
    }
  s.At(5, 2).Char = 0xC9;
  s.At(74, 2).Char = 0xBB;
  s.At(5, 21).Char = 0xC8;
  s.At(74, 21).Char = 0xBC;
  s.CursorX = 7;
  s.CursorY = 3;
  s.Cursor = TCursorShape::Underline;
  return s;
}

void ReportPerFrame(benchmark::State& state, const TTtyTerminal& term, uint64_t bytes0, uint64_t writes0) {
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(term.BytesWritten() - bytes0), benchmark::Counter::kAvgIterations);
  state.counters["writes_per_frame"] =
      benchmark::Counter(static_cast<double>(term.WriteCalls() - writes0), benchmark::Counter::kAvgIterations);
}

// The backend started on a pty whose output is read away and dropped.
struct TPtyTerminal {
  TPtyTerminal() { Pty.KeepOutput = false; }
  TPty Pty;
  TTtyTerminal Term{Pty.Slave, Pty.Slave, "xterm-256color"};
  bool Started = Pty.Ok && Term.Start();
};

// Presents one frame per iteration, after prepare, on a started backend,
// and reports the bytes and writes per frame.
template <typename Prepare, typename Frame>
void MeasureFrames(benchmark::State& state, Prepare prepare, Frame frame) {
  TPtyTerminal pty;
  if (!pty.Started) {
    state.SkipWithError("no pty");
    return;
  }
  TScreenBuffer screen = IdeLikeScreen();
  prepare(screen, pty.Term);
  uint64_t bytes0 = pty.Term.BytesWritten(), writes0 = pty.Term.WriteCalls();
  for (auto _ : state) frame(screen, pty.Term);
  ReportPerFrame(state, pty.Term, bytes0, writes0);
}

void BM_FullFrameFromBlank(benchmark::State& state) {
  MeasureFrames(
      state, [](TScreenBuffer&, TTtyTerminal&) {},
      [](TScreenBuffer& screen, TTtyTerminal& term) {
        term.Invalidate();
        term.Present(screen);
      });
}
BENCHMARK(BM_FullFrameFromBlank);

void BM_OneCellChanged(benchmark::State& state) {
  uint8_t c = 'a';
  MeasureFrames(
      state,
      [](TScreenBuffer& screen, TTtyTerminal& term) {
        screen.CursorX = 21;
        screen.CursorY = 10;
        term.Present(screen);
      },
      [&c](TScreenBuffer& screen, TTtyTerminal& term) {
        // A character typed over at the caret, which stands after it.
        screen.At(20, 10).Char = c = static_cast<uint8_t>(c == 'z' ? 'a' : c + 1);
        term.Present(screen);
      });
}
BENCHMARK(BM_OneCellChanged);

}  // namespace

BENCHMARK_MAIN();
