#pragma once
// Swap storage for the time of one child run: expanded memory, extended
// memory or a swap file, each written and read as one byte stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "exec/exec_services.h"

enum : int {
  swEms = 0x0001,
  swXms = 0x0002,
  swFile = 0x0004,
  swUniqueName = 0x0080,
  swCheckNet = 0x0200,
};

class TSwapTarget {
 public:
  virtual ~TSwapTarget() = default;
  virtual int Kind() const = 0;  // swEms, swXms or swFile
  virtual bool Write(const uint8_t* data, size_t length) = 0;
  virtual bool FinishWriting() = 0;
  virtual bool StartReading() = 0;
  virtual bool Read(uint8_t* data, size_t length) = 0;
  // Gives the storage back (a swap file is deleted); also on destruction.
  virtual void Release() = 0;
  // When the image cannot be read back, the storage holds the only copy of
  // the texts: a swap file is closed and kept under a name that says so,
  // which is returned. Empty for storage that cannot outlive the process.
  virtual std::string Keep() { return {}; }
};

// Prepares the first target the mode allows that works, in the order EMS,
// XMS, file, for an image of paragraphs 16-byte units. swapFileName is
// the file's directory with swUniqueName, else its full name. Returns the
// target's kind, or -1 when none could be prepared.
int PrepareSwap(const TExecServices& services, int mode, const std::string& swapFileName,
                uint64_t paragraphs, std::unique_ptr<TSwapTarget>& target);

std::unique_ptr<TSwapTarget> MakeEmsSwapTarget(TEmsManager& ems, uint64_t paragraphs);
std::unique_ptr<TSwapTarget> MakeXmsSwapTarget(TXmsManager& xms, uint64_t paragraphs);
std::unique_ptr<TSwapTarget> MakeFileSwapTarget(TFileService& files, int mode, const std::string& swapFileName,
                                                uint64_t paragraphs);
