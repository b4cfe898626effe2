// Scrolling, the deferred screen update and drawing of the editor view.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "editor/asm_lexer.h"
#include "editor/editor.h"
#include "editor/syntax_colors.h"
#include "platform/ui/group.h"

void TEditor::ScrollTo(int x, int y) {
  x = std::max(0, std::min(x, Extent.X - Size.x));
  y = std::max(0, std::min(y, Extent.Y - Size.y));
  if (x == ScrollPos.X && y == ScrollPos.Y) return;
  SetScrollPos({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  Update(ufView);
}

void TEditor::TrackCaret(bool center) {
  if (center) {
    ScrollTo(CaretPos.X - Size.x + 1, CaretPos.Y - Size.y / 2);
  } else {
    ScrollTo(std::max<int>(CaretPos.X - Size.x + 1, std::min(ScrollPos.X, CaretPos.X)),
             std::max<int>(CaretPos.Y - Size.y + 1, std::min(ScrollPos.Y, CaretPos.Y)));
  }
}

bool TEditor::CaretVisible() const {
  return ScrollPos.Y <= CaretPos.Y && CaretPos.Y < ScrollPos.Y + Size.y;
}

void TEditor::Lock() { ++LockDepth; }

void TEditor::Unlock() {
  if (LockDepth == 0) return;
  if (--LockDepth == 0) DoUpdate();
}

void TEditor::Update(uint8_t flags) {
  PendingUpdate |= flags;
  if (LockDepth == 0) DoUpdate();
}

void TEditor::UpdateLines(int first, int last) {
  if (PendingFirst > PendingLast) {
    PendingFirst = first;
    PendingLast = last;
  } else {
    PendingFirst = std::min(PendingFirst, first);
    PendingLast = std::max(PendingLast, last);
  }
}

void TEditor::DoUpdate() {
  if (PendingUpdate == 0) return;
  SetCursor(CaretPos.X - ScrollPos.X, CaretPos.Y - ScrollPos.Y);
  if (PendingUpdate & ufLine) UpdateLines(CaretPos.Y, CaretPos.Y);
  if (PendingUpdate & ufView) {
    DrawView();
  } else if (PendingFirst <= PendingLast) {
    // The visible part of the lines, from the start of the first of them.
    int first = std::max<int>(PendingFirst, ScrollPos.Y), last = std::min(PendingLast, ScrollPos.Y + Size.y - 1);
    if (first <= last)
      DrawLines(first - ScrollPos.Y, last - first + 1, LineMove(LineStart(Caret), static_cast<int16_t>(first - CaretPos.Y)));
  }
  PendingFirst = 1;
  PendingLast = 0;
  if (HorzScrollBar) HorzScrollBar->SetParams(ScrollPos.X, 0, Extent.X - Size.x, Size.x / 2, 1);
  if (VertScrollBar) VertScrollBar->SetParams(ScrollPos.Y, 0, Extent.Y - Size.y, Size.y - 1, 1);
  if (Indicator) Indicator->SetValue(CaretPos, Modified);
  if (GetState(sfActive)) UpdateCommands();
  PendingUpdate = 0;
}

void TEditor::Draw() {
  DrawLines(0, Size.y, TopLineStart());
}

namespace {

// A row shows at most as many bytes as the draw buffer has columns; a word
// cut by the right edge is read whole, so that it keeps its colour (a
// longer one than this is no keyword anyway).
constexpr size_t kLexedBytes = TDrawBuffer::kMaxWidth + 16;

// The first bytes of a line as a row showed them last, their tokens and
// the columns each token takes (after tabs). A row that shows the same
// bytes again (the view scrolled sideways, or the text changed on another
// line) is not read again, and one whose line was edited only around the
// change. Never drawn, a row holds an empty line.
struct TLexedRow {
  size_t Length = 0;
  std::array<uint8_t, kLexedBytes> Bytes;
  size_t Count = 0;
  std::array<TAsmSpan, kLexedBytes> Spans;
  struct TColumns {
    uint16_t From, To;
  };
  std::array<TColumns, kLexedBytes> Columns;
};

// Drawing never nests, so the rows of one screen serve every editor.
constexpr int kCachedRows = 64;
std::array<TLexedRow, kCachedRows + 1> gLexedRows;  // the last for rows below
// The line being read and its tokens, until they replace a row's.
std::array<uint8_t, kLexedBytes> gLineRead;
std::array<TAsmSpan, kLexedBytes> gSpansRead;

size_t FindCr(const uint8_t* p, size_t n) {
  const void* cr = std::memchr(p, kCR, n);
  return cr ? static_cast<size_t>(static_cast<const uint8_t*>(cr) - p) : n;
}

// How many of the n bytes from a and b on agree, and of the n bytes that
// end at a and b; compared a word at a time.
size_t SameHead(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) {
      uint64_t d = x ^ y;
      return i + (std::endian::native == std::endian::little ? std::countr_zero(d) : std::countl_zero(d)) / 8;
    }
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

size_t SameTail(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a - i - 8, 8);
    std::memcpy(&y, b - i - 8, 8);
    if (x != y) {
      uint64_t d = x ^ y;
      return i + (std::endian::native == std::endian::little ? std::countl_zero(d) : std::countr_zero(d)) / 8;
    }
  }
  while (i < n && a[-1 - static_cast<ptrdiff_t>(i)] == b[-1 - static_cast<ptrdiff_t>(i)]) ++i;
  return i;
}

// The columns of the row's tokens, from its bytes.
void PlaceTokens(TLexedRow& lexed) {
  const uint8_t* bytes = lexed.Bytes.data();
  if (!std::memchr(bytes, kTab, lexed.Length)) {
    for (size_t k = 0; k < lexed.Count; ++k) lexed.Columns[k] = {lexed.Spans[k].Start, lexed.Spans[k].End};
    return;
  }
  uint16_t column = 0;
  size_t at = 0;
  auto to = [&](size_t end) {
    for (; at < end; ++at) column = static_cast<uint16_t>(bytes[at] == kTab ? (column | 7) + 1 : column + 1);
    return column;
  };
  for (size_t k = 0; k < lexed.Count; ++k) {
    uint16_t from = to(lexed.Spans[k].Start);
    lexed.Columns[k] = {from, to(lexed.Spans[k].End)};
  }
}

// The tokens of the line whose byte i is front[i] below frontLength and
// back[i] from there on, read no further than limit bytes or its CR, as
// view row row shows it.
const TLexedRow& LexedLine(int row, const uint8_t* front, size_t frontLength, const uint8_t* back, size_t limit) {
  TLexedRow& lexed = gLexedRows[static_cast<size_t>(std::clamp(row, 0, kCachedRows))];
  const size_t old = lexed.Length;
  // The bytes the row held and the line shares from its start.
  const size_t both = std::min(old, limit), inFront = std::min(both, frontLength);
  size_t head = SameHead(lexed.Bytes.data(), front, inFront);
  if (head == inFront) head += SameHead(lexed.Bytes.data() + inFront, back + inFront, both - inFront);
  auto byteAt = [&](size_t i) { return i < frontLength ? front[i] : back[i]; };
  if (head == old && (old == limit || byteAt(old) == kCR)) return lexed;
  // Past them, the rest of the line up to its CR.
  size_t length = head;
  if (length < frontLength) length += FindCr(front + length, std::min(frontLength, limit) - length);
  if (length >= frontLength) length += FindCr(back + length, limit - length);
  const size_t fromFront = std::min(length, frontLength);
  std::memcpy(gLineRead.data(), front, fromFront);
  std::memcpy(gLineRead.data() + fromFront, back + fromFront, length - fromFront);
  const TAsmEdit edit{old, head, SameTail(lexed.Bytes.data() + old, gLineRead.data() + length, std::min(old, length) - head)};
  lexed.Count = RelexAsmLine(std::string_view(reinterpret_cast<const char*>(gLineRead.data()), length), edit,
                             lexed.Spans.data(), lexed.Count, gSpansRead.data());
  std::copy(gSpansRead.begin(), gSpansRead.begin() + static_cast<ptrdiff_t>(lexed.Count), lexed.Spans.begin());
  std::memcpy(lexed.Bytes.data(), gLineRead.data(), length);
  lexed.Length = length;
  PlaceTokens(lexed);
  return lexed;
}

// Colours the cells of columns [from, width) by the tokens of lexed, but
// for the selected columns.
void PaintTokens(TScreenCell* cells, int from, int width, const TLexedRow& lexed, const uint8_t* syntax,
                 int selectedFrom, int selectedTo) {
  auto paint = [&](int lo, int hi, uint8_t attr) {
    if (lo < hi) PaintCells(cells + (lo - from), hi - lo, attr);
  };
  for (size_t k = 0; k < lexed.Count; ++k) {
    const TLexedRow::TColumns& columns = lexed.Columns[k];
    if (columns.From >= width) break;
    const int lo = std::max<int>(columns.From, from), hi = std::min<int>(columns.To, width);
    const uint8_t attr = syntax[static_cast<int>(lexed.Spans[k].Kind)];
    paint(lo, std::min(hi, selectedFrom), attr);
    paint(std::max(lo, selectedTo), hi, attr);
  }
}

}  // namespace

