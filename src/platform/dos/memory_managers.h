#pragma once
// Expanded (EMS) and extended (XMS) memory managers, the runner's first
// two swap targets. POSIX has neither: its managers report that none is
// installed, and tests put working or failing ones in their place.
#include <cstddef>
#include <cstdint>

constexpr size_t kEmsPageSize = 16 * 1024;

class TEmsManager {
 public:
  virtual ~TEmsManager() = default;
  // The driver "EMMXXXX0" is installed.
  virtual bool Present() = 0;
  virtual int Status() = 0;  // 0 = working
  // Binary-coded decimal: 0x32 is version 3.2.
  virtual int Version() = 0;
  // Physical page 0 of the page frame, kEmsPageSize bytes; null when none.
  virtual uint8_t* PageFrame() = 0;
  virtual bool Allocate(uint32_t pages, uint16_t& handle) = 0;
  // Maps a logical page of handle into physical page 0.
  virtual bool Map(uint16_t handle, uint32_t logicalPage) = 0;
  virtual bool Unmap(uint16_t handle) = 0;
  virtual bool Release(uint16_t handle) = 0;
};

class TXmsManager {
 public:
  virtual ~TXmsManager() = default;
  virtual bool Installed() = 0;
  virtual bool Allocate(uint32_t kilobytes, uint16_t& handle) = 0;
  // Copies between conventional memory and offset of the handle's block.
  virtual bool MoveTo(uint16_t handle, uint64_t offset, const uint8_t* source, size_t length) = 0;
  virtual bool MoveFrom(uint16_t handle, uint64_t offset, uint8_t* destination, size_t length) = 0;
  virtual bool Free(uint16_t handle) = 0;
};

TEmsManager& PosixEmsManager();
TXmsManager& PosixXmsManager();
