#pragma once
// One row of cells that a view composes before writing it to the screen.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/term/screen_buffer.h"

class TDrawBuffer {
 public:
  static constexpr int MaxWidth = 512;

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
  std::array<TScreenCell, MaxWidth> Cells_{};
};
