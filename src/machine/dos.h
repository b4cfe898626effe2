#pragma once
// The DOS services: INT 20h, 21h (the functions of DOS 5 that programs
// for learning use: console, files and directories on drive C:, memory
// blocks, vectors, date and time, ending), 27h and 29h. Console input and
// output go through handles 0 and 1, so that a program's own redirection
// of them is honoured.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/dos_console.h"
#include "machine/dos_drive.h"
#include "machine/dos_files.h"
#include "machine/memory.h"
#include "machine/memory_blocks.h"
#include "machine/service_call.h"

class TDos {
 public:
  TDos(TMemory& memory, TDosConsole& console, TDosFiles& files, TDosDrive& drive, TMemoryBlocks& blocks)
      : Memory_(memory), Console_(console), Files_(files), Drive_(drive), Blocks_(blocks) {}

  // Forgets the searches of a program run before.
  void Reset() {
    SearchDirs_.clear();
    FlushedForWait_ = false;
  }

  // False when the interrupt is not the DOS's.
  bool Call(uint8_t interrupt, TServiceCall& call);

 private:
  void Function(TServiceCall& call);
  void Character(TServiceCall& call);
  void Memory(TServiceCall& call);
  void Vectors(TServiceCall& call);
  void Directories(TServiceCall& call);
  void Files(TServiceCall& call);
  void Handles(TServiceCall& call);
  void DeviceControl(TServiceCall& call);
  void Find(TServiceCall& call);

  // Console input and output through handles 0 and 1.
  bool StandardInput(uint8_t& character, bool checkBreak, TServiceCall& call);
  void StandardOutput(uint8_t character, TServiceCall& call);
  // A line of buffered input (0Ah) from handle 0, without its CR.
  bool ReadStandardLine(size_t limit, std::string& line, TServiceCall& call);
  // Reads and writes of a file or device; the count done, or -1 with the
  // DOS error set (and for console input that waits, call.End).
  long ReadFile(TOpenFile& file, uint8_t* to, size_t count, TServiceCall& call);
  long WriteFile(TOpenFile& file, const uint8_t* from, size_t count, TServiceCall& call);

  // The path at address; false with the DOS error set.
  bool PathAt(uint32_t address, bool wildcards, TDosPath& path, TServiceCall& call);
  std::string CurrentDirectory() const;
  uint32_t Dta() const;
  bool FindNext(uint32_t dta);

  TMemory& Memory_;
  TDosConsole& Console_;
  TDosFiles& Files_;
  TDosDrive& Drive_;
  TMemoryBlocks& Blocks_;
  // The host directories of the searches (4Eh/4Fh), which the DTA names
  // by their index.
  std::vector<std::string> SearchDirs_;
  bool FlushedForWait_ = false;
};
