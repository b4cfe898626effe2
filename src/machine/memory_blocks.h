#pragma once
// The DOS's chain of memory blocks: each block is preceded by a paragraph
// of its own (the memory control block: 'M', or 'Z' for the last one, the
// owner's PSP segment, 0 when free, the size in paragraphs and, from DOS
// 4 on, the owner's name), from the first block up to 640 KB. It lives in
// the machine's memory, where a program may look at it. Segments given
// and returned are those of the blocks' contents, one paragraph after
// their control blocks.
#include <cstdint>
#include <string_view>

#include "machine/memory.h"

class TMemoryBlocks {
 public:
  explicit TMemoryBlocks(TMemory& memory) : Memory_(memory) {}

  // One free block over all of memory from firstSegment to topSegment.
  void Reset(uint16_t firstSegment, uint16_t topSegment);

  // 0 and the block's segment, or a DOS error: 8 with largest (the most
  // that could be had), 7 when the chain is broken.
  uint16_t Allocate(uint16_t paragraphs, uint16_t owner, uint16_t& segment, uint16_t& largest);
  // 0, 9 (not a block of the chain) or 7.
  uint16_t Free(uint16_t segment);
  // 0, 8 with largest (the most the block could grow to), 9 or 7.
  uint16_t Resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
  // Paragraphs of the largest free block; 0 when the chain is broken.
  uint16_t LargestFree();

  void SetOwner(uint16_t segment, uint16_t owner);
  void SetName(uint16_t segment, std::string_view name);
  uint16_t Size(uint16_t segment) const;

 private:
  struct TBlock {
    uint16_t Control = 0;  // segment of the control block
    bool Last = false;
    uint16_t Owner = 0;
    uint16_t Size = 0;
  };
  bool Read(uint16_t control, TBlock& block) const;
  void Write(const TBlock& block);
  // Joins free blocks that follow each other; false when the chain is broken.
  bool JoinFree();
  // The control block of the block at segment; false when it is not in the chain.
  bool Find(uint16_t segment, TBlock& block, bool& broken) const;
  void Split(TBlock& block, uint16_t paragraphs);

  TMemory& Memory_;
  uint16_t First_ = 0;
};
