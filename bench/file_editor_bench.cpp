// Loading and saving a source file of the buffer's full size.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/editor_buffer.h"
#include "editor/source_file.h"
#include "support/temp_dir.h"

namespace {

std::string FullSource(const char* lineEnd) {
  std::string s;
  while (s.size() < 65520) s += std::string("\tmov\tax,bx\t\t; Kommentar") + lineEnd;
  s.resize(65520);
  return s;
}

void BM_LoadFullFile(benchmark::State& state, const char* lineEnd) {
  TTempDir dir;
  std::string path = dir.Write("FULL.ASM", FullSource(lineEnd));
  TEditorBuffer editor(MakeGrowingStorage());
  bool lfOnly = false;
  for (auto _ : state) {
    if (LoadSourceText(editor, path, lfOnly) != TLoadResult::Loaded) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 65520));
}
BENCHMARK_CAPTURE(BM_LoadFullFile, CrLf, "\r\n");

// An LF-only file of the full size would not fit once converted to CR LF,
// so this one has 40,000 bytes.
void BM_LoadLfOnlyFile(benchmark::State& state) {
  TTempDir dir;
  std::string path = dir.Write("HALF.ASM", FullSource("\n").substr(0, 40000));
  TEditorBuffer editor(MakeGrowingStorage());
  bool lfOnly = false;
  for (auto _ : state) {
    if (LoadSourceText(editor, path, lfOnly) != TLoadResult::Loaded) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 40000));
}
BENCHMARK(BM_LoadLfOnlyFile);

// Save with the backup, as every save in the IDE makes one; the file is
// flushed to the disk each time.
void BM_SaveFullFile(benchmark::State& state) {
  TTempDir dir;
  std::string path = dir.Write("FULL.ASM", FullSource("\r\n"));
  TEditorBuffer editor(MakeGrowingStorage());
  bool lfOnly = false;
  LoadSourceText(editor, path, lfOnly);
  editor.SetSelection(30000, 30000, false);  // the gap in the middle
  for (auto _ : state) {
    if (SaveSourceText(editor, path, lfOnly, true) != TSaveResult::Saved) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 65520));
}
BENCHMARK(BM_SaveFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
