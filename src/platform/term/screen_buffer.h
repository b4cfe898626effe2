#pragma once
// The character screen: rows of cells, each a code page 437 byte and a
// colour attribute (foreground in the low nibble, background in the high).
#include <cstddef>
#include <cstdint>
#include <vector>

struct TScreenCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
  bool operator==(const TScreenCell&) const = default;
};

enum class TCursorShape : uint8_t { Hidden, Underline, Block };

class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { Resize(width, height); }

  void Resize(int width, int height) {
    Width_ = width > 0 ? width : 0;
    Height_ = height > 0 ? height : 0;
    Cells_.assign(static_cast<size_t>(Width_) * Height_, TScreenCell{});
  }
  int Width() const { return Width_; }
  int Height() const { return Height_; }

  TScreenCell& At(int x, int y) { return Cells_[static_cast<size_t>(y) * Width_ + x]; }
  const TScreenCell& At(int x, int y) const { return Cells_[static_cast<size_t>(y) * Width_ + x]; }
  TScreenCell* Row(int y) { return &Cells_[static_cast<size_t>(y) * Width_]; }
  const TScreenCell* Row(int y) const { return &Cells_[static_cast<size_t>(y) * Width_]; }

  // The caret the terminal shows after drawing.
  int CursorX = 0, CursorY = 0;
  TCursorShape Cursor = TCursorShape::Hidden;

 private:
  int Width_ = 0, Height_ = 0;
  std::vector<TScreenCell> Cells_;
};
