#pragma once
// The swap image: every memory block (the editors' text buffers), in the
// order of the block list, as a 16-byte descriptor followed by the block's
// contents rounded up to whole paragraphs.
#include <array>
#include <cstdint>
#include <vector>

#include "exec/swap_target.h"
#include "platform/dos/memory_block.h"

// Descriptor of one block, little-endian words. Blocks have no segment on
// POSIX: the first word holds the block's place in the list, the word at
// offset 10 (unused on DOS) the high word of the paragraph count, and the
// last four bytes a checksum of the block's bytes, which the read-back
// verifies.
struct TSwapBlock {
  uint16_t Segment = 0;
  uint16_t Size = 0;
  uint16_t DataOffset = 0;
  uint16_t Paragraphs = 0;
  uint16_t Following = 0;
  uint16_t ParagraphsHigh = 0;
  uint32_t Checksum = 0;

  std::array<uint8_t, 16> Encode() const;
  static TSwapBlock Decode(const std::array<uint8_t, 16>& bytes);
  bool operator==(const TSwapBlock&) const = default;
};

// Paragraphs the image of blocks takes, descriptors included.
uint64_t SwapImageParagraphs(const std::vector<TMemoryBlock*>& blocks);

bool WriteSwapImage(TSwapTarget& target, const std::vector<TMemoryBlock*>& blocks);
// Reads the image back into the same blocks; false when the stream ends
// early, a descriptor does not describe the block it belongs to, or a
// block's bytes do not match their checksum.
bool ReadSwapImage(TSwapTarget& target, const std::vector<TMemoryBlock*>& blocks);
