/*
 * Turns a program name and command line into one finished child run and a 16-bit result word. A
 * request is checked for length, resolved to a program, batch file or bare shell, stripped of
 * trouble early, and only then given a swap target and passed to SpawnSwapped. DOS programs take a
 * side path through TDosBoxRun, whose Prepare must succeed before any swapping is set up. The free
 * functions at the end share one runner, so what they report concerns the latest ExecSwap made
 * through them.
 */
#include "exec/exec_swap.h"

#include <optional>

#include "exec/child_result.h"
#include "exec/command_line.h"
#include "exec/exec_result.h"
#include "exec/program_lookup.h"
#include "exec/redirections.h"
#include "exec/swap_dir.h"
#include "exec/swap_image.h"
#include "platform/dos/dos_text.h"

namespace {

TExecServices WithLauncher(TExecServices services, TProcessLauncher* launcher) {
  services.Launcher = launcher;
  return services;
}

}  // namespace

// Services_ points at the Launcher_ member and KeptDosBox_ is built from Services_, so these three
// must stay declared in this order.
TExecRunner::TExecRunner(const TExecServices& services)
    : Launcher_(services.Launcher), Services_(WithLauncher(services, &Launcher_)), KeptDosBox_(Services_) {}

TChildOutcome TExecRunner::TNotingLauncher::Run(const TChildSpec& spec) {
  TChildOutcome outcome = Launcher_->Run(spec);
  // One ExecSwap can launch twice, as when DOSBox cannot reach the display and is run again
  // without a window; a later failure must not erase an earlier start.
  Started = Started || outcome.SpawnError == 0;
  return outcome;
}

int16_t TExecRunner::ExecSwap(const std::string& progName, const std::string& cmdLine, uint16_t method,
                              uint16_t needed, bool /*newEnv*/) {
  // Cleared before the length check, so a refused call does not report the previous run's child or
  // drives.
  Launcher_.Started = false;
  HasDosDrives_ = false;
  // Cut, either would name another file or lose the end of the line.
  for (const auto& [text, what] : {std::pair{&progName, "Der Programmname"}, {&cmdLine, "Die Befehlszeile"}})
    if (text->size() > kLineLength) {
      ReportLine(*Services_.Files, std::string(what) + " hat " + std::to_string(text->size()) +
                                       " Zeichen; höchstens " + std::to_string(kLineLength) +
                                       " sind möglich. Nichts wurde gestartet.");
      return exLineTooLong;
    }
  return static_cast<int16_t>(Run(progName, cmdLine, method, needed));
}

int TExecRunner::Run(std::string progName, std::string cmdLine, uint16_t method, uint16_t needed) {
  TFileSystem& fileSystem = *Services_.FileSystem;
  LocateCommandProcessor(fileSystem, Processor_);

  int kind = FindProgram(fileSystem, progName, !Processor_.ComSpec.empty());
  // A negative kind selects the detail: -3 gives 0x0200 + 3 = 0x0203, exBadName, while 0 gives
  // plain exNotFound.
  if (kind <= 0) return exNotFound - kind;
  bool forCommandProcessor = kind == pkBatch || kind == pkShell;
  if (forCommandProcessor && Processor_.ComSpec.empty()) return exNoCommandProcessor;

  // Only the caller's command line is searched for redirections, and the
  // batch file's path and arguments are quoted: neither a name found on
  // disk nor an argument may change what the shell does. Full paths are long on POSIX, so the composed line is
  // not cut to 255.
  TRedirectionNames names;
  if (size_t p = FirstCharOf(cmdLine, "<>"); p > 0 && !ParseRedirections(cmdLine, p, names)) return exBadRedirection;
  if (forCommandProcessor) {
    cmdLine = kind == pkBatch
                  ? Processor_.ComArgs + "/c " + BatchCommand(progName) + " " + QuotedForShellWords(cmdLine)
                  : Processor_.ComArgs + cmdLine;
    // Replaced only now, because BatchCommand above still needs the batch file's own path.
    progName = Processor_.ComSpec;
  }
  std::optional<TDosBoxRun> dosRun;
  if (kind == pkProgram && IsDosProgram(*Services_.Files, progName)) {
    dosRun.emplace(Services_, &KeptDosBox_);
    if (int result = dosRun->Prepare(progName, cmdLine)) return result;
    // Copied, since dosRun ends with this function while DosDrives() hands out a pointer
    // afterwards.
    DosDrives_ = dosRun->Drives().All();
    HasDosDrives_ = true;
  }

  std::string swapFileName;
  // Equality also swaps: with needed at 0xFFFF, a free block of exactly 65535 paragraphs is not
  // enough to avoid it.
  bool swapping = !(needed < Services_.System->LargestFreeBlock());
  std::unique_ptr<TSwapTarget> target;
  if (swapping) {
    int mode = ChooseSwapMode(method, swapFileName);
    if (PrepareSwap(Services_, mode, swapFileName, SwapImageParagraphs(MemoryBlocks()), target) < 0) return exNoSwapTarget;
  }
  return SpawnSwapped(Services_, target.get(), progName, cmdLine, names, forCommandProcessor,
                      dosRun ? &*dosRun : nullptr);
}

std::string TExecRunner::BatchCommand(const std::string& batchPath) {
  // A batch file is plain text, as on DOS, and seldom marked executable;
  // such a file is read by the command processor itself.
  TFileInfo info;
  std::string command = QuotedForShell(batchPath);
  // When Stat fails, the quoted path is used alone.
  if (Services_.FileSystem->Stat(batchPath, info) == 0 && !info.Executable)
    command = QuotedForShell(Processor_.ComSpec) + " " + command;
  return command;
}

int TExecRunner::ChooseSwapMode(uint16_t method, std::string& swapFileName) {
  int mode = method;
  if (!(mode & swFile)) return mode;
  std::string dir;
  // Without a directory only the file bit is dropped, leaving the other targets in method
  // available.
  if (!FindSwapDir(*Services_.FileSystem, dir)) return mode & ~swFile;
  if (Services_.System->Version().Major >= 3) {
    swapFileName = dir;
    return mode | swUniqueName;
  }
  return MakeTemplateSwapName(*Services_.FileSystem, dir, swapFileName) ? mode : mode & ~swFile;
}

namespace {

TExecRunner& PosixRunner() {
  // Built on first use, so even EndKeptDosBox creates the runner if nothing has run yet.
  static TExecRunner runner(PosixExecServices());
  return runner;
}

}  // namespace

int16_t ExecSwap(const std::string& progName, const std::string& cmdLine, uint16_t method, uint16_t needed,
                 bool newEnv) {
  return PosixRunner().ExecSwap(progName, cmdLine, method, needed, newEnv);
}

bool LastChildStarted() { return PosixRunner().ChildStarted(); }

const std::vector<TDosDrive>* LastDosDrives() { return PosixRunner().DosDrives(); }

void EndKeptDosBox() { PosixRunner().EndKeptDosBox(); }
