#pragma once
// The program being debugged: the machine it runs on, its source lines,
// the steps taken and where a run is to stop. No views: the debugger's
// windows read it, its commands move it. Every instruction carried out
// goes through a recorded run, so every one can be taken back.
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "debugger/disassembler.h"
#include "debugger/source_map.h"
#include "debugger/step_history.h"
#include "machine/machine.h"

class TDebugSession : public TStepSink {
 public:
  TDebugSession() = default;
  explicit TDebugSession(size_t keptSteps) : History_(keptSteps) {}

  // Loads the program (a host path) with the parameters, stopped before
  // its first instruction; listing is the text of its listing, empty when
  // there is none. False with the German reason (code page 437).
  bool Load(const std::string& program, const std::string& parameters, const std::string& listing,
            std::string& error);

  TMachine& Machine() { return Machine_; }
  const TMachine& Machine() const { return Machine_; }
  const TSourceMap& Map() const { return Map_; }
  const TDisassembler& Disassembler() const { return Disassembler_; }
  // The segment the listing's offsets are in: the code segment at the start.
  uint16_t CodeSegment() const { return CodeSegment_; }
  // The source line of CS:IP; 0 when it has none.
  int CurrentLine() const;
  // The instruction at segment:offset.
  TInstruction InstructionAt(uint16_t segment, uint16_t offset) const;
  // What the Code window shows there: the instruction, or in a data line
  // of the listing its bytes as "db" (up to 8 of them a row), unless the
  // program runs there.
  TInstruction ShownAt(uint16_t segment, uint16_t offset) const;

  // Commands, each the start of a run that stops where it says (and at a
  // breakpoint, but never before its first instruction): one
  // instruction; over a CALL, INT, LOOP or REP string instruction (else
  // one instruction); up to segment:offset; until a breakpoint or the end.
  void StepInto();
  void StepOver();
  void RunTo(uint16_t segment, uint16_t offset);
  void Run();
  // Goes on with the run for about budget; false once it has stopped (at
  // its goal, a breakpoint or the program's end). A program that waits
  // for a key goes on when one is typed into the machine.
  bool Continue(std::chrono::milliseconds budget);
  bool Running() const { return Goal_ != TGoal::None; }
  bool Ended() const { return Machine_.State() == TMachineState::Ended; }
  // The last run stopped at a breakpoint.
  bool AtBreakpoint() const { return AtBreakpoint_; }
  // Ends the program for the user (Ctrl+F2, Esc): why is what the windows
  // say.
  void End(std::string why);

  // Takes back the steps of the last command that took any, a run that
  // goes on stopped first; false when none are left. outside: a DOS or BIOS call among them acted outside
  // the machine (a file, keys), which only the machine's state forgets.
  bool StepBack(bool& outside);
  const TStepHistory& History() const { return History_; }

  void SetBreakpoints(std::set<uint32_t> linear) { Breakpoints_ = std::move(linear); }
  const std::set<uint32_t>& Breakpoints() const { return Breakpoints_; }

  // What the last command (or step back) changed: the registers as they
  // were before it, and whether it wrote the byte at linear.
  const TRegisters& RegistersBefore() const { return Before_; }
  bool Written(uint32_t linear) const { return Written_.count(linear) != 0; }
  // Why the program stands still for good: its end, in German (code page
  // 437); empty while it can go on.
  std::string EndText() const;
  // Counts the changes to what the program's screen shows (the video
  // memory and the BIOS data area), by steps, steps back and WriteByte.
  uint64_t ScreenVersion() const { return ScreenVersion_; }
  // A byte the user changed.
  void WriteByte(uint32_t linear, uint8_t value);

  bool StopBefore(uint16_t segment, uint16_t offset) override;
  void Stepped(TStepRecord& record) override;

 private:
  enum class TGoal { None, Step, StepOver, RunTo, Run };
  void Begin(TGoal goal);
  // Notes the bytes a record wrote (or wrote back).
  void Wrote(const std::vector<TMemoryChange>& changes);

  TMachine Machine_;
  TSourceMap Map_;
  TDisassembler Disassembler_;
  TStepHistory History_;
  uint16_t CodeSegment_ = 0;
  TGoal Goal_ = TGoal::None;
  uint16_t TargetSegment_ = 0, TargetOffset_ = 0, TargetSp_ = 0;
  std::set<uint32_t> Breakpoints_;
  bool AtBreakpoint_ = false;
  TRegisters Before_;
  std::unordered_set<uint32_t> Written_;
  std::string EndedBy_;  // a reason given by End
  uint64_t ScreenVersion_ = 0;
};
