#pragma once
// A DOSBox kept between the windowless runs of DOS programs, so that only
// the first run waits for DOSBox 0.74's start (0.6 s, almost all of it a
// splash screen it cannot be told to skip); a later run costs milliseconds.
//
// It runs in a process group of its own, so that the terminal's keys do
// not reach it, and is held stopped between jobs. In it Y:\LOOP.BAT starts
// the waiter (dosbox_waiter.asm) and then each job as Y:\JOB.BAT: the
// job's drives mounted afresh, then the program run as a DOSBox of its own
// runs it (dosbox_script.h), with the same files left for the result. The
// waiter sets DOS's date and time of day to the host's before each job
// and tells after it whether DOS is as the first job found it. An instance
// where it is not (a program stayed resident or left an interrupt vector
// changed), that ended, or whose job was interrupted is ended, and the
// next run starts another: every job finds DOS as a fresh DOSBox has it.
//
// Its private directory lies in XDG_RUNTIME_DIR when that is usable (the
// place for the files of a program while it runs), else in the temporary
// directory, and is removed when the instance ends, at the latest with
// its owner.
#include <functional>
#include <memory>
#include <string>

#include "exec/dos_tail.h"
#include "exec/dosbox_script.h"
#include "exec/exec_services.h"
#include "platform/dos/private_dir.h"

class TKeptDosBox {
 public:
  explicit TKeptDosBox(const TExecServices& services) : Services_(services) {}
  ~TKeptDosBox() { End(); }
  TKeptDosBox(const TKeptDosBox&) = delete;
  TKeptDosBox& operator=(const TKeptDosBox&) = delete;

  struct TJob {
    std::string DosBox;  // the program, as a run found it
    const TDosDrives* Drives;
    const TDosBoxScript* Script;
    const std::string* Input;  // the bytes of IN.TXT, or nullptr
  };
  // Reads what a run left in a private directory (the layout of
  // dosbox_script.h) and gives its result word; ended: DOSBox ended
  // meanwhile, as outcome says.
  using TFinish = std::function<int(const std::string& privateDir, bool ended, const TChildOutcome& outcome)>;

  // Runs job in the kept DOSBox, starting one when there is none: true
  // with result from finish. False when no DOSBox could be kept (the
  // launcher keeps no children, or it could not be set up); nothing of the
  // job has run then.
  bool Run(const TJob& job, const TFinish& finish, int& result);
  // Ends the instance, if there is one, and removes its directory.
  void End();

 private:
  // A new private directory with the instance's own files.
  bool Prepare();
  bool Launch(const std::string& dosBox);
  // All of the job but the word to go: links, JOB.BAT, IN.TXT.
  int WriteJob(const TJob& job);
  void ClearJob();
  bool RunExists(const char* name) const;

  TExecServices Services_;
  std::unique_ptr<TPrivateDir> Dir_;
  int Pid_ = -1;
  std::string DosBox_;
  std::string Mounted_;  // the letters of the last job
};
