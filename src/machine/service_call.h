#pragma once
// One call of a DOS or BIOS service: the caller's registers (its flags
// included) in and out, and how the call ended.
#include <cstdint>
#include <string>

#include "machine/machine_text.h"
#include "machine/registers.h"

enum class TServiceEnd {
  Done,
  WaitForKey,    // nothing was done; the call is made again once a key is there
  ProgramEnded,  // ExitCode holds the code
  CtrlC,         // the call saw Ctrl+C: INT 23h decides
  Unsupported,   // a function the machine does not have
  Failed,        // Failure says what
};

struct TServiceCall {
  explicit TServiceCall(TRegisters& registers) : R(registers) {}
  TRegisters& R;
  // Where the call was made, for the texts of failures.
  TCodeAddress At;
  TServiceEnd End = TServiceEnd::Done;
  uint8_t ExitCode = 0;
  // The function has subfunctions in AL: an unsupported one names AX.
  bool NamesAl = false;
  std::string Failure;
  // Something outside the machine changed: a file, a key taken from the
  // keys typed ahead. Undoing the call cannot undo that.
  bool Outside = false;
  // A keyboard poll that found no key: a program polling in a loop is
  // waiting for one.
  bool FoundNoKey = false;

  void Succeed() { R.SetFlag(kFlagCarry, false); }
  void Fail(uint16_t dosError) {
    R.SetAX(dosError);
    R.SetFlag(kFlagCarry, true);
  }
  void Unsupported(bool namesAl = false) {
    End = TServiceEnd::Unsupported;
    NamesAl = namesAl;
  }
};

// DOS error codes.
enum : uint16_t {
  deInvalidFunction = 1,
  deFileNotFound = 2,
  dePathNotFound = 3,
  deTooManyFiles = 4,
  deAccessDenied = 5,
  deInvalidHandle = 6,
  deBlocksDestroyed = 7,
  deNoMemory = 8,
  deInvalidBlock = 9,
  deInvalidData = 13,
  deInvalidDrive = 15,
  deCurrentDirectory = 16,
  deNotSameDevice = 17,
  deNoMoreFiles = 18,
};
