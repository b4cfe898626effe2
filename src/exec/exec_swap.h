#pragma once
// ExecSwap runs every external program of the IDE: it finds the program
// as the command processor would, runs batch files and the bare shell
// through the command processor, performs the command line's
// redirections itself and swaps the editors' text buffers out while the
// child runs; a DOS program runs through DOSBox (dosbox_run.h). It does
// not touch the terminal; callers suspend the screen around it.
//
// The result word is one of exec_result.h. A program name or command
// line longer than 255 characters is refused (exLineTooLong) with a line
// on handle 1 saying so, rather than cut into another name.
#include <cstdint>
#include <string>
#include <vector>

#include "exec/command_processor.h"
#include "exec/dos_tail.h"
#include "exec/exec_result.h"
#include "exec/exec_services.h"
#include "exec/kept_dosbox.h"
#include "exec/spawn_swapped.h"
#include "exec/swap_target.h"

// The mode every caller passes: EMS, XMS or file, no pre-extension of a
// swap file on a network file system.
constexpr uint16_t kSwapAnywhere = swEms | swXms | swFile | swCheckNet;
// The memory need every caller passes: more paragraphs than a DOS machine
// could ever have free, so the editors' buffers are always swapped out.
constexpr uint16_t kNeedAllMemory = 0xFFFF;

class TExecRunner {
 public:
  explicit TExecRunner(const TExecServices& services);
  TExecRunner(const TExecRunner&) = delete;
  TExecRunner& operator=(const TExecRunner&) = delete;

  // method: where to swap to (sw... bits); the child runs without
  // swapping when the largest free block exceeds needed paragraphs. The
  // child always gets a copy of the IDE's environment, whatever newEnv says.
  int16_t ExecSwap(const std::string& progName, const std::string& cmdLine, uint16_t method, uint16_t needed,
                   bool newEnv);
  // Whether the last ExecSwap started its program (a DOS program: DOSBox),
  // however it ended then; false when the program could not be found,
  // loaded or given its memory. The result word alone cannot always tell:
  // a signal's number can equal the low byte of a failure.
  bool ChildStarted() const { return Launcher_.Started; }
  // The drives of the DOS program the last ExecSwap ran through DOSBox, so
  // that the names in its messages can be found on the host; nullptr when
  // it ran no DOS program.
  const std::vector<TDosDrive>* DosDrives() const { return HasDosDrives_ ? &DosDrives_ : nullptr; }
  // Ends the DOSBox kept for windowless DOS runs, if there is one; the
  // runner's end does so too.
  void EndKeptDosBox() { KeptDosBox_.End(); }

 private:
  // The services' launcher, noting whether it started a child or gave a
  // kept one a job.
  class TNotingLauncher final : public TProcessLauncher {
   public:
    explicit TNotingLauncher(TProcessLauncher* launcher) : Launcher_(launcher) {}
    TChildOutcome Run(const TChildSpec& spec) override;
    int StartKept(const TChildSpec& spec, int& pid) override { return Launcher_->StartKept(spec, pid); }
    bool KeptRunning(int pid, TChildOutcome& outcome) override { return Launcher_->KeptRunning(pid, outcome); }
    bool WaitKept(int pid, const std::function<bool()>& done, TChildOutcome& outcome) override {
      Started = true;
      return Launcher_->WaitKept(pid, done, outcome);
    }
    void PauseKept(int pid, bool paused) override { Launcher_->PauseKept(pid, paused); }
    void EndKept(int pid) override { Launcher_->EndKept(pid); }
    bool Started = false;

   private:
    TProcessLauncher* Launcher_;
  };

  int Run(std::string progName, std::string cmdLine, uint16_t method, uint16_t needed);
  // How the command processor is told to run the batch file.
  std::string BatchCommand(const std::string& batchPath);
  // The swapping mode and, for the file target, the swap file's name.
  int ChooseSwapMode(uint16_t method, std::string& swapFileName);

  TNotingLauncher Launcher_;
  TExecServices Services_;
  // Looked up by the first ExecSwap that finds one, then kept.
  TCommandProcessor Processor_;
  std::vector<TDosDrive> DosDrives_;
  bool HasDosDrives_ = false;
  TKeptDosBox KeptDosBox_;
};

// ExecSwap on the POSIX services, with one command processor per run of the IDE.
int16_t ExecSwap(const std::string& progName, const std::string& cmdLine, uint16_t method = kSwapAnywhere,
                 uint16_t needed = kNeedAllMemory, bool newEnv = true);
// ChildStarted and DosDrives of that runner.
bool LastChildStarted();
const std::vector<TDosDrive>* LastDosDrives();
// EndKeptDosBox of that runner: for an end that skips the destructors
// (one by a signal), so that no DOSBox stays behind.
void EndKeptDosBox();
