/*
 * Implements block operations on the emulated address space. Most go through Byte and SetByte, so
 * that wrapping, ROM protection, logging and the write count apply to each byte. Burn and Undo
 * store into the array directly and bypass the last three.
 */
#include "machine/memory.h"

#include <cstring>

void TMemory::Read(uint32_t address, void* to, size_t count) const {
  auto* out = static_cast<uint8_t*>(to);
  for (size_t i = 0; i < count; ++i) out[i] = Byte(address + static_cast<uint32_t>(i));
}

void TMemory::Write(uint32_t address, const void* from, size_t count) {
  const auto* in = static_cast<const uint8_t*>(from);
  for (size_t i = 0; i < count; ++i) SetByte(address + static_cast<uint32_t>(i), in[i]);
}

void TMemory::Fill(uint32_t address, uint8_t value, size_t count) {
  for (size_t i = 0; i < count; ++i) SetByte(address + static_cast<uint32_t>(i), value);
}

void TMemory::Move(uint32_t to, uint32_t from, size_t count) {
  to &= kAddressMask;
  from &= kAddressMask;
  // The plain case, a block of RAM that does not wrap and is not logged,
  // is one memmove; the rest goes byte by byte in memmove's order.
  if (!Log_ && to + count <= kRomStart && from + count <= kMemorySize) {
    std::memmove(&Bytes_[to], &Bytes_[from], count);
    // memmove bypasses SetByte, so the count that reveals heavy service calls is kept up here.
    Writes_ += count;
    return;
  }
  if (to < from) {
    for (size_t i = 0; i < count; ++i)
      SetByte(to + static_cast<uint32_t>(i), Byte(from + static_cast<uint32_t>(i)));
  } else {
    // Copying upwards starts at the end, so that overlapping source bytes are read before they are
    // overwritten: from 0x100 to 0x101, the last byte goes first.
    for (size_t i = count; i-- > 0;)
      SetByte(to + static_cast<uint32_t>(i), Byte(from + static_cast<uint32_t>(i)));
  }
}

std::vector<uint8_t> TMemory::ZeroTerminated(uint32_t address, size_t limit) const {
  std::vector<uint8_t> bytes;
  // Without a zero byte the result simply ends at limit bytes.
  for (size_t i = 0; i < limit; ++i) {
    uint8_t b = Byte(address + static_cast<uint32_t>(i));
    if (b == 0) break;
    bytes.push_back(b);
  }
  return bytes;
}

void TMemory::Burn(uint32_t address, const void* from, size_t count) {
  const auto* in = static_cast<const uint8_t*>(from);
  for (size_t i = 0; i < count; ++i) Bytes_[(address + i) & kAddressMask] = in[i];
}

void TMemory::Undo(const std::vector<TMemoryChange>& changes) {
  // A byte changed from 1 to 2 to 3 is logged as 1, then 2; going backwards ends at 1.
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) Bytes_[it->Address] = it->Old;
}
