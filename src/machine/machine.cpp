#include "machine/machine.h"

#include "machine/bios_services.h"
#include "machine/cpu.h"
#include "machine/dos.h"
#include "machine/dos_console.h"
#include "machine/dos_drive.h"
#include "machine/dos_files.h"
#include "machine/keyboard.h"
#include "platform/dos/local_clock.h"
#include "machine/machine_text.h"
#include "machine/memory_blocks.h"
#include "machine/memory_map.h"
#include "machine/program_image.h"
#include "machine/program_loader.h"
#include "platform/dos/drive_files.h"
#include "platform/dos/file_names.h"
#include "platform/dos/file_system.h"
#include "platform/dos/whole_file.h"
#include "platform/term/cp437.h"

namespace {

// A program that finds no key this often in one run is waiting for one.
constexpr int kEmptyPollLimit = 64;
// A service call that wrote this many bytes (a long text written to the
// screen, a large file read) ends the run after it, so that the caller
// can look at the clock and its keys before the next one.
constexpr uint64_t kHeavyCallWrites = 16 * 1024;

// Vectors whose handler, unless the program has its own, is just IRET,
// as under DOS: single step, breakpoint, overflow, Ctrl+Break, the user's
// timer tick, the DOS's idle call.
bool ReturnsAtOnce(uint8_t number) {
  switch (number) {
    case 0x01: case 0x03: case 0x04: case 0x1B: case 0x1C: case 0x28: return true;
    default: return false;
  }
}

}  // namespace

class TMachine::TParts final : public TCpuClient {
 public:
  TParts(TMachine& machine, TFileSystem& fileSystem, TDriveFiles& files)
      : M(machine),
        Cpu(machine.Memory_, *this),
        Video(machine.Memory_),
        Keyboard(machine.Memory_),
        Bios(machine.Memory_, Video, Keyboard),
        Console(machine.Memory_, Video, Keyboard),
        Files(machine.Memory_, files),
        Drive(fileSystem, files),
        Blocks(machine.Memory_),
        Dos(machine.Memory_, Console, Files, Drive, Blocks) {}

  bool Interrupt(uint8_t number, bool fault) override;
  bool BeforeInstruction(uint32_t linear) override;
  // A recorded run's record of the next instruction, begun unless the
  // sink stops the run there (true).
  bool BeginRecord();
  void HandOpenRecord();

  void Finish(TEndReason reason, uint8_t code = 0, std::string failure = {});
  void Tick() { Bios.SetTicks(TicksSinceMidnight(LocalTimeNow())); }
  bool Hooked(uint8_t number) const {
    uint32_t vector = number * 4u;
    return M.Memory_.Word(vector) != EntryPointOf(number) || M.Memory_.Word(vector + 2) != kRomSegment;
  }
  // The vectors and the ROM's entry points.
  void SetUpInterrupts();

  TMachine& M;
  TCpu Cpu;
  TTextVideo Video;
  TKeyboard Keyboard;
  TBios Bios;
  TDosConsole Console;
  TDosFiles Files;
  TDosDrive Drive;
  TMemoryBlocks Blocks;
  TDos Dos;
  TStepRecord* Recording = nullptr;
  // The last step waits for a key: the next one goes on with its record.
  bool StepWaits = false;
  // A recorded run: where its records go, the record of the instruction
  // being carried out, and whether one has begun in this run.
  TStepSink* Sink = nullptr;
  TStepRecord Open;
  bool OpenBegun = false;
  bool FirstOfRun = false;
  bool StoppedBefore = false;
  int EmptyPolls = 0;
  // A heavy service call ended the current run early.
  bool CallWasHeavy = false;

 private:
  void Serve(uint8_t number, bool chained, TCodeAddress at);
  void EnterBreakHandler(TCodeAddress call);
  void ReturnFromBreakHandler();
};

void TMachine::TParts::SetUpInterrupts() {
  TMemory& memory = M.Memory_;
  for (unsigned n = 0; n < 256; ++n) {
    const uint8_t entry[] = {0xCD, static_cast<uint8_t>(n), 0xCF, 0x90};  // INT n, IRET
    memory.Burn(Linear(kRomSegment, EntryPointOf(static_cast<uint8_t>(n))), entry, sizeof entry);
    memory.SetWord(n * 4, EntryPointOf(static_cast<uint8_t>(n)));
    memory.SetWord(n * 4 + 2, kRomSegment);
  }
  const uint8_t breakReturn[] = {0xCD, 0x23};
  memory.Burn(Linear(kRomSegment, kBreakReturnPoint), breakReturn, sizeof breakReturn);
  const uint8_t model = 0xFC;  // an AT
  memory.Burn(Linear(kRomSegment, 0xFFFE), &model, 1);
}

