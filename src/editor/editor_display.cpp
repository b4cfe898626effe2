// Scrolling, the deferred screen update and drawing of the editor view.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "editor/asm_lexer.h"
#include "editor/editor.h"
#include "editor/syntax_colors.h"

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

void TEditor::DrawLines(int row, int count, uint16_t lineStart) {
  uint16_t colors = GetColor(0x0201);
  const uint16_t marks = LineMarks.Empty() ? 0 : GetColor(kLineMarkColors);
  std::array<uint8_t, kAsmTokenKinds> syntax;
  const bool coloured = AsmSource && SyntaxColors;
  if (coloured) {
    // Plain text is in the normal colour; the classes from Comment on
    // follow the line marks in the editor's palette.
    for (int k = 0; k < kAsmTokenKinds; ++k) syntax[k] = static_cast<uint8_t>(k == 0 ? 1 : k + kSyntaxColors - 1);
    MapColors(syntax.data(), kAsmTokenKinds);
  }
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
      uint16_t stop = coloured ? FormatColumns<true>(cells, lineStart, ScrollPos.X, width, colors,
                                                     SyntaxTones(row + i, lineStart, syntax.data()))
                               : FormatColumns<false>(cells, lineStart, ScrollPos.X, width, colors);
      if (marks) MarkRow(cells, shown, ScrollPos.Y + row + i, colors, marks);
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
// column From first; X is the column of the next byte. The bytes arrive
// in runs of one colour that lie on one side of the gap.
struct TLineCells {
  TScreenCell* Out;
  int From, Width;
  int X = 0;

  bool Full() const { return X >= Width; }

  // Blanks up to column to (at most the right edge).
  void Blanks(int to, uint8_t attr) {
    to = std::min(to, Width);
    int lo = std::max(X, From);
    if (lo < to) FillCells(Out + (lo - From), to - lo, ' ', attr);
    X = std::max(X, to);
  }

  // Bytes up to end in attr, or each in its own colour when tones (one
  // for each byte from p on) are given; returns where it stopped: end, a
  // CR (the line is done, blank to the edge in attr) or the first byte
  // past the right edge.
  template <bool kToned>
  const uint8_t* Run(const uint8_t* p, const uint8_t* end, uint8_t attr, const uint8_t* tones) {
    const uint8_t* first = p;
    auto toneOf = [&](const uint8_t* at) { return kToned ? tones[at - first] : attr; };
    while (p < end && !Full()) {
      // Plain bytes take one column each: copy them up to the next tab or
      // CR, or the right edge, whichever comes first.
      const uint8_t* limit = p + std::min<ptrdiff_t>(end - p, Width - X);
      const uint8_t* q = PlainUntil(p, limit);
      int n = static_cast<int>(q - p);
      int skip = std::clamp(From - X, 0, n);  // bytes left of the first column shown
      if (skip < n) {
        TScreenCell* out = Out + (X + skip - From);
        if constexpr (kToned) CopyToned(out, p + skip, tones + (p + skip - first), n - skip);
        else CopyChars(out, p + skip, n - skip, attr);
      }
      X += n;
      p = q;
      if (p == limit) continue;
      if (*p == kCR) {
        Blanks(Width, attr);
        return p;
      }
      if (*p == kTab) {
        Blanks((X | 7) + 1, toneOf(p));
        ++p;
      } else {  // LF, VT or FF: a glyph like any other byte
        if (X >= From) Out[X - From] = {*p, toneOf(p)};
        ++X;
        ++p;
      }
    }
    return p;
  }

  static void CopyToned(TScreenCell* to, const uint8_t* chars, const uint8_t* tones, int count) {
    for (int i = 0; i < count; ++i) {
      uint16_t word = CellWord(chars[i], tones[i]);
      std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
    }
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
template <bool kToned>
[[gnu::always_inline]] inline uint16_t TEditor::FormatColumns(TScreenCell* cells, uint16_t lineStart, int from, int width, uint16_t colors,
                                const uint8_t* tones) const {
  const uint8_t normal = colors & 0xFF;
  const uint8_t selected = colors >> 8;
  TLineCells line{cells, from, width};
  uint16_t p = lineStart;
  // Offsets [p, end) in attr, each side of the gap a run of its own; true
  // when the row is complete. Unselected text takes its tones, the
  // selection keeps its own colour.
  auto stretch = [&]<bool kOwnTones>(uint16_t end, uint8_t attr) {
    while (p < end) {
      if (line.Full()) return true;
      const uint8_t* base = p < Caret ? Buffer : Buffer + GapLen;
      uint16_t runEnd = p < Caret ? std::min(end, Caret) : end;
      const uint8_t* own = kOwnTones ? tones + (p - lineStart) : nullptr;
      p = static_cast<uint16_t>(line.template Run<kOwnTones>(base + p, base + runEnd, attr, own) - base);
      if (p < runEnd) return true;  // at a CR or the right edge
    }
    return false;
  };
  if (stretch.template operator()<kToned>(SelStart, normal) || stretch.template operator()<false>(Caret, selected) ||
      stretch.template operator()<false>(SelEnd, selected) || stretch.template operator()<kToned>(TextLen, normal)) {
    return p;
  }
  line.Blanks(width, normal);
  return p;
}

namespace {

// A row shows at most as many bytes as the draw buffer has columns; a word
// cut by the right edge is read whole, so that it keeps its colour (a
// longer one than this is no keyword anyway).
constexpr size_t kLexedBytes = TDrawBuffer::kMaxWidth + 16;

// The first bytes of a line, their tokens and the colour of each byte in
// the syntax colours given (the normal colour beyond the line). A row
// whose bytes are the same as when it was drawn last (the view scrolled
// sideways, or the text changed on another line) is not read again.
struct TLexedRow {
  size_t Length = SIZE_MAX;
  std::array<uint8_t, kLexedBytes> Bytes;
  size_t Count = 0;
  std::array<TAsmSpan, kLexedBytes> Spans;
  std::array<uint8_t, kAsmTokenKinds> Syntax{};
  std::array<uint8_t, kLexedBytes> Tones;
};

// Drawing never nests, so the rows of one screen serve every editor.
constexpr int kCachedRows = 64;
std::array<TLexedRow, kCachedRows + 1> lexedRows;  // the last for rows below

size_t FindCr(const uint8_t* p, size_t n) {
  const void* cr = std::memchr(p, kCR, n);
  return cr ? static_cast<size_t>(static_cast<const uint8_t*>(cr) - p) : n;
}

}  // namespace

const uint8_t* TEditor::SyntaxTones(int row, uint16_t lineStart, const uint8_t* syntax) const {
  TLexedRow& lexed = lexedRows[static_cast<size_t>(std::clamp(row, 0, kCachedRows))];
  // The line up to its CR, where it lies on each side of the gap.
  const size_t limit = std::min<size_t>(TextLen - lineStart, kLexedBytes);
  const size_t front = std::min<size_t>(std::max<int>(Caret - lineStart, 0), limit);
  const uint8_t* back = Buffer + GapLen + lineStart;  // byte i of the line behind the gap
  auto byteAt = [&](size_t i) { return i < front ? Buffer[lineStart + i] : back[i]; };
  auto sameAs = [&](size_t n) {
    const size_t inFront = std::min(n, front);
    return (inFront == 0 || std::memcmp(lexed.Bytes.data(), Buffer + lineStart, inFront) == 0) &&
           (n == inFront || std::memcmp(lexed.Bytes.data() + inFront, back + inFront, n - inFront) == 0);
  };
  // The row drawn last ends where this line does and holds its bytes.
  size_t n = lexed.Length;
  bool same = n <= limit && (n == limit || byteAt(n) == kCR) && sameAs(n);
  if (!same) {
    n = FindCr(Buffer + lineStart, front);
    if (n == front) n = front + FindCr(back + front, limit - front);
    const size_t inFront = std::min(n, front);
    std::memcpy(lexed.Bytes.data(), Buffer + lineStart, inFront);
    std::memcpy(lexed.Bytes.data() + inFront, back + inFront, n - inFront);
    lexed.Length = n;
    lexed.Count = LexAsmLine(std::string_view(reinterpret_cast<const char*>(lexed.Bytes.data()), n), lexed.Spans.data());
  }
  if (!same || !std::equal(lexed.Syntax.begin(), lexed.Syntax.end(), syntax)) {
    std::copy(syntax, syntax + kAsmTokenKinds, lexed.Syntax.begin());
    lexed.Tones.fill(syntax[static_cast<int>(TAsmToken::Plain)]);
    for (size_t k = 0; k < lexed.Count; ++k) {
      const TAsmSpan& span = lexed.Spans[k];
      std::memset(lexed.Tones.data() + span.Start, syntax[static_cast<int>(span.Kind)], span.End - span.Start);
    }
  }
  return lexed.Tones.data();
}

uint16_t TEditor::MouseOffset(TPoint where) const {
  TPoint mouse = MakeLocal(where);
  int x = std::clamp(mouse.x, 0, std::max(0, Size.x - 1));
  int y = std::clamp(mouse.y, 0, std::max(0, Size.y - 1));
  uint16_t lineStart = LineMove(CacheLinePtr, static_cast<int16_t>(y + ScrollPos.Y - CacheLine));
  return OffsetAtColumn(lineStart, static_cast<int16_t>(x + ScrollPos.X));
}
