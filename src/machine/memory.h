#pragma once
// The machine's 1 MB address space: 640 KB of conventional memory, the
// text video memory at B800:0000 and the ROM that holds the BIOS's entry
// points. Addresses wrap at 1 MB as on an 8086. Writes above the video
// memory are lost, as they are on ROM; writes may be logged with the byte
// they replace, so that a step can be undone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr uint32_t kMemorySize = 0x100000;
inline constexpr uint32_t kAddressMask = kMemorySize - 1;
// Below it RAM (conventional memory and video memory), from it ROM.
inline constexpr uint32_t kRomStart = 0xC0000;

inline constexpr uint32_t Linear(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & kAddressMask;
}

struct TMemoryChange {
  uint32_t Address;
  uint8_t Old;
};

class TMemory {
 public:
  TMemory() : Bytes_(new uint8_t[kMemorySize]()) {}

  uint8_t Byte(uint32_t address) const { return Bytes_[address & kAddressMask]; }
  uint16_t Word(uint32_t address) const { return static_cast<uint16_t>(Byte(address) | Byte(address + 1) << 8); }
  uint32_t Dword(uint32_t address) const { return Word(address) | static_cast<uint32_t>(Word(address + 2)) << 16; }
  void SetByte(uint32_t address, uint8_t value) {
    address &= kAddressMask;
    if (address >= kRomStart) return;
    if (Log_) Log_->push_back({address, Bytes_[address]});
    Bytes_[address] = value;
    ++Writes_;
  }
  void SetWord(uint32_t address, uint16_t value) {
    SetByte(address, static_cast<uint8_t>(value));
    SetByte(address + 1, static_cast<uint8_t>(value >> 8));
  }
  void SetDword(uint32_t address, uint32_t value) {
    SetWord(address, static_cast<uint16_t>(value));
    SetWord(address + 2, static_cast<uint16_t>(value >> 16));
  }
  void Read(uint32_t address, void* to, size_t count) const;
  void Write(uint32_t address, const void* from, size_t count);
  void Fill(uint32_t address, uint8_t value, size_t count);
  // Copies count bytes from one place to another as memmove does.
  void Move(uint32_t to, uint32_t from, size_t count);
  // The bytes from address up to a zero byte (at most limit of them).
  std::vector<uint8_t> ZeroTerminated(uint32_t address, size_t limit) const;

  // Writes the ROM too: for the machine's own set-up only.
  void Burn(uint32_t address, const void* from, size_t count);

  // Every write is appended to log (null: none) until the next call.
  void LogWritesTo(std::vector<TMemoryChange>* log) { Log_ = log; }
  // Puts back what the changes replaced, the last first; not logged.
  void Undo(const std::vector<TMemoryChange>& changes);

  const uint8_t* Bytes() const { return Bytes_.get(); }
  // How many bytes have been written so far: what a service call wrote
  // tells how much work it was.
  uint64_t Writes() const { return Writes_; }

 private:
  std::unique_ptr<uint8_t[]> Bytes_;
  std::vector<TMemoryChange>* Log_ = nullptr;
  uint64_t Writes_ = 0;
};
