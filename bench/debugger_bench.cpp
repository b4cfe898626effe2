// The built-in debugger's figures:
// - the memory its record for stepping back holds per 10,000 steps;
// - on the release program on a pty, with all its windows open: the bytes
//   sent to the terminal per F7, and with callgrind the instructions VARNO
//   spends per F7, to set beside nano's per typed key from the shared
//   harness (/work/shared/tools/anchors.sh).
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "debugger/debug_session.h"
#include "support/nasm.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace {

constexpr int kSteps = 10'000;
constexpr int kKeys = 200;

std::string Assemble(const TTempDir& dir, const std::string& name) {
  std::string out = dir / name;
  return AssembleWithNasm(std::string(VARNO_SOURCE_DIR) + "/tests/debugger/dos/long.asm", out) ? out : "";
}

void BM_StepBackRecord(benchmark::State& state) {
  TTempDir dir;
  std::string program = Assemble(dir, "STEPS.COM");
  if (program.empty()) return state.SkipWithError("nasm failed");
  size_t held = 0, heap = 0;
  for (auto _ : state) {
    TDebugSession session;
    std::string error;
    if (!session.Load(program, "", "", error)) return state.SkipWithError("load failed");
    size_t before = mallinfo2().uordblks;
    for (int i = 0; i < kSteps; ++i) {
      session.StepInto();
      while (session.Continue(std::chrono::milliseconds(50))) {
      }
    }
    heap = mallinfo2().uordblks - before;
    held = session.History().Bytes();
  }
  state.counters["record_bytes_per_10000_steps"] = static_cast<double>(held);
  state.counters["heap_bytes_per_10000_steps"] = static_cast<double>(heap);
  std::printf("step-back record per %d steps: %zu bytes held by the records, %zu bytes of heap grown\n", kSteps, held,
              heap);
}
BENCHMARK(BM_StepBackRecord)->Iterations(1)->Unit(benchmark::kMillisecond);

// The keys of an xterm.
const std::string kEnter = "\r", kAltF9 = "\x1b[20;3~", kF7 = "\x1b[18~", kEscape = "\x1b", kAltX = "\x1bx";

// VARNO on the stepping program in a copy of the demo workspace, built,
// the debugger started on it with F7; then steps more F7 presses.
// Returns the bytes per F7; callgrind's output goes to out when given.
double Stepping(int steps, const std::string& out) {
  TTempDir dir;
  std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", dir.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::string(VARNO_SOURCE_DIR) + "/tests/debugger/dos/long.asm", dir / "STEPS.ASM");
  std::vector<std::string> argv = {VARNO_PROGRAM, "STEPS.ASM"};
  if (!out.empty()) argv.insert(argv.begin(), {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out});
  TSession s(argv, dir.Path(), out.empty() ? 1 : 10);
  if (!s.WaitFor("INFO", 30)) return -1;
  s.Send(kEnter);
  s.Drain(0.3, 10);
  s.Send(kAltF9);
  for (const char* box : {"assembliert", "Erfolgreich assembliert.", "wird gelinkt", "Link erfolgreich"}) {
    if (!s.WaitFor(box, 30)) return -1;
    s.Drain(0.1, 5);
    s.Send(kEnter);
  }
  s.Drain(0.3, 10);
  s.Send(kF7);
  if (!s.WaitFor("Parametereingabe", 30)) return -1;
  s.Drain(0.1, 5);
  s.Send(kEnter);
  if (!s.WaitFor("Schritt", 30)) return -1;
  s.Drain(0.3, 10);
  double perStep = s.BytesPerKey(kF7, steps);
  s.Send(kEscape);
  s.Drain(0.2, 5);
  s.Send(kAltX);
  return perStep;
}

void BM_StepOnTheTerminal(benchmark::State& state) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  double bytes = 0;
  uint64_t perStep = 0;
  bool valgrind = HaveValgrind();
  for (auto _ : state) {
    bytes = Stepping(kKeys, "");
    if (bytes < 0) return state.SkipWithError("the session did not go through");
    if (!valgrind) continue;
    TTempDir out;
    Stepping(0, out / "cg0");
    Stepping(kKeys, out / "cg1");
    uint64_t none = CallgrindTotal(out / "cg0"), some = CallgrindTotal(out / "cg1");
    perStep = some > none ? (some - none) / kKeys : 0;
  }
  state.counters["bytes_per_step"] = bytes;
  std::printf("debugger, all windows open: %.1f bytes per F7", bytes);
  if (valgrind) {
    state.counters["instr_per_step"] = static_cast<double>(perStep);
    std::printf(", %llu instructions per F7", static_cast<unsigned long long>(perStep));
  }
  std::printf("\n");
}
BENCHMARK(BM_StepOnTheTerminal)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
