// Redrawing a full desktop of overlapping windows, as every drag step does.
#include <benchmark/benchmark.h>

#include "platform/term/memory_terminal.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/window.h"

// Times DrawView alone: the windows are inserted once, before the loop, and the terminal outlives
// the application, whose scope ends first.
static void BM_DesktopRedraw(benchmark::State& state) {
  int windows = static_cast<int>(state.range(0));
  TMemoryTerminal term(200, 60);
  UseTerminal(&term);
  {
    TApplication app;
    // Steps 3 columns and 1 row per window; with 30, the last ends at column 167, row 59, still
    // inside 200x60.
    for (int i = 0; i < windows; ++i)
      DeskTop->Insert(new TWindow(TRect(i * 3, i, i * 3 + 80, i + 30), "Fenster", static_cast<int16_t>(i % 10)));
    for (auto _ : state) {
      DeskTop->DrawView();
      benchmark::DoNotOptimize(Screen().At(0, 0));
    }
  }
  UseTerminal(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DesktopRedraw)->Arg(1)->Arg(10)->Arg(30);

BENCHMARK_MAIN();
