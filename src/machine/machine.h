#pragma once
// A PC with DOS inside VARNO: an emulated real-mode processor, 640 KB of
// conventional memory, the loader of .COM and .EXE programs, the DOS and
// BIOS services and the text screen, for one program run. The directory
// of the program is drive C:; nothing of the program reaches the host but
// through the services, and files only inside that directory.
//
// The machine never runs by itself: its owner lets it run for a number of
// instructions at a time (from the event loop's idle time), or one
// instruction with a record of what it changed, which Undo takes back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/memory.h"
#include "machine/registers.h"
#include "machine/text_video.h"

class TDriveFiles;
class TFileSystem;

enum class TMachineState {
  Empty,          // nothing loaded
  Runnable,
  WaitingForKey,  // a call waits for a key; runnable again when one is typed
  Ended,
};

enum class TEndReason {
  None,
  Exit,       // the program ended itself; ExitCode holds its code
  CtrlC,      // Ctrl+C ended it through INT 23h
  UserBreak,  // Ctrl+\ ended it
  Error,      // an emulation error; Failure says what and where
};

// What one instruction changed: the registers before it, each byte it
// wrote with the value it replaced, and whether a service it called did
// something outside the machine (a file, keys typed ahead), which Undo
// cannot take back.
struct TStepRecord {
  TRegisters Before;
  std::vector<TMemoryChange> Changes;
  bool Outside = false;
};

// Where a recorded run hands its records, and what it asks before each
// instruction.
class TStepSink {
 public:
  virtual ~TStepSink() = default;
  // Before the instruction at segment:offset (not the first of a run):
  // true ends the run there, the instruction not carried out.
  virtual bool StopBefore(uint16_t segment, uint16_t offset) = 0;
  // An instruction has been carried out; record is the sink's to keep.
  virtual void Stepped(TStepRecord& record) = 0;
};

class TMachine {
 public:
  TMachine();
  TMachine(TFileSystem& fileSystem, TDriveFiles& files);
  ~TMachine();
  TMachine(const TMachine&) = delete;
  TMachine& operator=(const TMachine&) = delete;

  // Loads the program (a host path) with the parameters the user typed;
  // it receives them, a blank and its own DOS path as its command tail.
  // False with the German reason (code page 437).
  bool Load(const std::string& programPath, const std::string& parameters, std::string& error);

  // Runs at most count instructions, less when the program ends, waits
  // for a key, polls for keys it does not get (Polling then says so), or
  // after a DOS or BIOS call that did much work.
  TMachineState Run(uint64_t count);
  // One instruction. WaitingForKey: the instruction (a call waiting for a
  // key) is not finished; call Step again with the same record once a key
  // is typed, and it is completed there.
  TMachineState Step(TStepRecord& record);
  // Runs as Run does, each instruction with its record, which goes to
  // sink when the instruction is done; one that waits for a key is done in
  // the run that completes it. Stops before an instruction where sink says
  // so.
  TMachineState RunRecorded(uint64_t count, TStepSink& sink);
  // Takes a step back; records are undone in the reverse order of their
  // steps.
  void Undo(const TStepRecord& record);
  // Ctrl+\: the program ends at once.
  void Break();

  // A key typed, as its BIOS code (scan code high, character low), and
  // the shift state (kb...Shift bits).
  void TypeKey(uint16_t key);
  void SetShiftState(uint8_t flags);

  TMachineState State() const { return State_; }
  // The last run stopped because the program keeps finding no key.
  bool Polling() const { return Polling_; }
  TEndReason EndReason() const { return EndReason_; }
  uint8_t ExitCode() const { return ExitCode_; }
  const std::string& Failure() const { return Failure_; }
  uint64_t Executed() const { return Executed_; }

  TTextScreen Screen() const;
  TRegisters Registers() const;
  void SetRegisters(const TRegisters& registers);
  TMemory& Memory() { return Memory_; }
  const TMemory& Memory() const { return Memory_; }

 private:
  class TParts;
  friend class TParts;
  TMemory Memory_;
  std::unique_ptr<TParts> Parts_;
  TMachineState State_ = TMachineState::Empty;
  bool Polling_ = false;
  TEndReason EndReason_ = TEndReason::None;
  uint8_t ExitCode_ = 0;
  std::string Failure_;
  uint64_t Executed_ = 0;
};
