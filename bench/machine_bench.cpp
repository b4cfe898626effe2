// The DOS machine's figures, each beside DOSBox in the same run where the
// task asks for it:
// - emulated instructions per second on a compute loop, and the same
//   program through DOSBox (cycles=max, without a window): their ratio;
// - the time from the parameter box's OK to the program's first output,
//   "Im Fenster ausführen" beside "Programm starten" through DOSBox, on
//   the release program on a pty, with the demo's HELLO;
// - with callgrind: the instructions VARNO spends per idle second while a
//   program waits for a key on its screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "exec/exec_swap.h"
#include "machine/machine.h"
#include "support/nasm.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 1000;  // about 330 million instructions

bool HaveDosBox() { return std::system("command -v dosbox >/dev/null 2>&1") == 0; }

std::string Assemble(const TTempDir& dir, const std::string& source, const std::string& name,
                     const std::vector<std::string>& defines = {}) {
  std::string out = dir / name;
  return AssembleWithNasm(std::string(VARNO_SOURCE_DIR) + "/bench/dos/" + source, out, defines) ? out : "";
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_ComputeLoop(benchmark::State& state) {
  TTempDir dir;
  std::string loop = Assemble(dir, "compute.asm", "LOOP.COM", {"-DROUNDS=" + std::to_string(kRounds)});
  std::string empty = Assemble(dir, "compute.asm", "EMPTY.COM", {"-DROUNDS=1"});
  if (loop.empty() || empty.empty()) return state.SkipWithError("nasm failed");
  double machinePerSecond = 0, dosboxPerSecond = 0;
  uint64_t instructions = 0;
  for (auto _ : state) {
    TMachine machine;
    std::string error;
    if (!machine.Load(loop, "", error)) return state.SkipWithError("load failed");
    auto start = Clock::now();
    while (machine.Run(1'000'000) == TMachineState::Runnable) {
    }
    double seconds = Seconds(start);
    instructions = machine.Executed();
    machinePerSecond = instructions / seconds;
    if (!HaveDosBox()) continue;
    // DOSBox's start and end, taken from an empty run of the same program.
    TTempDir cwd;
    TChangeDir in(cwd.Path());
    TExecRunner runner(PosixExecServices());
    start = Clock::now();
    runner.ExecSwap(empty, "", kSwapAnywhere, 0xFFFF, true);
    double base = Seconds(start);
    start = Clock::now();
    int16_t result = runner.ExecSwap(loop, "", kSwapAnywhere, 0xFFFF, true);
    double full = Seconds(start);
    if (result == 0 && full > base) dosboxPerSecond = instructions / (full - base);
  }
  state.counters["machine_instr_per_s"] = machinePerSecond;
  state.counters["dosbox_instr_per_s"] = dosboxPerSecond;
  std::printf("compute loop of %llu instructions: machine %.1f M/s, DOSBox %.1f M/s, DOSBox/machine %.1f\n",
              static_cast<unsigned long long>(instructions), machinePerSecond / 1e6, dosboxPerSecond / 1e6,
              machinePerSecond > 0 ? dosboxPerSecond / machinePerSecond : 0.0);
}
BENCHMARK(BM_ComputeLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The keys of an xterm.
const std::string kEnter = "\r", kAltF9 = "\x1b[20;3~", kCtrlF9 = "\x1b[20;5~", kAltO = "\x1bo",
                  kAltX = "\x1bx", kCtrlBackslash = "\x1c";

// VARNO on file of a copy of the demo workspace, past its information
// box, built with Alt+F9.
bool StartAndBuild(TSession& s) {
  if (!s.WaitFor("INFO", 30)) return false;
  s.Send(kEnter);
  s.Drain(0.3, 10);
  s.Send(kAltF9);
  for (const char* box : {"assembliert", "Erfolgreich assembliert.", "wird gelinkt", "Link erfolgreich"}) {
    if (!s.WaitFor(box, 30)) return false;
    s.Drain(0.1, 5);
    s.Send(kEnter);
  }
  s.Drain(0.3, 10);
  return true;
}

// Seconds from the OK of the parameter box to "Hallo, Welt!" on the screen.
double UntilFirstOutput(TSession& s) {
  if (!s.WaitFor("Parametereingabe", 30)) return -1;
  s.Drain(0.1, 5);
  auto start = Clock::now();
  s.Send(kEnter);
  if (!s.WaitFor("Hallo, Welt!", 30)) return -1;
  double seconds = Seconds(start);
  s.Drain(0.3, 10);
  return seconds;
}

void BM_FirstOutput(benchmark::State& state) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  double window = -1, dosbox = -1;
  for (auto _ : state) {
    TTempDir dir;
    std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", dir.Path(),
                          std::filesystem::copy_options::recursive);
    TSession s({VARNO_PROGRAM, "HELLO.ASM"}, dir.Path(), 1);
    if (!StartAndBuild(s)) return state.SkipWithError("the build did not go through");
    s.Send(kCtrlF9);
    window = UntilFirstOutput(s);
    s.Send("x");  // back to VARNO
    s.Drain(0.3, 10);
    if (HaveDosBox()) {
      s.Send(kAltO);
      s.Drain(0.2, 5);
      s.Send("p");
      dosbox = UntilFirstOutput(s);
    }
    s.Send(kAltX);
  }
  state.counters["window_ms"] = window * 1000;
  state.counters["dosbox_ms"] = dosbox * 1000;
  std::printf("OK of the parameter box to the first output: Im Fenster ausführen %.1f ms, "
              "Programm starten through DOSBox %.1f ms\n",
              window * 1000, dosbox * 1000);
}
BENCHMARK(BM_FirstOutput)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// callgrind's count of a session that builds a program waiting for a key,
// runs it in the window and leaves it waiting for idle seconds.
uint64_t WaitingRun(int run, double idle) {
  TTempDir dir;
  std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", dir.Path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::string(VARNO_SOURCE_DIR) + "/bench/dos/ask.asm", dir / "HELLO.ASM",
                             std::filesystem::copy_options::overwrite_existing);
  std::string out = dir / ("cg" + std::to_string(run) + ".out");
  {
    TSession s({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, VARNO_PROGRAM, "HELLO.ASM"},
               dir.Path(), 10);
    if (!StartAndBuild(s)) return 0;
    s.Send(kCtrlF9);
    if (!s.WaitFor("Parametereingabe", 30)) return 0;
    s.Drain(0.1, 5);
    s.Send(kEnter);
    if (!s.WaitFor("Taste?", 60)) return 0;
    s.Drain(0.3, 10);
    std::this_thread::sleep_for(std::chrono::duration<double>(idle));
    s.Send(kCtrlBackslash);
    s.Drain(0.3, 10);
    s.Send("x");
    s.Drain(0.3, 10);
    s.Send(kAltX);
  }
  return CallgrindTotal(out);
}

void BM_IdleWhileWaiting(benchmark::State& state) {
  if (!HaveValgrind()) return state.SkipWithError("valgrind is not installed");
  uint64_t perSecond = 0;
  for (auto _ : state) {
    uint64_t shortRun = WaitingRun(1, 1), longRun = WaitingRun(2, 6);
    perSecond = longRun > shortRun ? (longRun - shortRun) / 5 : 0;
  }
  state.counters["idle_instr_per_s"] = static_cast<double>(perSecond);
  std::printf("a program waiting for a key in the window: VARNO spends %llu instructions per idle second\n",
              static_cast<unsigned long long>(perSecond));
}
BENCHMARK(BM_IdleWhileWaiting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
