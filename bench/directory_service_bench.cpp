// Reading, filtering and sorting a directory of many files, as the file
// dialog does whenever its wildcard or directory changes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/directory_service.h"
#include "platform/ui/file_list.h"
#include "support/temp_dir.h"

namespace {

void BM_ListDirectory(benchmark::State& state) {
  TTempDir dir;
  const int files = static_cast<int>(state.range(0));
  for (int i = 0; i < files; ++i) {
    std::ofstream(dir / ("file" + std::to_string(i * 7919 % files) + (i % 3 ? ".asm" : ".obj")));
    if (i % 50 == 0) std::filesystem::create_directory(dir / ("dir" + std::to_string(i)));
  }
  std::vector<TDirEntry> entries;
  for (auto _ : state) {
    ListDirectory(DirectoryService(), dir.Path() + "/", "*.ASM", entries);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_ListDirectory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
