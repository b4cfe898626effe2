#pragma once
// DOS programs (TASM.EXE, TLINK.EXE, TD286.EXE, the user's .COM and .EXE
// files) cannot run on Linux; the runner hands them to DOSBox, found as
// VARNO_DOSBOX or as "dosbox" along PATH and started directly. A run gets
// a private directory (mode 0700, removed afterwards, whatever happens)
// with the configuration, the batch file that starts the program and the
// files it leaves: its standard output, which is copied to the runner's
// handle 1 byte for byte, and its exit code. DOSBox's own messages go to
// a log in that directory and nowhere else.
//
// With handle 1 redirected, or without a graphical display, DOSBox runs
// without a window, and then in the DOSBox the runner keeps between such
// runs (kept_dosbox.h), which leaves the same files. Only with handle 1
// on a terminal and DISPLAY or WAYLAND_DISPLAY set does it open its
// window, where the program's screen and keyboard then are.
#include <string>

#include "exec/dos_tail.h"
#include "exec/dosbox_script.h"
#include "exec/exec_services.h"
#include "exec/kept_dosbox.h"
#include "platform/dos/private_dir.h"

// A resolved program file that starts with "MZ" or "ZM", or a ".COM" or
// ".EXE" file that is neither ELF nor a "#!" script: DOS loads a file
// without the MZ header as a COM image whatever its extension.
bool IsDosProgram(TFileService& files, const std::string& path);

class TDosBoxRun {
 public:
  // kept, when given, serves the windowless runs.
  explicit TDosBoxRun(const TExecServices& services, TKeptDosBox* kept = nullptr)
      : Services_(services), Kept_(kept) {}

  // Finds DOSBox and turns the program and its tail into their DOS forms.
  // 0 when the run can go ahead; otherwise the result word, and a German
  // line saying why has gone to the caller's standard output.
  int Prepare(const std::string& programPath, const std::string& tail);
  // The drives the program sees, once Prepare has succeeded.
  const TDosDrives& Drives() const { return Drives_; }
  // Copies the "<" input (handle, -1 for none) for DOSBox; a FIFO or a
  // device can make this a long wait, so it comes before the texts are
  // swapped out. 0, or the result word and a German line, as Prepare.
  int TakeInput(int handle);
  // handles as the child's replacements for 0, 1 and 2 (-1: the IDE's).
  // Returns the result word; failures also write a German line.
  int Run(const int handles[3]);

 private:
  int Fail(int result, const std::string& why);
  // Runs a DOSBox of its own for this run: true with result, or false,
  // with nothing run, when it was to open a window and reports that it
  // cannot reach the display.
  bool RunAlone(const TDosBoxScript& script, int output, int& result);
  // Writes the batch file and the log and runs DOSBox once; an errno
  // value when the files cannot be written.
  int Launch(TPrivateDir& dir, const TDosBoxScript& script, TChildOutcome& outcome);
  // The result word of what a run left in privateDir: the output copied
  // to output when it was captured, the exit code, or why there is none.
  // ended: DOSBox ended, as outcome says.
  int Finish(const std::string& privateDir, bool captured, bool ended, const TChildOutcome& outcome, int output);

  TExecServices Services_;
  TKeptDosBox* Kept_;
  std::string DosBox_;
  TDosDrives Drives_;
  std::string ProgramDos_;
  std::string Tail_;
  std::string Input_;
};
