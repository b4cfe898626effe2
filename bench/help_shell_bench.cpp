// The IDE on a real terminal backend over a pty: the time and the bytes
// from F1 to the drawn help window, and from the end of the DOS shell to
// the redrawn screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/ide_app.h"
#include "platform/term/tty_terminal.h"
#include "support/pty.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

class TDemoWorkspace {
 public:
  TDemoWorkspace() {
    std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", Dir.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(std::string(VARNO_BINARY_DIR) + "/VARNO.HLP", Dir / "VARNO.HLP");
    Cd = std::make_unique<TChangeDir>(Dir.Path());
    TIdeApp::Arguments = {"HELLO.ASM"};
  }
  TTempDir Dir;
  std::unique_ptr<TChangeDir> Cd;
};

// Runs the IDE on a pty while user(bytes read before the start) plays the
// user; standard output (where the shell's greeting and the shell itself
// write) goes to the pty too. The output of the end is waited for, so
// that the next run starts on a quiet pty.
template <typename User>
void RunIde(TPty& pty, User user) {
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TProgram::UseTerminal(&term);
  std::fflush(stdout);
  const int savedOut = dup(1);
  dup2(pty.Slave, 1);
  {
    const uint64_t start = pty.BytesRead;
    std::thread t([&] { user(start); });
    {
      TIdeApp app;
      app.Run();
    }
    t.join();
    pty.Settle(pty.BytesRead - 1);
  }
  std::fflush(stdout);
  dup2(savedOut, 1);
  close(savedOut);
  TProgram::UseTerminal(nullptr);
}

// Past the information dialog: the first frame, then Enter.
uint64_t PastInformation(TPty& pty, uint64_t start) {
  while (pty.BytesRead == start) std::this_thread::yield();
  uint64_t shown = pty.Settle(start);
  pty.Type("\r");
  return pty.Settle(shown);
}

void BM_F1ToDrawnHelpWindow(benchmark::State& state) {
  TDemoWorkspace demo;
  TPty pty;
  pty.KeepOutput = false;
  uint64_t bytes = 0;
  for (auto _ : state) {
    Clock::duration took{};
    RunIde(pty, [&](uint64_t start) {
      uint64_t ready = PastInformation(pty, start);
      Clock::time_point pressed = Clock::now();
      pty.Type("\x1bOP");  // F1
      uint64_t drawn = pty.Settle(ready);
      took = pty.LastReadTime() - pressed;
      bytes = drawn - ready;
      pty.Type("\x1b");
      uint64_t closed = pty.Settle(drawn);
      pty.Type("\x1bx");
      pty.Settle(closed);
    });
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_F1ToDrawnHelpWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShellExitToRedrawnScreen(benchmark::State& state) {
  TDemoWorkspace demo;
  // The shell waits until the IDE has given the terminal away and become
  // quiet, notes the moment it ends and leaves.
  const std::string stamp = demo.Dir / "ended";
  const std::string shell = demo.Dir.Write("shell", "#!/bin/sh\nsleep 0.4\ndate +%s%N > " + stamp + "\n");
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  setenv("COMSPEC", shell.c_str(), 1);
  TPty pty;
  pty.KeepOutput = false;
  uint64_t bytes = 0;
  for (auto _ : state) {
    std::filesystem::remove(stamp);
    double took = 0;
    RunIde(pty, [&](uint64_t start) {
      uint64_t ready = PastInformation(pty, start);
      pty.Type("\x1b" "d");
      uint64_t menu = pty.Settle(ready);
      pty.Type("\x1b[F\x1b[A\r");  // End, Up: "DOS Shell"
      uint64_t away = pty.Settle(menu);
      uint64_t back = pty.Settle(away);
      // The last byte's moment on the wall clock, which the shell's stamp uses.
      auto lastWall = std::chrono::system_clock::now() - (Clock::now() - pty.LastReadTime());
      long long ended = 0;
      std::ifstream(stamp) >> ended;
      const long long lastNs =
          std::chrono::duration_cast<std::chrono::nanoseconds>(lastWall.time_since_epoch()).count();
      took = static_cast<double>(lastNs - ended) / 1e9;
      bytes = back - away;
      pty.Type("\x1bx");
      pty.Settle(back);
    });
    state.SetIterationTime(took);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  unsetenv("COMSPEC");
}
BENCHMARK(BM_ShellExitToRedrawnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