const TEditor::TColors& TEditor::Colors() {
  std::array<const TPalette*, 8> chain{};
  size_t depth = 0;
  for (const TView* p = this; p && depth <= chain.size(); p = p->Owner, ++depth)
    if (depth < chain.size()) chain[depth] = &p->GetPalette();
  if (depth <= chain.size() && chain == ColorsMappedFrom_) return Colors_;
  // Normal and selected text, the two line marks, then the syntax classes
  // from Comment on; plain text is in the normal colour.
  std::array<uint8_t, 4 + kAsmTokenKinds - 1> entries;
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<uint8_t>(i + 1);
  static_assert(kSyntaxColors == 5 && kLineMarkColors == 0x0403);
  MapColors(entries.data(), static_cast<int>(entries.size()));
  Colors_.Text = static_cast<uint16_t>(entries[0] | entries[1] << 8);
  Colors_.Marks = static_cast<uint16_t>(entries[2] | entries[3] << 8);
  Colors_.Syntax[0] = entries[0];
  std::copy(entries.begin() + 4, entries.end(), Colors_.Syntax.begin() + 1);
  // A chain too long to hold is mapped every time.
  ColorsMappedFrom_ = depth <= chain.size() ? chain : decltype(chain){};
  return Colors_;
}

void TEditor::DrawLines(int row, int count, uint16_t lineStart) {
  const TColors& colors = Colors();
  const uint16_t marks = LineMarks.Empty() ? 0 : colors.Marks;
  const bool coloured = AsmSource && SyntaxColors;
  int width = std::min(ScrollPos.X + Size.x, TDrawBuffer::kMaxWidth);
  // A view wider than the draw buffer shows only what the buffer holds.
  int shown = width - ScrollPos.X;
  if (shown <= 0) return;
  // Under a clip only its rows are formatted; those above are passed.
  TRect area = DrawnArea();
  if (area.Empty()) return;
  int end = std::min(row + count, static_cast<int>(area.b.y));
  for (; row < area.a.y && row < end; ++row) lineStart = NextLine(lineStart);
  count = end - row;
  // Rows go to the screen in batches, so that the way there is worked out
  // once per batch. Drawing never nests, so one buffer serves every editor.
  static std::array<TScreenCell, 8 * TDrawBuffer::kMaxWidth> batch;
  const int perBatch = static_cast<int>(batch.size()) / shown;
  while (count > 0) {
    int rows = std::min(count, perBatch);
    for (int i = 0; i < rows; ++i) {
      TScreenCell* cells = &batch[static_cast<size_t>(i) * shown];
      uint16_t stop;
      if (coloured) {
        TRowShape shape;
        stop = FormatColumns<true>(cells, lineStart, ScrollPos.X, width, colors.Text, &shape);
        // Tokens are read only for rows that show some of their line.
        if (shape.TextEnd > ScrollPos.X) {
          const size_t limit = std::min<size_t>(TextLen - lineStart, kLexedBytes);
          const size_t front = std::min<size_t>(std::max<int>(Caret - lineStart, 0), limit);
          const TLexedRow& lexed = LexedLine(row + i, Buffer + lineStart, front, Buffer + GapLen + lineStart, limit);
          PaintTokens(cells, ScrollPos.X, width, lexed, colors.Syntax.data(), shape.SelectedFrom, shape.SelectedTo);
        }
      } else {
        stop = FormatColumns<false>(cells, lineStart, ScrollPos.X, width, colors.Text);
      }
      if (marks) MarkRow(cells, shown, ScrollPos.Y + row + i, colors.Text, marks);
      // Where the row ended at its CR, the next line starts right after it
      // (and its LF).
      if (stop < TextLen && CharAt(stop) == kCR)
        lineStart = static_cast<uint16_t>(stop + 1 + (stop + 1 < TextLen && CharAt(stop + 1) == kLF));
      else
        lineStart = NextLine(stop);
    }
    WriteBuf(0, row, shown, rows, batch.data());
    row += rows;
    count -= rows;
  }
}

