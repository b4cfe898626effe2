#include "platform/term/frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/term/cell_compare.h"
#include "platform/term/cp437.h"

namespace {

// DOS colour numbers (blue 1, red 4) to ANSI ones (red 1, blue 4).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Unchanged cells up to this many are rewritten rather than jumped over:
// that is shorter than a cursor address.
constexpr int kMaxRewrite = 4;

// DECSCUSR styles: blinking block and blinking underline, as on the PC.
constexpr int kBlockStyle = 1, kUnderlineStyle = 3;

// Scrolling is looked for only when this many rows changed, and used
// only when it saves this many rows of writing.
constexpr int kScrollMinRows = 3, kScrollMinGain = 3;
// How many changed rows are probed for being a row of the terminal's.
constexpr int kScrollProbes = 4;
// Estimated bytes of setting a scroll region, scrolling it and setting it
// back.
constexpr int kScrollCost = 24;

uint64_t RowHash(const TScreenCell* row, int w) {
  uint64_t h = 1469598103934665603ull;
  const auto* p = reinterpret_cast<const unsigned char*>(row);
  size_t n = static_cast<size_t>(w) * sizeof(TScreenCell), i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    h = (h ^ v) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

TFrameRenderer::TFrameRenderer(const TTerminfoCaps& caps)
    : Caps_(caps),
      Motion_(caps),
      InsertLines_(caps, caps.InsertLines),
      DeleteLines_(caps, caps.DeleteLines),
      ScrollForwardN_(caps, caps.ScrollForwardN),
      ScrollReverseN_(caps, caps.ScrollReverseN) {
  for (int c = 0; c < 16; ++c) {
    int ansi = kAnsiOf[c & 7] + (caps.Colors >= 16 ? (c & 8) : 0);
    Fg_[c] = caps.Foreground(ansi);
    Bg_[c] = caps.Background(ansi);
  }
  // The one-cell forms where the terminal has them: often a byte shorter.
  for (int n = 1; n <= kMaxShift; ++n) {
    InsertOps_[n] = caps.Param(caps.InsertChars, n);
    DeleteOps_[n] = caps.Param(caps.DeleteChars, n);
  }
  if (!caps.InsertChars.empty() && !caps.InsertChar1.empty() && caps.InsertChar1.size() <= InsertOps_[1].size())
    InsertOps_[1] = caps.InsertChar1;
  // Without a one-cell form, the ANSI one takes one as its default count.
  if (caps.InsertChars == "\x1b[%p1%d@" && caps.InsertChar1.empty()) InsertOps_[1] = "\x1b[@";
  if (!caps.DeleteChars.empty() && !caps.DeleteChar1.empty() && caps.DeleteChar1.size() <= DeleteOps_[1].size())
    DeleteOps_[1] = caps.DeleteChar1;
  // The ANSI counted forms (SU, SD) scroll the region wherever the cursor
  // is; the others need it at the edge they scroll from.
  ScrollsAnywhere_ = caps.ScrollForwardN == "\x1b[%p1%dS" && caps.ScrollReverseN == "\x1b[%p1%dT";
  // The repeat capability is usable for any character only where it is the
  // character itself followed by a count that does not depend on it.
  if (!caps.Repeat.empty()) {
    std::string a = caps.Param(caps.Repeat, 'A', 5), b = caps.Param(caps.Repeat, 'B', 5);
    CanRepeat_ = a.size() > 1 && a[0] == 'A' && b[0] == 'B' && a.compare(1, std::string::npos, b, 1) == 0;
  }
}

void TFrameRenderer::Invalidate() {
  Repaint_ = true;
  Attr_ = -1;
  CurX_ = CurY_ = -1;
  ShapeShown_ = -1;
}

void TFrameRenderer::Render(const TScreenBuffer& screen, int width, int height, std::string& out) {
  W_ = std::min(width, screen.Width());
  H_ = std::min(height, screen.Height());
  TermW_ = width;
  TermH_ = height;
  if (Shadow_.Width() != W_ || Shadow_.Height() != H_) {
    Shadow_.Resize(W_, H_);
    Changed_.assign(static_cast<size_t>(H_), {});
    Stale_.assign(static_cast<size_t>(H_), 1);
    Pending_.assign(static_cast<size_t>(H_), {});
    Repaint_ = true;
  }
  if (Repaint_) {
    out += Caps_.ExitAttributes;
    out += Caps_.ClearScreen;
    Attr_ = -1;
    CurX_ = CurY_ = 0;
    std::fill(Stale_.begin(), Stale_.end(), 1);
    screen.MarkAll();
  }
  if (screen.AnyMarked()) {
    int changedRows = 0;
    for (int y = 0; y < H_; ++y) {
      TScreenBuffer::TSpan m = screen.Marked(y);
      if (m.Empty() && !Stale_[y]) continue;  // nothing written: nothing changed
      FindChanges(screen, y, std::max(m.Lo, 0), std::min(m.Hi, W_));
      changedRows += !Changed_[static_cast<size_t>(y)].Empty();
    }
    // Rows shifted sideways in place have not moved up or down: a frame
    // that shows such a shift is not searched for a scroll.
    int sideways = !Repaint_ && changedRows >= kMinShiftRows ? SidewaysShift(screen) : 0;
    if (!Repaint_ && !sideways && changedRows >= kScrollMinRows) ScrollRows(screen, out);
    if (sideways) ShiftColumns(screen, sideways, out);
    for (int y = 0; y < H_; ++y)
      if (!Changed_[static_cast<size_t>(y)].Empty()) DrawRow(screen.Row(y), y, out);
    screen.TakeMarks();
  }
  Repaint_ = false;
  ShowCursor(screen, out);
}

void TFrameRenderer::FindChanges(const TScreenBuffer& screen, int y, int lo, int hi) {
  TScreenBuffer::TSpan& c = Changed_[static_cast<size_t>(y)];
  if (Stale_[static_cast<size_t>(y)]) {
    c = {0, W_};
    return;
  }
  const TScreenCell* row = screen.Row(y);
  const TScreenCell* shadow = Shadow_.Row(y);
  if (lo < hi) lo += SamePrefix(row + lo, shadow + lo, hi - lo);
  if (lo < hi) hi -= SameSuffix(row + lo, shadow + lo, hi - lo);
  c = {lo, hi};
}

// A whole-row shift (a scrolled text, a list moved by a line) is found by
// comparing row hashes of the new frame with those of the terminal's rows
// at every distance; the stretch that saves the most rows wins.
bool TFrameRenderer::ScrollRows(const TScreenBuffer& screen, std::string& out) {
  bool byRegion = !Caps_.ScrollRegion.empty() && (!Caps_.ScrollForward.empty() || ScrollForwardN_.Has()) &&
                  (!Caps_.ScrollReverse.empty() || ScrollReverseN_.Has());
  bool byLines = InsertLines_.Has() && DeleteLines_.Has();
  if (!byRegion && !byLines) return false;
  // The first and the last column are left out: a window's frame and its
  // scroll bar sit there, and a thumb that moved must not hide that the
  // text between them scrolled. What differs there is written afterwards.
  int from = W_ > 2 ? 1 : 0, width = W_ > 2 ? W_ - 2 : W_;
  size_t bytes = static_cast<size_t>(width) * sizeof(TScreenCell);
  // Of a scrolled stretch, one of its first changed rows is some row of
  // the terminal's: where none is, nothing scrolled (typing, a dialog)
  // and the hashes of every row are spared.
  // A row of one character (a blank one) is found anywhere and proves nothing.
  bool moved = false;
  for (int y = 0, tried = 0; y < H_ && tried < kScrollProbes && !moved; ++y) {
    const TScreenCell* probe = screen.Row(y) + from;
    if (Changed_[static_cast<size_t>(y)].Empty() || std::memcmp(probe, probe + 1, bytes - sizeof(TScreenCell)) == 0)
      continue;
    ++tried;
    // The first eight cells settle most comparisons without a call.
    auto head = [&](const TScreenCell* r) { return width < 8 || (CellWord(r) == CellWord(probe) && CellWord(r + 4) == CellWord(probe + 4)); };
    for (int z = 0; z < H_ && !moved; ++z) {
      const TScreenCell* old = Shadow_.Row(z) + from;
      moved = z != y && !Stale_[z] && head(old) && std::memcmp(probe, old, bytes) == 0;
    }
  }
  if (!moved) return false;
  NewHash_.resize(static_cast<size_t>(H_));
  OldHash_.resize(static_cast<size_t>(H_));
  for (int y = 0; y < H_; ++y) {
    NewHash_[y] = RowHash(screen.Row(y) + from, width);
    OldHash_[y] = RowHash(Shadow_.Row(y) + from, width);
  }
  auto right = [&](int y) { return !Stale_[y] && NewHash_[y] == OldHash_[y]; };
  int bestGain = kScrollMinGain - 1, bestTop = 0, bestBottom = 0, bestK = 0;
  for (int k = -(H_ - 2); k <= H_ - 2; ++k) {
    if (k == 0) continue;
    int n = k > 0 ? k : -k;
    for (int y = std::max(0, -k); y < H_ && y + k < H_;) {
      if (Stale_[y + k] || NewHash_[y] != OldHash_[y + k]) {
        ++y;
        continue;
      }
      // Rows a..b would show the terminal's rows a+k..b+k.
      int a = y, gain = 0;
      for (; y < H_ && y + k < H_ && !Stale_[y + k] && NewHash_[y] == OldHash_[y + k]; ++y) gain += !right(y);
      int b = y - 1;
      int top = k > 0 ? a : a + k, bottom = k > 0 ? b + k : b;
      // The rows the scroll blanks have to be written again.
      for (int i = 0; i < n; ++i) gain -= right(k > 0 ? b + 1 + i : a + k + i);
      if (gain > bestGain) {
        bestGain = gain;
        bestTop = top;
        bestBottom = bottom;
        bestK = k;
      }
    }
  }
  if (bestK == 0) return false;
  // Rows saved against rows the scroll blanks, in estimated bytes: a blank
  // row is written whole, frame and scroll bar included, where without the
  // scroll only its text would go out (a page turned by more than half).
  int n = bestK > 0 ? bestK : -bestK, saved = 0, extra = kScrollCost;
  for (int y = bestTop; y <= bestBottom; ++y) {
    const TScreenCell* row = screen.Row(y);
    int plain = Stale_[y] ? WriteCost(row, row, 0, W_, 0, 0, W_, INT32_MAX)
                          : WriteCost(row, Shadow_.Row(y), 0, W_, 0, 0, 0, INT32_MAX);
    bool blanked = bestK > 0 ? y > bestBottom - n : y < bestTop + n;
    if (blanked) extra += WriteCost(row, row, 0, W_, 0, 0, W_, INT32_MAX) - plain;
    else saved += plain - WriteCost(row, Shadow_.Row(y + bestK), 0, W_, 0, 0, 0, INT32_MAX);
  }
  if (saved <= extra) return false;
  ApplyScroll(bestTop, bestBottom, bestK, out);
  for (int y = bestTop; y <= bestBottom; ++y) FindChanges(screen, y, 0, W_);
  return true;
}

// Moves rows top..bottom of the terminal up by k (down when k < 0); the
// rows that come free are blank in a colour that is not known.
void TFrameRenderer::ApplyScroll(int top, int bottom, int k, std::string& out) {
  int n = k > 0 ? k : -k;
  bool byRegion = !Caps_.ScrollRegion.empty() && (!Caps_.ScrollForward.empty() || ScrollForwardN_.Has()) &&
                  (!Caps_.ScrollReverse.empty() || ScrollReverseN_.Has());
  auto repeat = [&](const std::string& one, TParamCache& counted) {
    if (counted.Has() && (one.empty() || (n > 1 && counted(n).size() < one.size() * n))) {
      out += counted(n);
    } else {
      for (int i = 0; i < n; ++i) out += one;
    }
  };
  if (byRegion) {
    out += Caps_.Param(Caps_.ScrollRegion, top, bottom);
    CurX_ = CurY_ = -1;  // setting the region homes the cursor on most terminals
    if (ScrollsAnywhere_) {
      out += (k > 0 ? ScrollForwardN_ : ScrollReverseN_)(n);
    } else {
      MoveTo(0, k > 0 ? bottom : top, out);
      if (k > 0) repeat(Caps_.ScrollForward, ScrollForwardN_);
      else repeat(Caps_.ScrollReverse, ScrollReverseN_);
    }
    // The ANSI form without numbers is the whole screen, in three bytes.
    if (Caps_.ScrollRegion == "\x1b[%i%p1%d;%p2%dr") out += "\x1b[r";
    else out += Caps_.Param(Caps_.ScrollRegion, 0, TermH_ - 1);
  } else {
    // Deleting at one end of the stretch and inserting at the other leaves
    // the rows outside it where they were.
    int delAt = k > 0 ? top : bottom - n + 1, insAt = k > 0 ? bottom - n + 1 : top;
    bool toEnd = bottom >= TermH_ - 1;
    if (k > 0 || !toEnd) {
      MoveTo(0, delAt, out);
      out += DeleteLines_(n);
      CurX_ = -1;
    }
    if (k < 0 || !toEnd) {
      MoveTo(0, insAt, out);
      out += InsertLines_(n);
    }
  }
  CurX_ = CurY_ = -1;
  for (int i = 0; i <= bottom - top - n; ++i) {
    int to = k > 0 ? top + i : bottom - i;
    std::copy(Shadow_.Row(to + k), Shadow_.Row(to + k) + W_, Shadow_.Row(to));
    Stale_[to] = Stale_[to + k];
  }
  for (int i = 0; i < n; ++i) Stale_[k > 0 ? bottom - i : top + i] = 1;
}

// About how many bytes writing the cells of row [lo, hi) costs where the
// terminal does not show them already: the terminal shows shown[x - shift]
// at x, nothing known in [unknownLo, unknownHi) or past the edges. Counts
// the characters, colour changes and a move to each stretch after a gap.
int TFrameRenderer::WriteCost(const TScreenCell* row, const TScreenCell* shown, int lo, int hi, int shift,
                              int unknownLo, int unknownHi, int limit) const {
  auto recolour = [](int from, int to) {
    return ((from ^ to) & 0x0F ? kColourCost : 0) + ((from ^ to) & 0xF0 ? kColourCost : 0);
  };
  int cost = 0, gap = kMaxRewrite + 1, attr = Attr_, last = -1;
  for (int x = lo; x < hi && cost < limit; ++x) {
    int from = x - shift;
    bool known = from >= 0 && from < W_ && (x < unknownLo || x >= unknownHi);
    if (known && row[x] == shown[from]) {
      // The whole agreeing stretch is passed at once, up to where the
      // unknown cells or an edge begin.
      int end = std::min(hi, W_ + shift);
      if (x < unknownLo) end = std::min(end, unknownLo);
      int same = 1 + SamePrefix(row + x + 1, shown + from + 1, std::max(0, end - x - 1));
      gap += same;
      x += same - 1;
      continue;
    }
    cost += gap > kMaxRewrite ? kMoveCost : gap;
    gap = 0;
    if (row[x].Attr != attr) {
      cost += recolour(row[x].Attr, attr);
      attr = row[x].Attr;
    }
    cost += static_cast<int>(Cp437GlyphUtf8(row[x].Char).size());
    last = x;
  }
  // What the next row pays for how this one ends: the colour to go back
  // to, and an address from the margin.
  if (lo < hi) cost += recolour(attr, row[lo].Attr);
  if (last == W_ - 1) cost += 2;
  return cost;
}

void TFrameRenderer::DrawRow(const TScreenCell* row, int y, std::string& out) {
  TPending& pending = Pending_[static_cast<size_t>(y)];
  TScreenBuffer::TSpan blank = pending.Shifted ? pending.Unknown : ShiftCells(row, y, out);
  pending = {};
  TScreenBuffer::TSpan c = Changed_[static_cast<size_t>(y)];
  TScreenCell* shadow = Shadow_.Row(y);
  bool stale = Stale_[y];
  // The terminal's last cell is left alone where writing it would scroll.
  int end = Caps_.ScrollsAtLastCell && y == TermH_ - 1 && c.Hi >= TermW_ ? TermW_ - 1 : c.Hi;
  for (int x = c.Lo; x < end;) {
    bool unknown = stale || (x >= blank.Lo && x < blank.Hi);
    if (!unknown && row[x] == shadow[x]) {
      // The whole agreeing stretch at once, up to the unknown cells.
      int limit = x < blank.Lo ? std::min(end, blank.Lo) : end;
      x += 1 + SamePrefix(row + x + 1, shadow + x + 1, limit - x - 1);
      continue;
    }
    int run = 1;
    if (CanRepeat_ && (!Caps_.RepeatsOnlyAscii || Cp437ToUnicode(row[x].Char) < 0x80)) {
      while (x + run < end && row[x + run] == row[x]) ++run;
      // Some emulators (libvterm) take a repeat that leaves the cursor on
      // the last column as one that filled it: the next character wraps.
      if (x + run == TermW_ - 1) --run;
    }
    MoveTo(x, y, out);
    if (run < 3 || !PutRun(row[x], run, out)) {
      run = 1;
      PutCell(row[x], out);
    }
    std::fill(shadow + x, shadow + x + run, row[x]);
    x += run;
  }
  Stale_[y] = 0;
  Changed_[static_cast<size_t>(y)] = {};
}

// After the last column CurX_ is the width, which matches no cell: the
// terminal's cursor waits at the margin there, so the next cell is addressed.
void TFrameRenderer::MoveTo(int x, int y, std::string& out) {
  if (CurX_ == x && CurY_ == y) return;
  // A short stretch of unchanged cells in the current colour is cheaper
  // to write again than to skip.
  if (CurY_ == y && CurX_ >= 0 && x > CurX_ && x - CurX_ <= kMaxRewrite && !Stale_[y]) {
    const TScreenCell* shadow = Shadow_.Row(y);
    bool sameAttr = true;
    for (int i = CurX_; i < x; ++i) sameAttr = sameAttr && shadow[i].Attr == Attr_;
    if (sameAttr) {
      for (int i = CurX_; i < x;) PutCell(shadow[i++], out);
      return;
    }
  }
  Motion_.Move(CurX_, CurY_, x, y, TermW_, out);
  CurX_ = x;
  CurY_ = y;
}

void TFrameRenderer::PutCell(const TScreenCell& cell, std::string& out) {
  if (cell.Attr != Attr_) SetAttr(cell.Attr, out);
  // Most cells are plain ASCII: one byte, without a copy of a length.
  if (cell.Char >= 0x20 && cell.Char < 0x7F) out.push_back(static_cast<char>(cell.Char));
  else out += Cp437GlyphUtf8(cell.Char);
  ++CurX_;
}

bool TFrameRenderer::PutRun(const TScreenCell& cell, int n, std::string& out) {
  if (static_cast<size_t>(n) >= RepeatTail_.size()) RepeatTail_.resize(static_cast<size_t>(n) + 1);
  std::string& tail = RepeatTail_[static_cast<size_t>(n)];
  if (tail.empty()) tail = Caps_.Param(Caps_.Repeat, 'A', n).substr(1);
  if (tail.size() >= Cp437GlyphUtf8(cell.Char).size() * static_cast<size_t>(n - 1)) return false;
  PutCell(cell, out);
  out += tail;
  CurX_ += n - 1;
  return true;
}

void TFrameRenderer::SetAttr(uint8_t attr, std::string& out) {
  if (attr == Attr_) return;
  int fg = attr & 0x0F, bg = attr >> 4;
  int oldFg = Attr_ < 0 ? -1 : Attr_ & 0x0F, oldBg = Attr_ < 0 ? -1 : Attr_ >> 4;
  if (Caps_.Colors >= 16) {
    if (Attr_ < 0) out += Caps_.ExitAttributes;
    if (fg != oldFg) out += Fg_[fg];
    if (bg != oldBg) out += Bg_[bg];
  } else if (Caps_.Colors >= 8) {
    // Bright foregrounds through bold; bright backgrounds do not exist here.
    bool bold = fg & 8, oldBold = oldFg >= 0 && (oldFg & 8);
    if (Attr_ < 0 || (oldBold && !bold)) {
      out += Caps_.ExitAttributes;
      oldFg = oldBg = -1;
      oldBold = false;
    }
    if (bold && !oldBold) out += Caps_.Bold;
    if (oldFg < 0 || (fg & 7) != (oldFg & 7)) out += Fg_[fg];
    if (oldBg < 0 || (bg & 7) != (oldBg & 7)) out += Bg_[bg];
  } else {
    // Monochrome: a background lighter than the text is shown reversed.
    out += Caps_.ExitAttributes;
    if ((bg & 7) > (fg & 7)) out += Caps_.Reverse;
    if (fg & 8) out += Caps_.Bold;
  }
  Attr_ = attr;
}

void TFrameRenderer::ShowCursor(const TScreenBuffer& screen, std::string& out) {
  TCursorShape shape = screen.Cursor;
  if (screen.CursorX < 0 || screen.CursorX >= W_ || screen.CursorY < 0 || screen.CursorY >= H_)
    shape = TCursorShape::Hidden;
  if (shape != TCursorShape::Hidden) MoveTo(screen.CursorX, screen.CursorY, out);
  if (static_cast<int>(shape) == ShapeShown_) return;
  if (shape == TCursorShape::Hidden) {
    out += Caps_.HideCursor;
  } else {
    if (ShapeShown_ < 0 || ShapeShown_ == static_cast<int>(TCursorShape::Hidden)) out += Caps_.ShowCursor;
    out += Caps_.CursorStyle(shape == TCursorShape::Block ? kBlockStyle : kUnderlineStyle);
  }
  ShapeShown_ = static_cast<int>(shape);
}
