/*
 * Stands in for the memory managers, the file service and the DOS version query, with public
 * fields that a test sets to choose an outcome and reads to see what happened. The memory fakes
 * keep real bytes, so data moved in can be read back and compared. Those with a Log append a short
 * name when they are asked for or create something, so one vector shared between them shows the
 * order in which they were tried.
 */
#pragma once
// Memory managers and file and system services whose every step can be
// made to fail.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_system.h"
#include "platform/dos/file_service.h"
#include "platform/dos/memory_managers.h"

// Expanded memory with a real page window: what is written into the frame
// lands in the mapped page.
class TFakeEms : public TEmsManager {
 public:
  bool Installed = true;
  int VersionValue = 0x40;
  bool AllocateWorks = true;
  int FailingMap = -1;  // the Map call (counted from 0) that fails
  // Rises with Allocate and falls with Release, so a value other than 0 at the end means
  // unbalanced calls; Allocations only rises.
  int LiveHandles = 0;
  int Allocations = 0;
  // Borrowed from the test, which must keep it alive; null turns logging off.
  std::vector<std::string>* Log = nullptr;

  bool Present() override {
    if (Log) Log->push_back("ems");
    return Installed;
  }
  int Status() override { return 0; }
  int Version() override { return VersionValue; }
  uint8_t* PageFrame() override { return Frame_; }
  bool Allocate(uint32_t pages, uint16_t& handle) override {
    if (!AllocateWorks) return false;
    // There is one set of pages, zeroed here, and a further Allocate replaces it whatever handle
    // the caller holds.
    Pages_.assign(pages, std::vector<uint8_t>(kEmsPageSize));
    handle = 7;
    ++LiveHandles;
    ++Allocations;
    return true;
  }
  bool Map(uint16_t, uint32_t logicalPage) override {
    // Refused calls count too: FailingMap = 2 refuses the third call, and a fourth works again.
    // The default -1 never matches, as the count starts at 0.
    if (Maps_++ == FailingMap || logicalPage >= Pages_.size()) return false;
    // The frame has to go back to its own page before the next page overwrites it. After mapping
    // page 0, writing and mapping page 1, page 0 would otherwise lose what was written.
    SaveFrame();
    Mapped_ = static_cast<int>(logicalPage);
    memcpy(Frame_, Pages_[logicalPage].data(), kEmsPageSize);
    return true;
  }
  bool Unmap(uint16_t) override {
    SaveFrame();
    Mapped_ = -1;
    return true;
  }
  bool Release(uint16_t) override {
    --LiveHandles;
    return true;
  }

 private:
  void SaveFrame() {
    if (Mapped_ >= 0) memcpy(Pages_[Mapped_].data(), Frame_, kEmsPageSize);
  }
  uint8_t Frame_[kEmsPageSize] = {};
  std::vector<std::vector<uint8_t>> Pages_;
  int Mapped_ = -1;
  int Maps_ = 0;
};

class TFakeXms : public TXmsManager {
 public:
  bool IsInstalled = true;
  bool AllocateWorks = true;
  int FailingMove = -1;  // the move (counted from 0) that fails
  int LiveHandles = 0;
  int Allocations = 0;
  std::vector<std::string>* Log = nullptr;

  bool Installed() override {
    if (Log) Log->push_back("xms");
    return IsInstalled;
  }
  bool Allocate(uint32_t kilobytes, uint16_t& handle) override {
    if (!AllocateWorks) return false;
    // Widening before the multiplication keeps a large request from wrapping in 32 bits.
    Memory_.assign(static_cast<size_t>(kilobytes) * 1024, 0);
    handle = 3;
    ++LiveHandles;
    ++Allocations;
    return true;
  }
  bool MoveTo(uint16_t, uint64_t offset, const uint8_t* source, size_t length) override {
    // MoveTo and MoveFrom share one counter, so after two moves in, FailingMove = 2 fails the
    // first move out. A range past the end of the block is refused without copying.
    if (Moves_++ == FailingMove || offset + length > Memory_.size()) return false;
    memcpy(Memory_.data() + offset, source, length);
    return true;
  }
  bool MoveFrom(uint16_t, uint64_t offset, uint8_t* destination, size_t length) override {
    if (Moves_++ == FailingMove || offset + length > Memory_.size()) return false;
    memcpy(destination, Memory_.data() + offset, length);
    return true;
  }
  bool Free(uint16_t) override {
    --LiveHandles;
    return true;
  }

 private:
  std::vector<uint8_t> Memory_;
  int Moves_ = 0;
};

// The real files, with writes or reads failing once a number of bytes
// has passed.
class TFailingFileService : public TFileService {
 public:
  long WritableBytes = -1;  // -1: no limit
  long ReadableBytes = -1;
  std::vector<std::string>* Log = nullptr;

  int Open(const std::string& path, TOpenMode mode) override {
    // Opening in another mode is not logged, so the log holds only the creation of new files.
    if (Log && mode == TOpenMode::CreateExclusive) Log->push_back("file");
    return Real().Open(path, mode);
  }
  int CreateUnique(const std::string& directory, std::string& path) override {
    if (Log) Log->push_back("file");
    return Real().CreateUnique(directory, path);
  }
  ssize_t Write(int handle, const void* data, size_t length) override {
    if (!Allow(WritableBytes, length)) return -ENOSPC;
    return Real().Write(handle, data, length);
  }
  ssize_t Read(int handle, void* data, size_t length) override {
    if (!Allow(ReadableBytes, length)) return -EIO;
    return Real().Read(handle, data, length);
  }
  int Reserve(int handle, off_t length) override { return Real().Reserve(handle, length); }
  bool IsRemote(int handle) override { return Real().IsRemote(handle); }
  int Close(int handle) override { return Real().Close(handle); }
  int Remove(const std::string& path) override { return Real().Remove(path); }

 private:
  static TFileService& Real() { return PosixFileService(); }
  // A request passes whole or not at all: with a budget of 10, a write of 6 leaves 4, then one of
  // 5 is refused and the 4 remain. Reads are charged for the length asked for, even if the file
  // delivers less.
  static bool Allow(long& budget, size_t length) {
    if (budget < 0) return true;
    if (static_cast<size_t>(budget) < length) return false;
    budget -= static_cast<long>(length);
    return true;
  }
};

class TFakeDosSystem : public TDosSystem {
 public:
  TDosVersion VersionValue{5, 0};
  uint16_t FreeParagraphs = 0xFFFF;
  TDosVersion Version() override { return VersionValue; }
  uint16_t LargestFreeBlock() override { return FreeParagraphs; }
};
