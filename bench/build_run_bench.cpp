// What the IDE adds around a tool run: F9's assembly (the two boxes, the
// capture into INFO.DPA, the suspension and the repaint) against the bare
// ExecSwap of the same stand-in assembler, which exits at once; and the
// bytes the repaint after a tool run sends to a real terminal.
#include <sys/stat.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "exec/exec_swap.h"
#include "platform/term/memory_terminal.h"
#include "platform/term/tty_terminal.h"
#include "support/pty.h"
#include "toolchain/build_commands.h"
#include "toolchain/build_test_app.h"
#include "toolchain/tool_run.h"

namespace {

// A workspace with HELLO.ASM and a TASM.EXE that ends at once; it is the
// current directory while the benchmark runs.
class TWorkspace {
 public:
  TWorkspace() : Old_(std::filesystem::current_path()) {
    char pattern[] = "/tmp/varno-bench-XXXXXX";
    Dir = mkdtemp(pattern);
    std::filesystem::create_directory(Dir + "/tools");
    std::ofstream(Dir + "/tools/TASM.EXE") << "#!/bin/sh\nexit 0\n";
    chmod((Dir + "/tools/TASM.EXE").c_str(), 0755);
    std::ofstream(Dir + "/HELLO.ASM") << "        ret\r\n";
    std::filesystem::current_path(Dir);
    setenv("TMP", Dir.c_str(), 1);
  }
  ~TWorkspace() {
    std::filesystem::current_path(Old_);
    std::filesystem::remove_all(Dir);
  }
  std::string Dir;

 private:
  std::filesystem::path Old_;
};

const char* kArguments = " /a /w0 /e /l /os /zi /tHELLO.ASM,,,;";

void BM_BareToolExecSwap(benchmark::State& state) {
  TWorkspace work;
  std::string tool = work.Dir + "/tools/TASM.EXE";
  for (auto _ : state) {
    if (ExecSwap(tool, kArguments, kSwapAnywhere, 0xFFFF, true) != 0) {
      state.SkipWithError("the stand-in failed");
      break;
    }
  }
}
BENCHMARK(BM_BareToolExecSwap)->UseRealTime();

// body(app) on an application on the memory terminal with HELLO.ASM open.
template <class F>
void WithBuildApp(TWorkspace& work, F&& body) {
  TMemoryTerminal term(80, 25);
  UseTerminal(&term);
  {
    TBuildTestApp app;
    app.Tools = work.Dir + "/tools/";
    app.SourceFile = "HELLO.ASM";
    app.OpenEditWindow(work.Dir + "/HELLO.ASM");
    body(app, term);
  }
  UseTerminal(nullptr);
}

void BM_AssembleToResultBox(benchmark::State& state) {
  TWorkspace work;
  WithBuildApp(work, [&](TBuildTestApp& app, TMemoryTerminal& term) {
    for (auto _ : state) {
      // One Enter for "wird assembliert", one for the result box.
      term.InjectKeys({kbEnter, kbEnter});
      AssembleFile(app);
      if (app.AssembleFailed) {
        state.SkipWithError("the assembly failed");
        break;
      }
    }
  });
}
BENCHMARK(BM_AssembleToResultBox)->UseRealTime();

// The tool run alone: suspension, capture, ExecSwap, repaint; no boxes.
void BM_RunTool(benchmark::State& state) {
  TWorkspace work;
  TToolCommand tool{work.Dir + "/tools/TASM.EXE", kArguments, work.Dir + "/tools/"};
  WithBuildApp(work, [&](TBuildTestApp&, TMemoryTerminal&) {
    for (auto _ : state) {
      if (RunTool(tool) != 0) {
        state.SkipWithError("the stand-in failed");
        break;
      }
    }
  });
}
BENCHMARK(BM_RunTool)->UseRealTime();

// The repaint after a tool run on a pty: every cell of an 80x25 screen
// with the desktop and an edit window full of text.
void BM_RedrawAfterTool(benchmark::State& state) {
  TWorkspace work;
  std::ofstream text(work.Dir + "/TEXT.ASM");
  for (int i = 0; i < 30; ++i) text << "        mov     ax, [bx+si+" << i << "]    ; Zeile " << i << "\r\n";
  text.close();
  TPty pty;
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  if (!term.Start()) {
    state.SkipWithError("no terminal");
    return;
  }
  UseTerminal(&term);
  uint64_t bytes = 0;
  {
    TBuildTestApp app;
    app.OpenEditWindow(work.Dir + "/TEXT.ASM");
    app.FlushScreen();
    for (auto _ : state) {
      SuspendForTool(false);
      uint64_t before = term.BytesWritten();
      ResumeAfterTool(false);
      bytes = term.BytesWritten() - before;
    }
  }
  UseTerminal(nullptr);
  state.counters["bytes_per_redraw"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RedrawAfterTool);

}  // namespace

BENCHMARK_MAIN();
