/*
 * Manages the emulated program's memory as a chain of blocks, each preceded by a one-paragraph
 * header that lies in emulated memory itself. The next header is at Control + Size + 1, and an
 * Owner of zero marks a free block. Callers name a block by the segment after its header. Since
 * the program can overwrite headers, the chain is read afresh by each operation, and a bad
 * signature found while searching it is reported as deBlocksDestroyed.
 */
#include "machine/memory_blocks.h"

#include <algorithm>

#include "machine/service_call.h"

namespace {

enum : uint16_t { mcSignature = 0, mcOwner = 1, mcSize = 3, mcName = 8 };
constexpr uint8_t kMiddle = 'M';
constexpr uint8_t kLast = 'Z';
// The chain cannot be longer than memory has paragraphs.
constexpr int kChainLimit = 0xA000;

}  // namespace

void TMemoryBlocks::Reset(uint16_t firstSegment, uint16_t topSegment) {
  First_ = firstSegment;
  // The header takes one paragraph of the range: segments 0x1000 to 0xA000 give a block of 0x8FFF.
  TBlock block{firstSegment, true, 0, static_cast<uint16_t>(topSegment - firstSegment - 1)};
  Write(block);
}

bool TMemoryBlocks::Read(uint16_t control, TBlock& block) const {
  uint32_t at = Linear(control, 0);
  uint8_t signature = Memory_.Byte(at + mcSignature);
  // On a bad signature block keeps its former contents.
  if (signature != kMiddle && signature != kLast) return false;
  block = {control, signature == kLast, Memory_.Word(at + mcOwner), Memory_.Word(at + mcSize)};
  return true;
}

void TMemoryBlocks::Write(const TBlock& block) {
  uint32_t at = Linear(block.Control, 0);
  Memory_.SetByte(at + mcSignature, block.Last ? kLast : kMiddle);
  Memory_.SetWord(at + mcOwner, block.Owner);
  Memory_.SetWord(at + mcSize, block.Size);
}

bool TMemoryBlocks::JoinFree() {
  TBlock block;
  if (!Read(First_, block)) return false;
  for (int n = 0; n < kChainLimit; ++n) {
    if (block.Last) return true;
    TBlock next;
    if (!Read(static_cast<uint16_t>(block.Control + block.Size + 1), next)) return false;
    if (block.Owner == 0 && next.Owner == 0) {
      // The absorbed header becomes usable room too, so sizes 5 and 3 join to 9. The joined block
      // stays current, which lets a whole run of free blocks merge in one pass.
      block.Size = static_cast<uint16_t>(block.Size + next.Size + 1);
      block.Last = next.Last;
      Write(block);
    } else {
      block = next;
    }
  }
  // A chain that has not ended by now is treated as broken.
  return false;
}

bool TMemoryBlocks::Find(uint16_t segment, TBlock& block, bool& broken) const {
  broken = false;
  uint16_t control = First_;
  for (int n = 0; n < kChainLimit; ++n) {
    if (!Read(control, block)) {
      broken = true;
      return false;
    }
    if (block.Control + 1 == segment) return true;
    // Headers lie at rising addresses, so once one is past the segment, no later block can match;
    // the chain itself is still intact.
    if (block.Last || block.Control + 1 > segment) return false;
    control = static_cast<uint16_t>(block.Control + block.Size + 1);
  }
  broken = true;
  return false;
}

void TMemoryBlocks::Split(TBlock& block, uint16_t paragraphs) {
  if (block.Size <= paragraphs) return;
  // The new header costs a paragraph: splitting 10 at 4 leaves 5 free. Splitting 5 at 4 leaves a
  // free block of size 0, just a header. The rest inherits Last before block gives it up.
  TBlock rest{static_cast<uint16_t>(block.Control + paragraphs + 1), block.Last, 0,
              static_cast<uint16_t>(block.Size - paragraphs - 1)};
  Write(rest);
  block.Size = paragraphs;
  block.Last = false;
  Write(block);
}

uint16_t TMemoryBlocks::Allocate(uint16_t paragraphs, uint16_t owner, uint16_t& segment, uint16_t& largest) {
  largest = 0;
  if (!JoinFree()) return deBlocksDestroyed;
  TBlock block;
  // The result needs no check, as JoinFree has just read the chain through to its end.
  Read(First_, block);
  for (int n = 0; n < kChainLimit; ++n) {
    if (block.Owner == 0) {
      // The first block that is large enough wins. Only free blocks that were too small reach
      // largest, so it is meaningful only when the call fails with deNoMemory.
      if (block.Size >= paragraphs) {
        Split(block, paragraphs);
        block.Owner = owner;
        Write(block);
        segment = static_cast<uint16_t>(block.Control + 1);
        return 0;
      }
      largest = std::max(largest, block.Size);
    }
    if (block.Last) break;
    Read(static_cast<uint16_t>(block.Control + block.Size + 1), block);
  }
  return deNoMemory;
}

uint16_t TMemoryBlocks::Free(uint16_t segment) {
  TBlock block;
  bool broken;
  if (!Find(segment, block, broken)) return broken ? deBlocksDestroyed : deInvalidBlock;
  // Free neighbours are not merged here; the next Allocate does that through JoinFree.
  block.Owner = 0;
  Write(block);
  return 0;
}

uint16_t TMemoryBlocks::Resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  largest = 0;
  TBlock block;
  bool broken;
  if (!Find(segment, block, broken)) return broken ? deBlocksDestroyed : deInvalidBlock;
  // The free blocks after it count as its room.
  uint32_t room = block.Size;
  // A block of 4 followed by free blocks of 3 and 2 has room for 4 + 4 + 3 = 11 paragraphs. An
  // owned block, a bad header or the end of the chain stops the count.
  TBlock next = block;
  while (!next.Last && Read(static_cast<uint16_t>(next.Control + next.Size + 1), next) && next.Owner == 0)
    room += next.Size + 1u;
  if (paragraphs > room) {
    largest = static_cast<uint16_t>(room);
    return deNoMemory;
  }
  // Take the free blocks in; what is left over is split off again.
  while (room > block.Size) {
    TBlock free;
    Read(static_cast<uint16_t>(block.Control + block.Size + 1), free);
    block.Size = static_cast<uint16_t>(block.Size + free.Size + 1);
    block.Last = free.Last;
  }
  Split(block, paragraphs);
  // Split writes nothing when the size already fits exactly, so the enlarged block must be stored
  // here.
  Write(block);
  return 0;
}

uint16_t TMemoryBlocks::LargestFree() {
  uint16_t segment, largest;
  // The request is meant to fail, for the size of the largest free block it reports. It still
  // merges free blocks on the way, and a broken chain gives 0.
  return Allocate(0xFFFF, 0, segment, largest) == deNoMemory ? largest : 0;
}

void TMemoryBlocks::SetOwner(uint16_t segment, uint16_t owner) {
  Memory_.SetWord(Linear(static_cast<uint16_t>(segment - 1), mcOwner), owner);
}

void TMemoryBlocks::SetName(uint16_t segment, std::string_view name) {
  uint32_t at = Linear(static_cast<uint16_t>(segment - 1), mcName);
  // Longer names are cut at 8 bytes and shorter ones padded with zeros; a name of exactly 8 has no
  // terminator.
  for (size_t i = 0; i < 8; ++i) Memory_.SetByte(at + static_cast<uint32_t>(i), i < name.size() ? name[i] : 0);
}

uint16_t TMemoryBlocks::Size(uint16_t segment) const {
  return Memory_.Word(Linear(static_cast<uint16_t>(segment - 1), mcSize));
}
