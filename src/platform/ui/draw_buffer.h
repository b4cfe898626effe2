#pragma once
// One row of cells that a view composes before writing it to the screen.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/term/screen_buffer.h"

// Cell loops for the hot drawing paths, written so that the compiler
// vectorizes them: each cell is stored as one 16-bit word.
static_assert(sizeof(TScreenCell) == 2);

inline uint16_t CellWord(uint8_t c, uint8_t attr) {
  return std::endian::native == std::endian::little ? static_cast<uint16_t>(c | attr << 8)
                                                    : static_cast<uint16_t>(c << 8 | attr);
}

// count cells of character c in attr.
inline void FillCells(TScreenCell* to, int count, uint8_t c, uint8_t attr) {
  uint16_t word = CellWord(c, attr);
  for (int i = 0; i < count; ++i) std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
}

// count cells in attr, their characters kept.
inline void PaintCells(TScreenCell* to, int count, uint8_t attr) {
  const uint16_t keep = CellWord(0xFF, 0), paint = CellWord(0, attr);
  for (int i = 0; i < count; ++i) {
    uint16_t word;
    std::memcpy(&word, static_cast<const void*>(to + i), sizeof word);
    word = static_cast<uint16_t>((word & keep) | paint);
    std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
  }
}

// The count characters from chars, all in attr.
inline void CopyChars(TScreenCell* to, const uint8_t* chars, int count, uint8_t attr) {
  for (int i = 0; i < count; ++i) {
    uint16_t word = CellWord(chars[i], attr);
    std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
  }
}

class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 512;

  // A character 0 leaves the characters, an attribute 0 the colours.
  void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
  // Returns the number of characters written.
  int MoveStr(int indent, std::string_view str, uint8_t attr);
  // Tilde pairs switch between the low byte of attrs (normal) and its high
  // byte (highlight); the tildes take no cell. Returns the cells written.
  int MoveCStr(int indent, std::string_view str, uint16_t attrs);
  // Copies count bytes of source; attr 0 keeps the colours.
  void MoveBuf(int indent, const uint8_t* source, uint8_t attr, int count);
  void PutChar(int indent, uint8_t c);
  void PutAttribute(int indent, uint8_t attr);

  const TScreenCell* Data() const { return Cells_.data(); }
  TScreenCell& operator[](int i) { return Cells_[i]; }
  const TScreenCell& operator[](int i) const { return Cells_[i]; }

 private:
  std::array<TScreenCell, kMaxWidth> Cells_{};
};