void TMachine::TParts::Finish(TEndReason reason, uint8_t code, std::string failure) {
  M.State_ = TMachineState::Ended;
  M.EndReason_ = reason;
  M.ExitCode_ = code;
  M.Failure_ = std::move(failure);
  M.Memory_.SetWord(DosData(ddExitCode), static_cast<uint16_t>((reason == TEndReason::CtrlC ? 0x100 : 0) | code));
  Files.CloseAll();
  Cpu.Stop();
}

bool TMachine::TParts::BeforeInstruction(uint32_t linear) {
  if (Sink) HandOpenRecord();
  bool program = linear >= Linear(kFirstBlockSegment, 0) && linear < Linear(kMemoryTopSegment, 0);
  bool rom = linear >= Linear(kRomSegment, 0) && linear < Linear(kRomSegment, kBreakReturnPoint + 2);
  if (program || rom) return Sink && BeginRecord();
  TRegisters r = Cpu.Registers();
  Finish(TEndReason::Error, 0, NowhereText({r.CS, r.IP()}));
  return true;
}

bool TMachine::TParts::BeginRecord() {
  TRegisters r = Cpu.Registers();
  if (!FirstOfRun && Sink->StopBefore(r.CS, r.IP())) {
    StoppedBefore = true;
    Cpu.Stop();
    return true;
  }
  FirstOfRun = false;
  // An instruction that waited for a key goes on with the record it began.
  if (!StepWaits) Open = TStepRecord{r, {}, false};
  StepWaits = false;
  OpenBegun = true;
  M.Memory_.LogWritesTo(&Open.Changes);
  Recording = &Open;
  return false;
}

void TMachine::TParts::HandOpenRecord() {
  if (!OpenBegun) return;
  OpenBegun = false;
  M.Memory_.LogWritesTo(nullptr);
  Recording = nullptr;
  Sink->Stepped(Open);
}

bool TMachine::TParts::Interrupt(uint8_t number, bool fault) {
  TCodeAddress at{Cpu.InstructionSegment(), Cpu.InstructionOffset()};
  bool fromRom = at.Segment == kRomSegment;
  if (fromRom && at.Offset == kBreakReturnPoint) {
    ReturnFromBreakHandler();
    return true;
  }
  // The program's own handler comes first, except for a call from the
  // ROM: that is a handler passing the call on to the one it replaced.
  if (!fromRom && Hooked(number)) return false;
  if (ReturnsAtOnce(number)) return true;
  if (number == 0x23) {
    // DOS's own Ctrl+C handler ends the program.
    Finish(TEndReason::CtrlC);
    return true;
  }
  if (fault) {
    Finish(TEndReason::Error, 0, ExceptionText(number, at));
    return true;
  }
  Serve(number, fromRom, at);
  return true;
}

void TMachine::TParts::Serve(uint8_t number, bool chained, TCodeAddress at) {
  TMemory& memory = M.Memory_;
  TRegisters r = Cpu.Registers();
  const uint16_t ax = r.AX();
  // A passed-on call answers in the flags its caller's INT pushed.
  uint32_t stackedFlags = Linear(r.SS, static_cast<uint16_t>(r.SP() + 4));
  if (chained) {
    r.EFLAGS = (r.EFLAGS & 0xFFFF0000u) | memory.Word(stackedFlags);
    at = {memory.Word(Linear(r.SS, static_cast<uint16_t>(r.SP() + 2))), memory.Word(Linear(r.SS, r.SP()))};
  }
  const uint32_t liveFlags = Cpu.Registers().EFLAGS;
  TServiceCall call(r);
  call.At = at;
  const uint64_t writesBefore = memory.Writes();
  if (!Bios.Call(number, call) && !Dos.Call(number, call)) call.Unsupported();
  if (memory.Writes() - writesBefore >= kHeavyCallWrites) {
    CallWasHeavy = true;
    Cpu.Stop();
  }
  if (Recording && call.Outside) Recording->Outside = true;
  if (call.FoundNoKey && ++EmptyPolls >= kEmptyPollLimit) {
    M.Polling_ = true;
    Cpu.Stop();
  }
  switch (call.End) {
    case TServiceEnd::Done:
      if (chained) {
        memory.SetWord(stackedFlags, static_cast<uint16_t>(r.EFLAGS));
        r.EFLAGS = liveFlags;
      }
      Cpu.SetRegisters(r);
      break;
    case TServiceEnd::WaitForKey: {
      // Nothing is done: the call is made again when a key is there.
      TRegisters again = Cpu.Registers();
      again.CS = Cpu.InstructionSegment();
      again.EIP = Cpu.InstructionOffset();
      Cpu.SetRegisters(again);
      M.State_ = TMachineState::WaitingForKey;
      Cpu.Stop();
      break;
    }
    case TServiceEnd::ProgramEnded: Finish(TEndReason::Exit, call.ExitCode); break;
    case TServiceEnd::CtrlC: EnterBreakHandler({Cpu.InstructionSegment(), Cpu.InstructionOffset()}); break;
    case TServiceEnd::Unsupported:
      Finish(TEndReason::Error, 0, UnsupportedCallText(number, ax, call.NamesAl, at));
      break;
    case TServiceEnd::Failed: Finish(TEndReason::Error, 0, call.Failure); break;
  }
}

