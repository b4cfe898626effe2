#pragma once
// Memory blocks for the editors' text buffers. Each block reserves the
// address space of its largest size once, so it grows in place and keeps
// its address. The child-program runner walks the live blocks, writes them
// out, releases their pages for the child and restores them afterwards.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TMemoryBlock {
 public:
  // A block of size bytes that may grow to maxSize; null when the address
  // space cannot be had or the budget would be exceeded.
  static std::unique_ptr<TMemoryBlock> Allocate(size_t size, size_t maxSize);
  ~TMemoryBlock();
  TMemoryBlock(const TMemoryBlock&) = delete;
  TMemoryBlock& operator=(const TMemoryBlock&) = delete;

  uint8_t* Data() const { return Data_; }
  size_t Size() const { return Size_; }
  size_t MaxSize() const { return MaxSize_; }

  // Grows or shrinks in place; false (and nothing changed) when newSize is
  // beyond the reservation or the budget.
  bool Resize(size_t newSize);

  // Gives the pages back to the system; the contents read as zero until
  // they are written again.
  void ReleasePages();
  // Takes the pages of the contents back at once, before they are filled
  // again: one call instead of a fault for every page.
  void TakePagesBack();

 private:
  TMemoryBlock(uint8_t* data, size_t size, size_t maxSize, size_t reserved);
  uint8_t* Data_;
  size_t Size_;
  size_t MaxSize_;
  size_t Reserved_;
};

// Every live block, oldest first.
const std::vector<TMemoryBlock*>& MemoryBlocks();

// Total bytes all blocks may hold together; tests lower it to provoke the
// out-of-memory paths. The default is unlimited.
void SetMemoryBlockBudget(size_t bytes);
size_t MemoryBlockBudget();
