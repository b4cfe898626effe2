#pragma once
// Where an editor keeps its bytes. The plain editor has a fixed block; the
// file editor's block grows and shrinks in 4,096-byte steps in place, so
// the text never moves while its capacity changes.
#include <cstdint>
#include <memory>

// The editor's hard limit on text plus kept undo bytes: one 64 KB segment
// less the allocator's overhead.
inline constexpr uint32_t kMaxBufferSize = 65520;

class TEditorStorage {
 public:
  virtual ~TEditorStorage() = default;

  // Obtains the bytes; null when memory is short.
  virtual uint8_t* Allocate() = 0;
  virtual void Release() = 0;
  // The capacity the editor starts with once Allocate succeeded.
  virtual uint16_t InitialCapacity() const = 0;
  // The capacity to use for size bytes while the capacity is current;
  // false when this storage cannot hold them at all.
  virtual bool Fit(uint32_t size, uint16_t current, uint16_t& capacity) const = 0;
  // Grows or shrinks the bytes in place; false (nothing changed) on failure.
  virtual bool Resize(uint16_t capacity) = 0;
};

// A block of exactly capacity bytes that never changes size.
std::unique_ptr<TEditorStorage> MakeFixedStorage(uint16_t capacity);
// The file editor's block: capacity in 4,096-byte steps up to 61,440, then
// 65,520, in a memory block the child-program runner can swap out.
std::unique_ptr<TEditorStorage> MakeGrowingStorage();

// The growing storage's capacity for a text of size bytes.
uint16_t GrowingCapacityFor(uint32_t size);
