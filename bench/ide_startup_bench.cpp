// The IDE on a real terminal backend over a pty, as a user starts it: the
// time from the start of the application to its first frame (the
// information dialog over the desktop), the bytes of that frame, and the
// bytes for opening one submenu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ide_app.h"
#include "platform/term/tty_terminal.h"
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
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TProgram::UseTerminal(&term);
  uint64_t firstFrame = 0, submenu = 0;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    uint64_t start = pty.BytesRead;
    Clock::time_point begin = Clock::now(), framed;
    // The user: waits for the first frame, closes the information dialog,
    // opens "Datei" with Alt+D, closes it and quits.
    std::thread user([&] {
      while (pty.BytesRead == start) std::this_thread::yield();
      framed = Clock::now();
      uint64_t shown = pty.Settle(start);
      firstFrame = shown - start;
      pty.Type("\r");
      uint64_t closed = pty.Settle(shown);
      pty.Type("\x1b" "d");
      uint64_t opened = pty.Settle(closed);
      submenu = opened - closed;
      pty.Type("\x1b");
      uint64_t left = pty.Settle(opened);
      pty.Type("\x1b");
      pty.Settle(left);
      pty.Type("\x1bx");
    });
    {
      TIdeApp app;
      app.Run();
    }
    user.join();
    state.SetIterationTime(std::chrono::duration<double>(framed - begin).count());
  }
  state.counters["first_frame_bytes"] = static_cast<double>(firstFrame);
  state.counters["submenu_bytes"] = static_cast<double>(submenu);
  TProgram::UseTerminal(nullptr);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
