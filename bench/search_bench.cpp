// A case-insensitive search that finds nothing in a full buffer, against a
// plain memchr pass over the same bytes (the floor for any scan).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "editor/text_scan.h"

namespace {

// Assembler source of the buffer's full size, CR LF line ends.
const std::string& FullSource() {
  static const std::string text = [] {
    const char* lines[] = {"start:\tmov\tax,@data\r\n", "\tmov\tds,ax\r\n", "\tlea\tdx,msg\r\n",
                           "\tint\t21h\t\t; DOS-Aufruf\r\n", "\tcmp\tal,'A'\r\n", "\tjne\tstart\r\n"};
    std::string s;
    for (size_t i = 0; s.size() < 65520; ++i) s += lines[i % 6];
    s.resize(65520);
    return s;
  }();
  return text;
}

const uint8_t* Bytes() { return reinterpret_cast<const uint8_t*>(FullSource().data()); }

void BM_MemchrPass(benchmark::State& state) {
  for (auto _ : state) {
    const void* hit = std::memchr(Bytes(), '#', FullSource().size());
    benchmark::DoNotOptimize(hit);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FullSource().size()));
}
BENCHMARK(BM_MemchrPass);

// The pattern's first letter is rare in the text ("q" and "Q").
void BM_ScanFoldedMissRareFirst(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanFolded(Bytes(), FullSource().size(), "QUIT"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FullSource().size()));
}
BENCHMARK(BM_ScanFoldedMissRareFirst);

// Every line offers candidates for the first letter ("mov", "msg").
void BM_ScanFoldedMissCommonFirst(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanFolded(Bytes(), FullSource().size(), "MOVSB"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FullSource().size()));
}
BENCHMARK(BM_ScanFoldedMissCommonFirst);

void BM_ScanExactMiss(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanExact(Bytes(), FullSource().size(), "movsb"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FullSource().size()));
}
BENCHMARK(BM_ScanExactMiss);

}  // namespace

BENCHMARK_MAIN();
