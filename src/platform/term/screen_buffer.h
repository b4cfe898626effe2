#pragma once
// The character screen: rows of cells, each a code page 437 byte and a
// colour attribute (foreground in the low nibble, background in the high).
// Every write through the non-const accessors marks the span of its row,
// so that the terminal backend looks only at what may have changed.
#include <algorithm>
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
  // Columns [Lo, Hi) of a row written since the marks were last taken.
  struct TSpan {
    int Lo = 0, Hi = 0;
    bool Empty() const { return Lo >= Hi; }
  };

  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { Resize(width, height); }
  // A copy is a new screen: all of it counts as written.
  TScreenBuffer(const TScreenBuffer& other) { *this = other; }
  TScreenBuffer& operator=(const TScreenBuffer& other) {
    if (this == &other) return *this;
    Width_ = other.Width_;
    Height_ = other.Height_;
    Cells_ = other.Cells_;
    CursorX = other.CursorX;
    CursorY = other.CursorY;
    Cursor = other.Cursor;
    MarkAll();
    return *this;
  }

  void Resize(int width, int height) {
    Width_ = width > 0 ? width : 0;
    Height_ = height > 0 ? height : 0;
    Cells_.assign(static_cast<size_t>(Width_) * Height_, TScreenCell{});
    MarkAll();
  }
  int Width() const { return Width_; }
  int Height() const { return Height_; }

  TScreenCell& At(int x, int y) {
    Mark(y, x, x + 1);
    return Cells_[static_cast<size_t>(y) * Width_ + x];
  }
  const TScreenCell& At(int x, int y) const { return Cells_[static_cast<size_t>(y) * Width_ + x]; }
  TScreenCell* Row(int y) {
    Mark(y, 0, Width_);
    return &Cells_[static_cast<size_t>(y) * Width_];
  }
  const TScreenCell* Row(int y) const { return &Cells_[static_cast<size_t>(y) * Width_]; }
  // Writes count cells from x on row y (already clipped to the screen),
  // all in colour attr unless it is negative.
  void Put(int x, int y, const TScreenCell* cells, int count, int attr = -1) {
    if (count <= 0) return;
    Mark(y, x, x + count);
    TScreenCell* to = &Cells_[static_cast<size_t>(y) * Width_ + x];
    std::copy(cells, cells + count, to);
    if (attr >= 0)
      for (int i = 0; i < count; ++i) to[i].Attr = static_cast<uint8_t>(attr);
  }

  // What was written since the last TakeMarks; the reader of the marks
  // (the one terminal that shows this buffer) takes them after each frame.
  TSpan Marked(int y) const { return Marks_[static_cast<size_t>(y)]; }
  bool AnyMarked() const { return AnyMarked_; }
  void TakeMarks() const {
    if (!AnyMarked_) return;
    std::fill(Marks_.begin(), Marks_.end(), TSpan{});
    AnyMarked_ = false;
  }
  void MarkAll() const {
    Marks_.assign(static_cast<size_t>(Height_), TSpan{0, Width_});
    AnyMarked_ = Height_ > 0 && Width_ > 0;
  }

  // The caret the terminal shows after drawing.
  int CursorX = 0, CursorY = 0;
  TCursorShape Cursor = TCursorShape::Hidden;

 private:
  void Mark(int y, int lo, int hi) const {
    TSpan& s = Marks_[static_cast<size_t>(y)];
    if (s.Empty()) {
      s = {lo, hi};
    } else {
      s.Lo = std::min(s.Lo, lo);
      s.Hi = std::max(s.Hi, hi);
    }
    AnyMarked_ = true;
  }

  int Width_ = 0, Height_ = 0;
  std::vector<TScreenCell> Cells_;
  // Bookkeeping for the reader, not content: kept apart from constness.
  mutable std::vector<TSpan> Marks_;
  mutable bool AnyMarked_ = false;
};
