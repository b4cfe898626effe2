// Position arithmetic: line and character steps, words, display columns.
// CR searches scan the two contiguous halves around the gap directly.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "editor/editor_buffer.h"

bool IsWordChar(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

namespace {

// Offset of the last CR in the text offsets [from, to) of a half that
// starts at base, or -1.
int LastCr(const uint8_t* base, uint16_t from, uint16_t to) {
  if (to <= from) return -1;
  const void* hit = memrchr(base + from, kCR, to - from);
  return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - base) : -1;
}

int FirstCr(const uint8_t* base, uint16_t from, uint16_t to) {
  if (to <= from) return -1;
  const void* hit = std::memchr(base + from, kCR, to - from);
  return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - base) : -1;
}

}  // namespace

uint16_t TEditorBuffer::LineStart(uint16_t p) const {
  int cr = -1;
  if (p > Caret_) cr = LastCr(Buffer_ + GapLen_, Caret_, p);
  if (cr < 0) cr = LastCr(Buffer_, 0, p < Caret_ ? p : Caret_);
  if (cr < 0) return 0;
  uint16_t next = static_cast<uint16_t>(cr + 1);
  if (next < TextLen_ && CharAt(next) == kLF) ++next;
  return next;
}

uint16_t TEditorBuffer::LineEnd(uint16_t p) const {
  int cr = -1;
  if (p < Caret_) cr = FirstCr(Buffer_, p, Caret_);
  if (cr < 0) cr = FirstCr(Buffer_ + GapLen_, p > Caret_ ? p : Caret_, TextLen_);
  return cr < 0 ? TextLen_ : static_cast<uint16_t>(cr);
}

uint16_t TEditorBuffer::NextChar(uint16_t p) const {
  if (p >= TextLen_) return TextLen_;
  if (p + 1 < TextLen_ && CharAt(p) == kCR && CharAt(p + 1) == kLF) return p + 2;
  return p + 1;
}

uint16_t TEditorBuffer::PrevChar(uint16_t p) const {
  if (p <= 1) return 0;
  uint16_t q = p - 1;
  if (CharAt(q - 1) == kCR && CharAt(q) == kLF) --q;
  return q;
}

uint16_t TEditorBuffer::NextLine(uint16_t p) const { return NextChar(LineEnd(p)); }

uint16_t TEditorBuffer::PrevLine(uint16_t p) const { return LineStart(PrevChar(p)); }

uint16_t TEditorBuffer::NextWord(uint16_t p) const {
  while (p < TextLen_ && IsWordChar(CharAt(p))) p = NextChar(p);
  while (p < TextLen_ && !IsWordChar(CharAt(p))) p = NextChar(p);
  return p;
}

uint16_t TEditorBuffer::PrevWord(uint16_t p) const {
  while (p > 0 && !IsWordChar(CharAt(PrevChar(p)))) p = PrevChar(p);
  while (p > 0 && IsWordChar(CharAt(PrevChar(p)))) p = PrevChar(p);
  return p;
}

namespace {

// The column after a byte that starts at column c: tabs reach the next
// multiple of 8.
int NextColumn(int c, uint8_t byte) { return (byte == kTab ? (c | 7) : c) + 1; }

}  // namespace

int16_t TEditorBuffer::ColumnOf(uint16_t lineStart, uint16_t p) const {
  int column = 0;
  // Between tabs every byte is one column; each side of the gap is one run.
  auto run = [&column](const uint8_t* q, const uint8_t* end) {
    while (q < end) {
      const void* tab = std::memchr(q, kTab, static_cast<size_t>(end - q));
      const uint8_t* stop = tab ? static_cast<const uint8_t*>(tab) : end;
      column += static_cast<int>(stop - q);
      if (!tab) return;
      column = NextColumn(column, kTab);
      q = stop + 1;
    }
  };
  if (lineStart < Caret_) run(Buffer_ + lineStart, Buffer_ + std::min(p, Caret_));
  if (p > Caret_) run(Buffer_ + GapLen_ + std::max(lineStart, Caret_), Buffer_ + GapLen_ + p);
  // Columns are 16-bit; a wider line must not wrap to a negative column,
  // from which a line move would land outside the text.
  return static_cast<int16_t>(std::min(column, INT16_MAX));
}

uint16_t TEditorBuffer::OffsetAtColumn(uint16_t lineStart, int16_t column) const {
  uint16_t q = lineStart;
  int c = 0;
  while (c < column && q < TextLen_ && CharAt(q) != kCR) {
    c = NextColumn(c, CharAt(q));
    ++q;
  }
  return c > column ? q - 1 : q;
}

uint16_t TEditorBuffer::LineMove(uint16_t p, int16_t count) const {
  uint16_t start = LineStart(p);
  int16_t column = ColumnOf(start, p);
  uint16_t last = p;
  for (int i = std::abs(count); i > 0; --i) {
    last = start;
    start = count < 0 ? PrevLine(start) : NextLine(start);
  }
  return start != last ? OffsetAtColumn(start, column) : start;
}
