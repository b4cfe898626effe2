// What a DOS program costs through DOSBox. A tool run as a build makes it
// (the stand-in TASM built by NASM, its tail translated, its output into
// a file): the first run, which starts the DOSBox that is kept, and a
// later run, which the kept DOSBox serves; beside them ExecSwap of a .COM
// that ends at once and of /bin/true, and the parts of a run on their own:
// DOSBox loaded only (-version), DOSBox started and ended with nothing
// mounted (its bare start), the same with the three mounts of a run, and
// the private directory with its configuration and batch file written and
// removed without DOSBox. The DOSBox figures are medians of five.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exec/dosbox_script.h"
#include "exec/exec_swap.h"
#include "platform/dos/private_dir.h"
#include "platform/dos/process_launcher.h"

namespace {

constexpr int kDosBoxRepetitions = 5;

// A scratch directory as TMP and current directory for the whole run.
class TBenchDir {
 public:
  TBenchDir() {
    char pattern[] = "/tmp/varno-bench-XXXXXX";
    Path = mkdtemp(pattern);
    std::filesystem::create_directory(Path + "/tmp");
    setenv("TMP", (Path + "/tmp").c_str(), 1);
    std::filesystem::current_path(Path);
    // mov ax, 4C00h; int 21h
    std::ofstream(Path + "/QUIT.COM", std::ios::binary) << std::string("\xB8\x00\x4C\xCD\x21", 5);
    std::filesystem::create_directory(Path + "/bp");
    std::filesystem::create_directory(Path + "/kurs");
    std::ofstream(Path + "/kurs/HELLO.ASM") << "        ret\r\n";
    std::string nasm = "nasm -f bin -DEXE -DEXITCODE=1 -o " + Path + "/bp/TASM.EXE " VARNO_SOURCE_DIR
                       "/tests/exec/dos/tasm_standin.asm";
    HaveTool = std::system(nasm.c_str()) == 0;
    Output = open((Path + "/INFO.DPA").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  ~TBenchDir() {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(Path);
  }
  std::string Path;
  bool HaveTool = false;
  int Output = -1;  // INFO.DPA
};

TBenchDir& BenchDir() {
  static TBenchDir dir;
  return dir;
}

bool HaveDosBox() { return std::system("command -v dosbox >/dev/null 2>&1") == 0; }

void BM_ExecSwapNativeTrue(benchmark::State& state) {
  BenchDir();
  TExecRunner runner(PosixExecServices());
  for (auto _ : state)
    if (runner.ExecSwap("/bin/true", "", kSwapAnywhere, 0xFFFF, true) != 0) state.SkipWithError("ExecSwap failed");
}
BENCHMARK(BM_ExecSwapNativeTrue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExecSwapDosProgram(benchmark::State& state) {
  if (!HaveDosBox()) return state.SkipWithError("DOSBox is not installed");
  BenchDir();
  TExecRunner runner(PosixExecServices());
  for (auto _ : state)
    if (runner.ExecSwap("QUIT.COM", " /t" + BenchDir().Path + "/QUIT.COM", kSwapAnywhere, 0xFFFF, true) != 0)
      state.SkipWithError("ExecSwap failed");
}
BENCHMARK(BM_ExecSwapDosProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kDosBoxRepetitions)->ReportAggregatesOnly(true);

// The assembler's run as F9 makes it, with handle 1 in INFO.DPA.
int RunTool(TExecRunner& runner) {
  TBenchDir& dir = BenchDir();
  int saved = dup(1);
  dup2(dir.Output, 1);
  int result = runner.ExecSwap(dir.Path + "/bp/TASM.EXE", " /a /w0 /e /l /os /zi /t" + dir.Path + "/kurs/HELLO.ASM,,,;",
                               kSwapAnywhere, 0xFFFF, true);
  dup2(saved, 1);
  close(saved);
  return result;
}

void BM_DosToolRunFirst(benchmark::State& state) {
  if (!HaveDosBox() || !BenchDir().HaveTool) return state.SkipWithError("DOSBox or NASM is not installed");
  for (auto _ : state) {
    TExecRunner runner(PosixExecServices());
    if (RunTool(runner) != 1) state.SkipWithError("the tool run failed");
    state.PauseTiming();  // ending the kept DOSBox is not the run's
    runner.EndKeptDosBox();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DosToolRunFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kDosBoxRepetitions)->ReportAggregatesOnly(true);

void BM_DosToolRunKept(benchmark::State& state) {
  if (!HaveDosBox() || !BenchDir().HaveTool) return state.SkipWithError("DOSBox or NASM is not installed");
  static TExecRunner runner(PosixExecServices());
  static bool started = RunTool(runner) == 1;
  if (!started) return state.SkipWithError("the first tool run failed");
  for (auto _ : state)
    if (RunTool(runner) != 1) state.SkipWithError("the tool run failed");
}
BENCHMARK(BM_DosToolRunKept)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kDosBoxRepetitions)->ReportAggregatesOnly(true);

void BM_DosBoxLoadedOnly(benchmark::State& state) {
  if (!HaveDosBox()) return state.SkipWithError("DOSBox is not installed");
  TChildSpec spec;
  spec.Path = "/usr/bin/dosbox";
  spec.Arguments = {"-version"};
  spec.StandardHandles[1] = open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) PosixProcessLauncher().Run(spec);
  close(spec.StandardHandles[1]);
}
BENCHMARK(BM_DosBoxLoadedOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kDosBoxRepetitions)->ReportAggregatesOnly(true);

// DOSBox started windowless as a run starts it, with start-up commands
// of its own.
void RunDosBox(benchmark::State& state, const std::string& autoexec) {
  if (!HaveDosBox()) return state.SkipWithError("DOSBox is not installed");
  TPrivateDir dir;
  dir.Create(BenchDir().Path + "/tmp");
  TDosDrives none;
  none.Start(BenchDir().Path);
  std::string config = DosBoxConfig(dir.Path(), none);
  config = config.substr(0, config.find("[autoexec]")) + "[autoexec]\n" + autoexec + "EXIT\n";
  dir.WriteFile(kConfigName, config);
  TChildSpec spec;
  spec.Path = "/usr/bin/dosbox";
  spec.Arguments = {"-noconsole", "-conf", dir.Path() + "/" + kConfigName};
  spec.Environment = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
  spec.StandardHandles[1] = spec.StandardHandles[2] = open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) PosixProcessLauncher().Run(spec);
  close(spec.StandardHandles[1]);
}

void BM_DosBoxStartAndExit(benchmark::State& state) { RunDosBox(state, ""); }
BENCHMARK(BM_DosBoxStartAndExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kDosBoxRepetitions)->ReportAggregatesOnly(true);

void BM_DosBoxThreeMounts(benchmark::State& state) {
  std::string mounts;
  for (char letter : {'C', 'D', 'Y'}) mounts += "MOUNT " + std::string(1, letter) + " \"" + BenchDir().Path + "\"\n";
  RunDosBox(state, mounts);
}
BENCHMARK(BM_DosBoxThreeMounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kDosBoxRepetitions)->ReportAggregatesOnly(true);

void BM_PrivateDirAndScripts(benchmark::State& state) {
  TDosDrives drives;
  drives.Start(BenchDir().Path);
  drives.LetterFor("/tmp");
  TDosBoxScript script{"D:\\TASM.EXE", " /a /w0 /e /l /os /zi /tC:\\HELLO.ASM,,,;", true, false};
  for (auto _ : state) {
    TPrivateDir dir;
    dir.Create(BenchDir().Path + "/tmp");
    dir.MakeDir(kRunDirName);
    for (const TDosDrive& drive : drives.All()) dir.Link(std::string(1, drive.Letter), drive.HostDir);
    dir.WriteFile(std::string(kRunDirName) + "/" + kBatchName, DosBoxBatch(script));
    dir.WriteFile(kConfigName, DosBoxConfig(dir.Path(), drives));
  }
}
BENCHMARK(BM_PrivateDirAndScripts)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
