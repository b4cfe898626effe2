#pragma once
// The emulated processor: Debian's libx86emu in real mode over the
// machine's memory. Its hooks reach the machine through TCpuClient: every
// interrupt before the processor enters it, and every instruction before
// it is decoded. The library's header stays inside cpu.cpp (it defines
// macros such as u8 and u16).
#include <cstdint>

#include "machine/memory.h"
#include "machine/registers.h"

class TCpuClient {
 public:
  virtual ~TCpuClient() = default;
  // INT n (fault false) or a processor exception n (fault true), with the
  // registers as they are before the processor enters it (IP after an INT
  // instruction, at the failing one for an exception). True when the
  // client has dealt with it; false lets the processor go through the
  // interrupt vector.
  virtual bool Interrupt(uint8_t number, bool fault) = 0;
  // Before each instruction, with CS:IP at it (linear its address); true
  // stops the run there.
  virtual bool BeforeInstruction(uint32_t linear) = 0;
};

class TCpu {
 public:
  TCpu(TMemory& memory, TCpuClient& client);
  ~TCpu();
  TCpu(const TCpu&) = delete;
  TCpu& operator=(const TCpu&) = delete;

  TRegisters Registers() const;
  void SetRegisters(const TRegisters& registers);

  // Runs at most count instructions; fewer when a hook stopped the run.
  // Returns how many were carried out.
  uint64_t Run(uint64_t count);
  // From a hook: the run ends after the current instruction.
  void Stop();

  // CS:IP of the instruction being carried out (during a hook).
  uint16_t InstructionSegment() const;
  uint16_t InstructionOffset() const;

  // Goes through interrupt vector number as the processor does: pushes
  // the flags, CS and IP, clears IF and TF, loads CS:IP from the vector.
  void EnterInterrupt(uint8_t number);

  // Pushes and pops words on SS:SP.
  void Push(uint16_t value);
  uint16_t Pop();

 private:
  struct TEmulator;
  TEmulator* Emulator_;
  TMemory& Memory_;
  TCpuClient& Client_;
};
