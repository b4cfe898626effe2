/*
 * Composes one row of cells, clipping at both ends so that callers may pass an indent outside the
 * row. Characters and attributes are stored independently, which lets a call change one and keep
 * the other.
 */
#include "platform/ui/draw_buffer.h"

#include <algorithm>

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
  // Indent -3 with count 10 leaves cells 0 to 6; a negative count writes nothing.
  int lo = std::max(indent, 0), hi = std::min(indent + std::max(count, 0), kMaxWidth);
  if (lo >= hi) return;
  TScreenCell* to = &Cells_[lo];
  int n = hi - lo;
  if (c && attr) {
    FillCells(to, n, c, attr);
  } else if (c) {
    for (int i = 0; i < n; ++i) to[i].Char = c;
  } else if (attr) {
    for (int i = 0; i < n; ++i) to[i].Attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  int n = 0;
  for (unsigned char c : str) {
    // n also counts characters left of cell 0, so the text keeps its place: "abcd" at -2 puts c in
    // cell 0.
    int i = indent + n++;
    if (i >= kMaxWidth) break;
    if (i < 0) continue;
    Cells_[i].Char = c;
    if (attr) Cells_[i].Attr = attr;
  }
  return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  bool high = false;
  int n = 0;
  for (unsigned char c : str) {
    if (c == '~') {
      high = !high;
      continue;
    }
    int i = indent + n++;
    if (i >= kMaxWidth) break;
    if (i < 0) continue;
    Cells_[i].Char = c;
    // For "~F~ile" with attrs 0x7470, F gets 0x74 and the rest 0x70; the result is 4.
    uint8_t attr = high ? static_cast<uint8_t>(attrs >> 8) : static_cast<uint8_t>(attrs & 0xFF);
    if (attr) Cells_[i].Attr = attr;
  }
  return n;
}

void TDrawBuffer::MoveBuf(int indent, const uint8_t* source, uint8_t attr, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= kMaxWidth) break;
    if (i < 0) continue;
    Cells_[i].Char = source[k];
    if (attr) Cells_[i].Attr = attr;
  }
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
  if (indent >= 0 && indent < kMaxWidth) Cells_[indent].Char = c;
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxWidth) Cells_[indent].Attr = attr;
}
