// The IDE on a real terminal backend over a pty: time from the start of
// the application to its first frame, and the bytes the terminal receives
// for that frame and for opening one submenu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>

#include "app/ide_app.h"
#include "platform/term/ncurses_terminal.h"
#include "support/pty.h"
#include "support/temp_dir.h"

namespace {

class TDemoWorkspace {
 public:
  TDemoWorkspace() {
    std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", Dir.Path(),
                          std::filesystem::copy_options::recursive);
    Cd = std::make_unique<TChangeDir>(Dir.Path());
    TIdeApp::Arguments = {"HELLO.ASM"};
  }
  TTempDir Dir;
  std::unique_ptr<TChangeDir> Cd;
};

void BM_StartToFirstFrame(benchmark::State& state) {
  TDemoWorkspace demo;
  TPty pty;
  pty.KeepOutput = false;
  TNcursesTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TProgram::UseTerminal(&term);
  uint64_t firstFrame = 0;
  for (auto _ : state) {
    TIdeApp app;
    app.FlushScreen();
    state.PauseTiming();
    uint64_t before = pty.Settle(0);
    // The next frame from blank is what a start sends.
    term.Invalidate();
    app.FlushScreen();
    firstFrame = pty.Settle(before) - before;
    state.ResumeTiming();
  }
  state.counters["first_frame_bytes"] = static_cast<double>(firstFrame);
  TProgram::UseTerminal(nullptr);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenOneSubmenu(benchmark::State& state) {
  TDemoWorkspace demo;
  TPty pty;
  pty.KeepOutput = false;
  TNcursesTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TProgram::UseTerminal(&term);
  uint64_t submenu = 0;
  for (auto _ : state) {
    TIdeApp app;
    uint64_t start = pty.BytesRead;
    std::thread user([&] {
      uint64_t before = pty.Settle(start);
      pty.Type("\x1b" "d");  // Alt+D opens "Datei"
      uint64_t opened = pty.Settle(before);
      submenu = opened - before;
      pty.Type("\x1b");
      uint64_t closed = pty.Settle(opened);
      pty.Type("\x1b");
      pty.Settle(closed);
      pty.Type("\x1bx");  // Alt+X
    });
    app.Run();
    user.join();
  }
  state.counters["submenu_bytes"] = static_cast<double>(submenu);
  TProgram::UseTerminal(nullptr);
}
BENCHMARK(BM_OpenOneSubmenu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
