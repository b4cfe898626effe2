/*
 * Provides EMS and XMS managers that report themselves absent and fail each operation. Output
 * arguments stay untouched, so a handle passed to Allocate keeps its former value and means
 * nothing after the false result. Both classes are stateless, and each accessor shares one
 * instance among its callers.
 */
#include "platform/dos/memory_managers.h"

namespace {

class TAbsentEmsManager final : public TEmsManager {
 public:
  bool Present() override { return false; }
  // Must differ from 0, which would report a working driver.
  int Status() override { return -1; }
  int Version() override { return 0; }
  uint8_t* PageFrame() override { return nullptr; }
  bool Allocate(uint32_t, uint16_t&) override { return false; }
  bool Map(uint16_t, uint32_t) override { return false; }
  bool Unmap(uint16_t) override { return false; }
  bool Release(uint16_t) override { return false; }
};

class TAbsentXmsManager final : public TXmsManager {
 public:
  bool Installed() override { return false; }
  bool Allocate(uint32_t, uint16_t&) override { return false; }
  bool MoveTo(uint16_t, uint64_t, const uint8_t*, size_t) override { return false; }
  bool MoveFrom(uint16_t, uint64_t, uint8_t*, size_t) override { return false; }
  bool Free(uint16_t) override { return false; }
};

}  // namespace

TEmsManager& PosixEmsManager() {
  static TAbsentEmsManager manager;
  return manager;
}

TXmsManager& PosixXmsManager() {
  static TAbsentXmsManager manager;
  return manager;
}
