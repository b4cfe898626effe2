// The IDE on a real terminal backend over a pty: time from the start of
// the application to its first frame, and the bytes the terminal receives
// for that frame and for opening one submenu.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/ide_app.h"
#include "platform/term/ncurses_terminal.h"
#include "support/temp_dir.h"

namespace {

// A pty whose output is read away and counted as it comes.
class TCountingPty {
 public:
  TCountingPty() {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    Ok = openpty(&Master, &Slave, nullptr, nullptr, &ws) == 0;
    if (Ok) Reader_ = std::thread([this] {
      char buf[16384];
      pollfd p{Master, POLLIN, 0};
      while (!Stop_) {
        if (poll(&p, 1, 5) <= 0) continue;
        ssize_t n = read(Master, buf, sizeof buf);
        if (n <= 0) break;
        Bytes += static_cast<uint64_t>(n);
        LastOutput = Now();
      }
    });
  }
  ~TCountingPty() {
    if (!Ok) return;
    Stop_ = true;
    Reader_.join();
    close(Master);
    close(Slave);
  }
  static int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Waits until more than `after` bytes came and then nothing for
  // quietMs (at most two seconds); returns the bytes so far.
  uint64_t Settle(uint64_t after = 0, int quietMs = 150) {
    int64_t end = Now() + 2000;
    while (Now() < end && (Bytes <= after || Now() - LastOutput < quietMs))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Bytes;
  }
  void Type(const char* keys) { (void)!write(Master, keys, std::strlen(keys)); }

  bool Ok = false;
  int Master = -1, Slave = -1;
  std::atomic<uint64_t> Bytes{0};
  std::atomic<int64_t> LastOutput{0};

 private:
  std::thread Reader_;
  std::atomic<bool> Stop_{false};
};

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
  TCountingPty pty;
  TNcursesTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TProgram::UseTerminal(&term);
  uint64_t firstFrame = 0;
  for (auto _ : state) {
    TIdeApp app;
    app.FlushScreen();
    state.PauseTiming();
    uint64_t before = pty.Settle(pty.Bytes);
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
  TCountingPty pty;
  TNcursesTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TProgram::UseTerminal(&term);
  uint64_t submenu = 0;
  for (auto _ : state) {
    TIdeApp app;
    uint64_t start = pty.Bytes;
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
