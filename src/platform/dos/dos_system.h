#pragma once
// System facts the runner asks for: the DOS version it behaves as and the
// largest free memory block. Tests substitute other answers.
#include <cstdint>
#include <string>

struct TDosVersion {
  int Major;
  int Minor;
};

class TDosSystem {
 public:
  virtual ~TDosSystem() = default;
  virtual TDosVersion Version() = 0;
  // Paragraphs (16 bytes) of the largest free block, at most 0xFFFF.
  virtual uint16_t LargestFreeBlock() = 0;
};

// Version 5.0; the free memory the system reports, capped at 0xFFFF.
TDosSystem& PosixDosSystem();

// The full path of the running program (/proc/self/exe); empty when the
// system does not tell.
std::string RunningProgramPath();

// Ends the process at once with code, without running exit handlers: used
// when the IDE's state cannot be restored.
[[noreturn]] void TerminateProcess(int code);