void TEditor::FormatLine(TDrawBuffer& cells, uint16_t lineStart, int width, uint16_t colors) const {
  FormatColumns<false>(&cells[0], lineStart, 0, width, colors);
}

namespace {

// Cells of the display columns [From, Width) of one line, the cell of
// column From first; X is the column of the next byte, TextEnd that of
// the line's end once it is reached. The bytes arrive in runs of one
// colour that lie on one side of the gap.
struct TLineCells {
  TScreenCell* Out;
  int From, Width;
  int X = 0;
  int TextEnd = Width;

  bool Full() const { return X >= Width; }

  // Blanks up to column to (at most the right edge).
  void Blanks(int to, uint8_t attr) {
    to = std::min(to, Width);
    int lo = std::max(X, From);
    if (lo < to) FillCells(Out + (lo - From), to - lo, ' ', attr);
    X = std::max(X, to);
  }

  // The rest of the row blank after the line's end.
  void EndOfText(uint8_t attr) {
    TextEnd = X;
    Blanks(Width, attr);
  }

  // Bytes up to end in attr; returns where it stopped: end, a CR (the line
  // is done, blank to the edge) or the first byte past the right edge.
  const uint8_t* Run(const uint8_t* p, const uint8_t* end, uint8_t attr) {
    while (p < end && !Full()) {
      // Plain bytes take one column each: copy them up to the next tab or
      // CR, or the right edge, whichever comes first.
      const uint8_t* limit = p + std::min<ptrdiff_t>(end - p, Width - X);
      const uint8_t* q = PlainUntil(p, limit);
      int n = static_cast<int>(q - p);
      int skip = std::clamp(From - X, 0, n);  // bytes left of the first column shown
      if (skip < n) CopyChars(Out + (X + skip - From), p + skip, n - skip, attr);
      X += n;
      p = q;
      if (p == limit) continue;
      if (*p == kCR) {
        EndOfText(attr);
        return p;
      }
      if (*p == kTab) {
        Blanks((X | 7) + 1, attr);
        ++p;
      } else {  // LF, VT or FF: a glyph like any other byte
        if (X >= From) Out[X - From] = {*p, attr};
        ++X;
        ++p;
      }
    }
    return p;
  }
  // The first byte in [p, limit) that may be a tab or a CR (one of the
  // bytes 9 to 13), tested 16 at a time with the compiler's vector types.
  static const uint8_t* PlainUntil(const uint8_t* p, const uint8_t* limit) {
    constexpr int kBlock = 16;
    if (limit - p < kBlock) {
      while (p < limit && static_cast<uint8_t>(*p - kTab) > kCR - kTab) ++p;
      return p;
    }
    for (;; p += kBlock) {
      // The last block ends at limit; it may test again bytes known to be
      // plain, which cannot hit.
      if (limit - p < kBlock) p = limit - kBlock;
      if (const uint8_t* hit = FirstSpecial(p)) return hit;
      if (p + kBlock == limit) return limit;
    }
  }