// Ctrl+C seen by a DOS call: as DOS does, INT 23h is called; when its
// handler returns by IRET, or by RETF with the carry flag clear, the call
// is made again, otherwise the program ends. The default handler ends it.
// The handler returns to the ROM, where the stack tells how it returned.
void TMachine::TParts::EnterBreakHandler(TCodeAddress call) {
  if (!Hooked(0x23)) {
    Finish(TEndReason::CtrlC);
    return;
  }
  TRegisters r = Cpu.Registers();
  uint16_t flags = static_cast<uint16_t>(r.EFLAGS);
  Cpu.Push(flags);
  Cpu.Push(call.Segment);
  Cpu.Push(call.Offset);
  M.Memory_.SetWord(DosData(ddBreakStack), Cpu.Registers().SP());
  Cpu.Push(flags);
  Cpu.Push(kRomSegment);
  Cpu.Push(kBreakReturnPoint);
  r = Cpu.Registers();
  r.EFLAGS &= ~(kFlagInterrupt | kFlagTrap);
  r.EIP = M.Memory_.Word(0x23 * 4);
  r.CS = M.Memory_.Word(0x23 * 4 + 2);
  Cpu.SetRegisters(r);
}

void TMachine::TParts::ReturnFromBreakHandler() {
  uint16_t expected = M.Memory_.Word(DosData(ddBreakStack));
  uint16_t sp = Cpu.Registers().SP();
  if (sp == static_cast<uint16_t>(expected - 2)) {
    // RETF left the flags its INT pushed; the handler's carry flag decides.
    Cpu.Pop();
    if (Cpu.Registers().Flag(kFlagCarry)) {
      Finish(TEndReason::CtrlC);
      return;
    }
  } else if (sp != expected) {
    Finish(TEndReason::CtrlC);
    return;
  }
  uint16_t ip = Cpu.Pop();
  uint16_t cs = Cpu.Pop();
  uint16_t flags = Cpu.Pop();
  TRegisters r = Cpu.Registers();
  r.CS = cs;
  r.EIP = ip;
  r.EFLAGS = (r.EFLAGS & 0xFFFF0000u) | flags;
  Cpu.SetRegisters(r);
}

TMachine::TMachine() : TMachine(PosixFileSystem(), PosixDriveFiles()) {}

TMachine::TMachine(TFileSystem& fileSystem, TDriveFiles& files)
    : Parts_(std::make_unique<TParts>(*this, fileSystem, files)) {}

TMachine::~TMachine() = default;

TMachineState TMachine::Run(uint64_t count) {
  if (State_ == TMachineState::Empty || State_ == TMachineState::Ended) return State_;
  Memory_.LogWritesTo(nullptr);
  Parts_->Recording = nullptr;
  Parts_->StepWaits = false;
  Parts_->Keyboard.Fill();
  Parts_->Tick();
  Parts_->EmptyPolls = 0;
  Parts_->CallWasHeavy = false;
  Polling_ = false;
  State_ = TMachineState::Runnable;
  uint64_t done = 0;
  while (done < count && State_ == TMachineState::Runnable && !Polling_ && !Parts_->CallWasHeavy) {
    uint64_t n = Parts_->Cpu.Run(count - done);
    if (n == 0) break;
    done += n;
  }
  Executed_ += done;
  return State_;
}

