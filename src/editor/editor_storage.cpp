/*
 * Implements the fixed and the growing storage behind one interface, handed out by the two Make
 * functions. Fit only computes a capacity and changes nothing; Resize applies one. Each storage
 * owns its bytes through a unique_ptr, so Release or destruction gives them up.
 */
#include "editor/editor_storage.h"

#include <new>

#include "platform/dos/memory_block.h"

namespace {

constexpr uint32_t kStepSize = 4096;
constexpr uint32_t kLastStep = 61440;
constexpr uint32_t kInitialBlockSize = 4096;

class TFixedStorage : public TEditorStorage {
 public:
  explicit TFixedStorage(uint16_t capacity) : Capacity_(capacity) {}
  uint8_t* Allocate() override {
    // Asks for at least one byte even at capacity 0; a shortage gives null instead of an
    // exception.
    Bytes_.reset(new (std::nothrow) uint8_t[Capacity_ ? Capacity_ : 1]);
    return Bytes_.get();
  }
  void Release() override { Bytes_.reset(); }
  uint16_t InitialCapacity() const override { return Capacity_; }
  bool Fit(uint32_t size, uint16_t current, uint16_t& capacity) const override {
    capacity = current;
    return size <= current;
  }
  bool Resize(uint16_t) override { return false; }

 private:
  uint16_t Capacity_;
  std::unique_ptr<uint8_t[]> Bytes_;
};

class TGrowingStorage : public TEditorStorage {
 public:
  uint8_t* Allocate() override {
    Block_ = TMemoryBlock::Allocate(kInitialBlockSize, kMaxBufferSize);
    return Block_ ? Block_->Data() : nullptr;
  }
  void Release() override { Block_.reset(); }
  // The block holds 4,096 bytes from the start, but the editor claims
  // them only with its first insertion.
  uint16_t InitialCapacity() const override { return 0; }
  bool Fit(uint32_t size, uint16_t, uint16_t& capacity) const override {
    if (size > kMaxBufferSize) return false;
    capacity = GrowingCapacityFor(size);
    return true;
  }
  // Without a block, before Allocate or after Release, this reports failure.
  bool Resize(uint16_t capacity) override { return Block_ && Block_->Resize(capacity); }

 private:
  std::unique_ptr<TMemoryBlock> Block_;
};

}  // namespace

// Rounds up to a whole step: 0 stays 0, 4,097 gives 8,192. From 61,441 the next step would be
// 65,536, which does not fit 16 bits, so the maximum is used.
uint16_t GrowingCapacityFor(uint32_t size) {
  if (size > kLastStep) return static_cast<uint16_t>(kMaxBufferSize);
  return static_cast<uint16_t>((size + kStepSize - 1) / kStepSize * kStepSize);
}

std::unique_ptr<TEditorStorage> MakeFixedStorage(uint16_t capacity) {
  return std::make_unique<TFixedStorage>(capacity);
}

std::unique_ptr<TEditorStorage> MakeGrowingStorage() { return std::make_unique<TGrowingStorage>(); }