  static const uint8_t* FirstSpecial(const uint8_t* p) {
    using TBlock = uint8_t __attribute__((vector_size(16)));
    TBlock bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    auto hits = (bytes - kTab) <= kCR - kTab;  // a byte of all ones for each hit
    uint64_t half[2];
    std::memcpy(half, &hits, sizeof half);
    for (int h = 0; h < 2; ++h) {
      if (!half[h]) continue;
      int bit = std::endian::native == std::endian::little ? std::countr_zero(half[h]) : std::countl_zero(half[h]);
      return p + 8 * h + bit / 8;
    }
    return nullptr;
  }
};

}  // namespace

// Inlined into DrawLines, as it was before it had two forms: a call per
// row is a tenth of a plain row's cost.
template <bool kShaped>
[[gnu::always_inline]] inline uint16_t TEditor::FormatColumns(TScreenCell* cells, uint16_t lineStart, int from, int width,
                                                              uint16_t colors, TRowShape* shape) const {
  const uint8_t normal = colors & 0xFF;
  const uint8_t selected = colors >> 8;
  TLineCells line{cells, from, width};
  uint16_t p = lineStart;
  // Offsets [p, end) in attr, each side of the gap a run of its own; true
  // when the row is complete.
  auto stretch = [&](uint16_t end, uint8_t attr) {
    while (p < end) {
      if (line.Full()) return true;
      const uint8_t* base = p < Caret ? Buffer : Buffer + GapLen;
      uint16_t runEnd = p < Caret ? std::min(end, Caret) : end;
      p = static_cast<uint16_t>(line.Run(base + p, base + runEnd, attr) - base);
      if (p < runEnd) return true;  // at a CR or the right edge
    }
    return false;
  };
  auto done = [&](int selectedFrom, int selectedTo) {
    if constexpr (kShaped) *shape = {line.TextEnd, selectedFrom, selectedTo};
    return p;
  };
  if (stretch(SelStart, normal)) return done(width, width);
  const int selectedFrom = line.X;
  if (stretch(Caret, selected) || stretch(SelEnd, selected)) return done(selectedFrom, width);
  const int selectedTo = line.X;
  if (!stretch(TextLen, normal)) line.EndOfText(normal);
  return done(selectedFrom, selectedTo);
}

uint16_t TEditor::MouseOffset(TPoint where) const {
  TPoint mouse = MakeLocal(where);
  int x = std::clamp(mouse.x, 0, std::max(0, Size.x - 1));
  int y = std::clamp(mouse.y, 0, std::max(0, Size.y - 1));
  uint16_t lineStart = LineMove(CacheLinePtr, static_cast<int16_t>(y + ScrollPos.Y - CacheLine));
  return OffsetAtColumn(lineStart, static_cast<int16_t>(x + ScrollPos.X));
}
