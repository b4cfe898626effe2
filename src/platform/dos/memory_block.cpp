/*
 * Reserves each block's largest size as one anonymous mapping, so Resize never moves the data. A
 * block enters the registry when constructed and leaves it when destroyed, and the budget check
 * sums the sizes found there. Registry and budget have no lock here, so threads must not use them
 * at once.
 */
#include "platform/dos/memory_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace {

std::vector<TMemoryBlock*>& Registry() {
  static std::vector<TMemoryBlock*> blocks;
  return blocks;
}

size_t gBudget = std::numeric_limits<size_t>::max();

size_t BytesInUse() {
  size_t total = 0;
  for (auto* b : Registry()) total += b->Size();
  return total;
}

size_t PageSize() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

size_t RoundToPages(size_t n) {
  size_t page = PageSize();
  return (n + page - 1) / page * page;
}

// The other blocks' bytes are compared with what newSize leaves of the budget, so adding newSize
// cannot overflow. With a budget of 100 and 70 in use, 20 of them this block's, growing to 50
// passes and 51 fails. Shrinking passes even under a budget lowered below the use.
bool WithinBudget(size_t oldSize, size_t newSize) {
  if (newSize <= oldSize) return true;
  size_t inUse = BytesInUse() - oldSize;
  return newSize <= gBudget && inUse <= gBudget - newSize;
}

}  // namespace

std::unique_ptr<TMemoryBlock> TMemoryBlock::Allocate(size_t size, size_t maxSize) {
  if (size > maxSize || !WithinBudget(0, size)) return nullptr;
  // mmap refuses a length of zero, so a maxSize of 0 still reserves one page.
  size_t reserved = RoundToPages(std::max<size_t>(maxSize, 1));
  void* p = mmap(nullptr, reserved, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  return std::unique_ptr<TMemoryBlock>(
      new TMemoryBlock(static_cast<uint8_t*>(p), size, maxSize, reserved));
}

TMemoryBlock::TMemoryBlock(uint8_t* data, size_t size, size_t maxSize, size_t reserved)
    : Data_(data), Size_(size), MaxSize_(maxSize), Reserved_(reserved) {
  Registry().push_back(this);
}

TMemoryBlock::~TMemoryBlock() {
  auto& blocks = Registry();
  blocks.erase(std::remove(blocks.begin(), blocks.end(), this), blocks.end());
  munmap(Data_, Reserved_);
}

bool TMemoryBlock::Resize(size_t newSize) {
  if (newSize > MaxSize_ || !WithinBudget(Size_, newSize)) return false;
  if (newSize < Size_) {
    // Return whole pages past the new end, so a shrunk buffer frees memory.
    size_t keep = RoundToPages(newSize);
    // With 4096-byte pages, shrinking to 5000 keeps 8192 bytes; the tail's old contents show again
    // if the block grows.
    if (keep < Reserved_) madvise(Data_ + keep, Reserved_ - keep, MADV_DONTNEED);
  }
  Size_ = newSize;
  return true;
}

void TMemoryBlock::ReleasePages() { madvise(Data_, Reserved_, MADV_DONTNEED); }

void TMemoryBlock::TakePagesBack() {
  // An older kernel refuses the advice; the pages then come by faults.
  if (Size_ > 0) madvise(Data_, RoundToPages(Size_), MADV_POPULATE_WRITE);
}

const std::vector<TMemoryBlock*>& MemoryBlocks() { return Registry(); }

void SetMemoryBlockBudget(size_t bytes) { gBudget = bytes; }
size_t MemoryBlockBudget() { return gBudget; }