TMachineState TMachine::RunRecorded(uint64_t count, TStepSink& sink) {
  if (State_ == TMachineState::Empty || State_ == TMachineState::Ended) return State_;
  TParts& p = *Parts_;
  p.Keyboard.Fill();
  p.Tick();
  p.EmptyPolls = 0;
  Polling_ = false;
  State_ = TMachineState::Runnable;
  p.Sink = &sink;
  p.FirstOfRun = true;
  p.StoppedBefore = false;
  uint64_t done = 0;
  while (done < count && State_ == TMachineState::Runnable && !Polling_ && !p.StoppedBefore) {
    uint64_t n = p.Cpu.Run(count - done);
    if (n == 0) break;
    done += n;
  }
  Executed_ += done;
  if (p.OpenBegun && State_ == TMachineState::WaitingForKey) {
    p.OpenBegun = false;
    p.StepWaits = true;
    Memory_.LogWritesTo(nullptr);
    p.Recording = nullptr;
  } else {
    p.HandOpenRecord();
  }
  p.Sink = nullptr;
  return State_;
}

TMachineState TMachine::Step(TStepRecord& record) {
  if (State_ == TMachineState::Empty || State_ == TMachineState::Ended) return State_;
  Parts_->Keyboard.Fill();
  Parts_->Tick();
  // A step that waited for a key goes on with the record it began.
  if (!Parts_->StepWaits) record = TStepRecord{Registers(), {}, false};
  Memory_.LogWritesTo(&record.Changes);
  Parts_->Recording = &record;
  State_ = TMachineState::Runnable;
  Executed_ += Parts_->Cpu.Run(1);
  Memory_.LogWritesTo(nullptr);
  Parts_->Recording = nullptr;
  Parts_->StepWaits = State_ == TMachineState::WaitingForKey;
  return State_;
}

void TMachine::Undo(const TStepRecord& record) {
  Parts_->StepWaits = false;
  Memory_.Undo(record.Changes);
  Parts_->Cpu.SetRegisters(record.Before);
  if (State_ != TMachineState::Empty) State_ = TMachineState::Runnable;
  EndReason_ = TEndReason::None;
}

void TMachine::Break() {
  if (State_ == TMachineState::Runnable || State_ == TMachineState::WaitingForKey)
    Parts_->Finish(TEndReason::UserBreak);
}

void TMachine::TypeKey(uint16_t key) {
  Parts_->Keyboard.Type(key);
  if (State_ == TMachineState::WaitingForKey) State_ = TMachineState::Runnable;
  Polling_ = false;
}

void TMachine::SetShiftState(uint8_t flags) { Parts_->Keyboard.SetShiftState(flags); }

bool TMachine::Load(const std::string& programPath, const std::string& parameters, std::string& error) {
  TParts& p = *Parts_;
  if (State_ != TMachineState::Empty) {
    error = ToCp437("Die Maschine hat schon ein Programm geladen.");
    return false;
  }
  TPathParts parts = SplitPath(programPath);
  const std::string& name = parts.Name;
  std::string dosName = DosNameOf(name);
  std::vector<uint8_t> file;
  std::string bytes;
  TProgramImage image;
  std::string tail;
  if (dosName.empty()) {
    error = ToCp437("Der Name des Programms ist kein DOS-Name (höchstens 8 Zeichen, Punkt, 3 Zeichen): ") +
            NameToCp437(name);
  } else if (!p.Drive.Mount(parts.OpenableDir()) || !ReadFileBytes(programPath, bytes)) {
    error = ToCp437("Das Programm kann nicht gelesen werden: ") + NameToCp437(programPath);
  } else if (!CommandTail(parameters, "C:\\" + dosName, tail)) {
    error = ToCp437("Die Parameter sind zu lang: DOS gibt einem Programm höchstens 126 Zeichen mit.");
  } else {
    file.assign(bytes.begin(), bytes.end());
    error = ParseProgram(name, file, image);
  }
  if (!error.empty()) return false;

  p.SetUpInterrupts();
  p.Bios.Reset();
  p.Blocks.Reset(kFirstBlockSegment, kMemoryTopSegment);
  TPlacedProgram placed;
  if (!PlaceProgram(Memory_, p.Blocks, image, "C:\\" + dosName, tail, placed, error)) return false;
  Memory_.SetWord(DosData(ddCurrentPsp), placed.Psp);
  Memory_.SetWord(DosData(ddDtaOffset), 0x80);
  Memory_.SetWord(DosData(ddDtaSegment), placed.Psp);
  Memory_.SetByte(DosData(ddCurrentDir), 0);
  p.Files.Reset(placed.Psp);
  p.Console.Reset();
  p.Dos.Reset();
  p.Cpu.SetRegisters(placed.Entry);
  State_ = TMachineState::Runnable;
  return true;
}

TTextScreen TMachine::Screen() const { return Parts_->Video.Snapshot(); }
TRegisters TMachine::Registers() const { return Parts_->Cpu.Registers(); }
void TMachine::SetRegisters(const TRegisters& registers) { Parts_->Cpu.SetRegisters(registers); }
