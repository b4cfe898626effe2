#include "exec/swap_image.h"

#include <cstring>

namespace {

uint64_t ParagraphsOf(const TMemoryBlock& block) { return (block.Size() + 15) / 16; }

// FNV-1a over 32-bit words in four interleaved lanes, folded into one:
// each step is a bijection in the word and in the state, so any changed
// byte changes the sum, and the lanes let the processor run four steps
// at once (byte by byte it cost more than the whole child run).
uint32_t ChecksumOf(const uint8_t* bytes, size_t count) {
  constexpr uint32_t kPrime = 16777619u;
  uint32_t lanes[4] = {2166136261u, 2166136261u, 2166136261u, 2166136261u};
  size_t i = 0;
  for (; i + 16 <= count; i += 16)
    for (int lane = 0; lane < 4; ++lane) {
      uint32_t word;
      std::memcpy(&word, bytes + i + 4 * lane, sizeof word);
      lanes[lane] = (lanes[lane] ^ word) * kPrime;
    }
  uint32_t hash = lanes[0];
  for (int lane = 1; lane < 4; ++lane) hash = (hash ^ lanes[lane]) * kPrime;
  for (; i < count; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

TSwapBlock DescriptorOf(const std::vector<TMemoryBlock*>& blocks, size_t index) {
  uint64_t paragraphs = ParagraphsOf(*blocks[index]);
  TSwapBlock descriptor;
  descriptor.Segment = static_cast<uint16_t>(index);
  descriptor.Size = static_cast<uint16_t>(paragraphs);
  descriptor.Paragraphs = static_cast<uint16_t>(paragraphs);
  descriptor.ParagraphsHigh = static_cast<uint16_t>(paragraphs >> 16);
  descriptor.Following = static_cast<uint16_t>(blocks.size() - 1 - index);
  return descriptor;
}

void PutWord(std::array<uint8_t, 16>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const std::array<uint8_t, 16>& bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

std::array<uint8_t, 16> TSwapBlock::Encode() const {
  std::array<uint8_t, 16> bytes{};
  PutWord(bytes, 0, Segment);
  PutWord(bytes, 2, Size);
  PutWord(bytes, 4, DataOffset);
  PutWord(bytes, 6, Paragraphs);
  PutWord(bytes, 8, Following);
  PutWord(bytes, 10, ParagraphsHigh);
  PutWord(bytes, 12, static_cast<uint16_t>(Checksum));
  PutWord(bytes, 14, static_cast<uint16_t>(Checksum >> 16));
  return bytes;
}

TSwapBlock TSwapBlock::Decode(const std::array<uint8_t, 16>& bytes) {
  TSwapBlock descriptor;
  descriptor.Segment = GetWord(bytes, 0);
  descriptor.Size = GetWord(bytes, 2);
  descriptor.DataOffset = GetWord(bytes, 4);
  descriptor.Paragraphs = GetWord(bytes, 6);
  descriptor.Following = GetWord(bytes, 8);
  descriptor.ParagraphsHigh = GetWord(bytes, 10);
  descriptor.Checksum = GetWord(bytes, 12) | static_cast<uint32_t>(GetWord(bytes, 14)) << 16;
  return descriptor;
}

uint64_t SwapImageParagraphs(const std::vector<TMemoryBlock*>& blocks) {
  uint64_t total = 0;
  for (const TMemoryBlock* block : blocks) total += ParagraphsOf(*block) + 1;
  return total;
}

// The last paragraph of a block may run past its size; it stays inside
// the block's reservation, which is a whole number of pages.
bool WriteSwapImage(TSwapTarget& target, const std::vector<TMemoryBlock*>& blocks) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    size_t bytes = ParagraphsOf(*blocks[i]) * 16;
    TSwapBlock block = DescriptorOf(blocks, i);
    block.Checksum = ChecksumOf(blocks[i]->Data(), bytes);
    auto descriptor = block.Encode();
    if (!target.Write(descriptor.data(), descriptor.size())) return false;
    if (!target.Write(blocks[i]->Data(), bytes)) return false;
  }
  return true;
}

bool ReadSwapImage(TSwapTarget& target, const std::vector<TMemoryBlock*>& blocks) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    std::array<uint8_t, 16> bytes;
    if (!target.Read(bytes.data(), bytes.size())) return false;
    TSwapBlock found = TSwapBlock::Decode(bytes), expected = DescriptorOf(blocks, i);
    expected.Checksum = found.Checksum;
    if (!(found == expected)) return false;
    size_t size = ParagraphsOf(*blocks[i]) * 16;
    if (!target.Read(blocks[i]->Data(), size)) return false;
    if (ChecksumOf(blocks[i]->Data(), size) != found.Checksum) return false;
  }
  return true;
}
