/*
 * Runs a child program in one straight pass whose order matters. Whatever can be refused, such as
 * the swap write, the redirections, the input for dosRun or a pending stop, is settled while the
 * memory blocks still have their pages, so these exits just release the target and return a code.
 * Once the pages are released there is no ordinary failure return for the swap: either the blocks
 * are filled again from the target, or the process ends through EndAfterFailedSwapIn.
 */
#include "exec/spawn_swapped.h"

#include <cstdio>

#include "exec/child_result.h"
#include "exec/command_line.h"
#include "exec/exec_result.h"
#include "exec/outside_wait.h"
#include "platform/dos/name_case.h"
#include "exec/swap_image.h"
#include "platform/dos/dos_error.h"
#include "platform/term/end_signal.h"
#include "platform/dos/file_names.h"

namespace {

TSwapInFailureHook gSwapInFailureHook = nullptr;

constexpr int kSwapInFailureExitCode = 255;

// The child's standard handles while they are redirected.
class TRedirectedHandles {
 public:
  explicit TRedirectedHandles(TFileService& files) : Files_(files) {}
  // Runs on every return from SpawnSwapped, also when only some streams were opened; slots still
  // at -1 own nothing.
  ~TRedirectedHandles() {
    for (int handle : Handles)
      if (handle >= 0) Files_.Close(handle);
  }
  TRedirectedHandles(const TRedirectedHandles&) = delete;
  TRedirectedHandles& operator=(const TRedirectedHandles&) = delete;

  // 0, or the DOS error code of the first redirection that failed. Input,
  // output and error are opened in this order.
  int Open(TFileSystem& fileSystem, const TRedirectionNames& names) {
    const std::optional<std::string>* slots[3] = {&names.In, &names.Out, &names.Err};
    for (int stream = 0; stream < 3; ++stream) {
      if (!*slots[stream]) continue;
      std::string name = **slots[stream];
      // For output and error a leading '>' asks for appending: ">LOG.TXT" opens LOG.TXT in append
      // mode. An input name keeps the character.
      bool append = stream > 0 && name.starts_with('>');
      if (append) name.erase(0, 1);
      for (char& c : name)
        if (c == '\\') c = '/';
      name = MatchPathCase(fileSystem, name);
      int handle;
      if (stream == 0) {
        handle = Files_.Open(name, TOpenMode::Read);
      } else {
        handle = append ? Files_.Open(name, TOpenMode::Append) : -1;
        // Reached directly without '>', and also when appending failed.
        if (handle < 0) handle = Files_.Open(name, TOpenMode::Create);
      }
      // A negative handle carries the negated errno. Streams opened before this one stay in
      // Handles for the destructor to close.
      if (handle < 0) return DosErrorFromErrno(-handle);
      Handles[stream] = handle;
    }
    return 0;
  }

  int Handles[3] = {-1, -1, -1};

 private:
  TFileService& Files_;
};

[[noreturn]] void EndAfterFailedSwapIn(TSwapTarget& target) {
  // Keep has to come before Release, which would delete the swap file with the only copy of the
  // texts.
  std::string kept = target.Keep();
  target.Release();
  if (gSwapInFailureHook) gSwapInFailureHook();
  // Said once the terminal is back, so that the user can find the texts.
  if (!kept.empty())
    std::fprintf(stderr,
                 "\nVARNO: Die Texte konnten nach dem Programmlauf nicht zurückgelesen werden.\n"
                 "Sie liegen in %s: für jeden Textpuffer ein Kopf von 16 Bytes (Wort 3: Länge in\n"
                 "Paragraphen zu 16 Bytes), dann der Puffer: der Text vor der Schreibmarke am Anfang,\n"
                 "der Rest des Textes am Ende, dazwischen die Lücke.\n",
                 kept.c_str());
  TerminateProcess(kSwapInFailureExitCode);
}

}  // namespace

void SetSwapInFailureHook(TSwapInFailureHook hook) { gSwapInFailureHook = hook; }

int SpawnSwapped(const TExecServices& services, TSwapTarget* target, const std::string& progName,
                 const std::string& cmdLine, const TRedirectionNames& names, bool forCommandProcessor,
                 TDosBoxRun* dosRun) {
  const std::vector<TMemoryBlock*>& blocks = MemoryBlocks();
  // FinishWriting is reached only after every block was written. A null target skips the step.
  if (target && !(WriteSwapImage(*target, blocks) && target->FinishWriting())) {
    target->Release();
    return exSwapWriteFailed;
  }

  TRedirectedHandles redirected(*services.Files);
  if (int error = redirected.Open(*services.FileSystem, names)) {
    if (target) target->Release();
    return exRedirectionFailed + error;
  }
  if (int result = dosRun ? dosRun->TakeInput(redirected.Handles[0]) : 0) {
    if (target) target->Release();
    return result;
  }
  // Ctrl+C or an ending signal since the terminal was given back: the
  // child is not started.
  if (StopRequested()) {
    if (target) target->Release();
    return exBreak;
  }

  TChildSpec spec;
  spec.Path = progName;
  spec.Arguments = SplitCommandTail(cmdLine, forCommandProcessor);
  for (int stream = 0; stream < 3; ++stream) spec.StandardHandles[stream] = redirected.Handles[stream];

  if (target) {
    // Held until the blocks are filled again, because in between the target has the only copy of
    // their contents.
    HoldEmergencyEnd(true);
    for (TMemoryBlock* block : blocks) block->ReleasePages();
  }
  int result = dosRun ? dosRun->Run(redirected.Handles)
                      : ChildResult(services.Launcher->Run(spec), SplitPath(progName).Name, *services.Files);

  if (target) {
    // Every block needs its pages before ReadSwapImage, which reads straight into the blocks'
    // Data().
    for (TMemoryBlock* block : blocks) block->TakePagesBack();
    if (!(target->StartReading() && ReadSwapImage(*target, blocks))) EndAfterFailedSwapIn(*target);
    target->Release();
    HoldEmergencyEnd(false);
  }
  return result;
}
