#pragma once
// The open files of the machine: the DOS's system file table (outside the
// machine's memory, since it holds host handles) and each program's
// handle table of 20 entries in its PSP at 18h, which maps a handle to an
// entry of the system table (FFh: unused). Handles 0 to 2 start on CON,
// 3 on AUX (which goes nowhere) and 4 on PRN.
#include <cstdint>
#include <vector>

#include "machine/dos_path.h"
#include "machine/memory.h"
#include "platform/dos/drive_files.h"

struct TOpenFile {
  TDosDevice Device = TDosDevice::None;  // None: a host file
  int Handle = -1;
  TDriveAccess Access = TDriveAccess::ReadWrite;
  int Users = 0;
  bool Written = false;
};

class TDosFiles {
 public:
  static constexpr uint16_t kHandles = 20;

  TDosFiles(TMemory& memory, TDriveFiles& files) : Memory_(memory), Files_(files) {}
  ~TDosFiles() { CloseAll(); }
  TDosFiles(const TDosFiles&) = delete;
  TDosFiles& operator=(const TDosFiles&) = delete;

  // The standard handles in the handle table of psp.
  void Reset(uint16_t psp);
  void CloseAll();

  // A new handle for file; 0 or error 4 (no free handle), in which case
  // the host handle is closed.
  uint16_t Add(const TOpenFile& file, uint16_t& handle);
  // The entry of an open handle; null for a handle that is not open.
  TOpenFile* Get(uint16_t handle);
  // 0 or 6.
  uint16_t Close(uint16_t handle);
  uint16_t Duplicate(uint16_t handle, uint16_t& copy);
  // Makes target refer to handle's file, closing target first.
  uint16_t ForceDuplicate(uint16_t handle, uint16_t target);

 private:
  uint32_t Slot(uint16_t handle) const;
  uint8_t EntryOf(uint16_t handle) const;
  uint16_t FreeHandle(uint16_t& handle) const;
  TMemory& Memory_;
  TDriveFiles& Files_;
  std::vector<TOpenFile> Table_;
};
