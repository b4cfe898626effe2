// What swapping costs a child run: ExecSwap of /bin/true with two full
// editor buffers swapped to a file, against a bare posix_spawn and wait
// of the same program. The run without buffers separates the lookup
// (which reads /bin for names in other cases) from the swapping.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "exec/exec_swap.h"
#include "platform/dos/memory_block.h"

extern char** environ;

namespace {

void BM_BareSpawn(benchmark::State& state) {
  char program[] = "/bin/true";
  char* argv[] = {program, nullptr};
  for (auto _ : state) {
    pid_t child;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("posix_spawn failed");
      return;
    }
    int status;
    waitpid(child, &status, 0);
  }
}
BENCHMARK(BM_BareSpawn)->UseRealTime();

void BM_ExecSwap(benchmark::State& state) {
  char pattern[] = "/tmp/varno-bench-XXXXXX";
  std::string dir = mkdtemp(pattern);
  setenv("TMP", dir.c_str(), 1);
  std::vector<std::unique_ptr<TMemoryBlock>> buffers;
  for (int i = 0; i < state.range(0); ++i) {
    buffers.push_back(TMemoryBlock::Allocate(65520, 65520));
    for (size_t j = 0; j < 65520; ++j) buffers.back()->Data()[j] = static_cast<uint8_t>(j * 7 + i);
  }
  TExecRunner runner(PosixExecServices());
  for (auto _ : state) {
    if (runner.ExecSwap("/bin/true", "", kSwapAnywhere, 0xFFFF, true) != 0) {
      state.SkipWithError("ExecSwap failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 65520);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExecSwap)->ArgName("buffers")->Arg(0)->Arg(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
