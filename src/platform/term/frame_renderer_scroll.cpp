// The frame renderer's scrolls: whole rows moved up or down (a scrolled
// text, a list moved by a line) where the terminal can and that leaves
// less to write.
#include <algorithm>
#include <cstring>

#include "platform/term/cell_compare.h"
#include "platform/term/frame_renderer.h"

namespace {

// A scroll is used only when it saves this many rows of writing.
constexpr int kScrollMinGain = 3;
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

// The scroll is found by comparing row hashes of the new frame with those
// of the terminal's rows at every distance; the stretch that saves the
// most rows wins.
void TFrameRenderer::ScrollRows(const TScreenBuffer& screen, std::string& out) {
  if (!ScrollsByRegion_ && !ScrollsByLines_) return;
  if (!SomeRowMoved(screen)) return;
  HashRows(screen);
  TScroll scroll = BestScroll();
  if (scroll.K == 0 || !ScrollSaves(screen, scroll)) return;
  ApplyScroll(scroll, out);
  for (int y = scroll.Top; y <= scroll.Bottom; ++y) FindChanges(screen, y, 0, W_);
}

// Of a scrolled stretch, one of its first changed rows is some row of the
// terminal's: where none is, nothing scrolled (typing, a dialog) and the
// hashes of every row are spared. The first and the last column are left
// out (ScrolledColumns): a window's frame and its scroll bar sit there,
// and a thumb that moved must not hide that the text between them
// scrolled. What differs there is written afterwards.
bool TFrameRenderer::SomeRowMoved(const TScreenBuffer& screen) const {
  TSpan columns = ScrolledColumns();
  int width = columns.Hi - columns.Lo;
  size_t bytes = static_cast<size_t>(width) * sizeof(TScreenCell);
  for (int y = 0, tried = 0; y < H_ && tried < kScrollProbes; ++y) {
    const TScreenCell* probe = screen.Row(y) + columns.Lo;
    // A row of one character (a blank one) is found anywhere and proves nothing.
    if (State(y).Changed.Empty() || std::memcmp(probe, probe + 1, bytes - sizeof(TScreenCell)) == 0) continue;
    ++tried;
    // The first eight cells settle most comparisons without a call.
    auto head = [&](const TScreenCell* r) {
      return width < 8 || (CellWord(r) == CellWord(probe) && CellWord(r + 4) == CellWord(probe + 4));
    };
    for (int z = 0; z < H_; ++z) {
      const TScreenCell* old = Shadow_.Row(z) + columns.Lo;
      if (z != y && !State(z).Stale && head(old) && std::memcmp(probe, old, bytes) == 0) return true;
    }
  }
  return false;
}

void TFrameRenderer::HashRows(const TScreenBuffer& screen) {
  TSpan columns = ScrolledColumns();
  int width = columns.Hi - columns.Lo;
  for (int y = 0; y < H_; ++y) {
    State(y).Hash = RowHash(screen.Row(y) + columns.Lo, width);
    State(y).ShownHash = RowHash(Shadow_.Row(y) + columns.Lo, width);
  }
}

// The stretch of rows that shows the terminal's rows at one distance and
// saves the most rows that are not right already, less the rows the
// scroll blanks; K is 0 where none saves kScrollMinGain.
TFrameRenderer::TScroll TFrameRenderer::BestScroll() const {
  // Row y of the frame is row z of the terminal's.
  auto shows = [&](int y, int z) { return !State(z).Stale && State(y).Hash == State(z).ShownHash; };
  auto right = [&](int y) { return shows(y, y); };
  TScroll best;
  int bestGain = kScrollMinGain - 1;
  for (int k = -(H_ - 2); k <= H_ - 2; ++k) {
    if (k == 0) continue;
    int n = k > 0 ? k : -k;
    for (int y = std::max(0, -k); y < H_ && y + k < H_;) {
      if (!shows(y, y + k)) {
        ++y;
        continue;
      }
      // Rows a..b would show the terminal's rows a+k..b+k.
      int a = y, gain = 0;
      for (; y < H_ && y + k < H_ && shows(y, y + k); ++y) gain += !right(y);
      int b = y - 1;
      // The rows the scroll blanks have to be written again.
      for (int i = 0; i < n; ++i) gain -= right(k > 0 ? b + 1 + i : a + k + i);
      if (gain > bestGain) {
        bestGain = gain;
        best = k > 0 ? TScroll{a, b + k, k} : TScroll{a + k, b, k};
      }
    }
  }
  return best;
}

// Rows saved against rows the scroll blanks, in estimated bytes: a blank
// row is written whole, frame and scroll bar included, where without the
// scroll only its text would go out (a page turned by more than half).
bool TFrameRenderer::ScrollSaves(const TScreenBuffer& screen, TScroll scroll) const {
  int n = scroll.K > 0 ? scroll.K : -scroll.K, saved = 0, extra = kScrollCost;
  for (int y = scroll.Top; y <= scroll.Bottom; ++y) {
    const TScreenCell* row = screen.Row(y);
    int plain = State(y).Stale ? WholeRowCost(row) : WriteCost({.Row = row, .Shown = Shadow_.Row(y), .Cells = {0, W_}});
    bool blanked = scroll.K > 0 ? y > scroll.Bottom - n : y < scroll.Top + n;
    if (blanked) extra += WholeRowCost(row) - plain;
    else saved += plain - WriteCost({.Row = row, .Shown = Shadow_.Row(y + scroll.K), .Cells = {0, W_}});
  }
  return saved > extra;
}

// Moves the rows on the terminal and in the shadow; the rows that come
// free are blank in a colour that is not known.
void TFrameRenderer::ApplyScroll(TScroll scroll, std::string& out) {
  if (ScrollsByRegion_) ScrollRegion(scroll, out);
  else ScrollLines(scroll, out);
  CurX_ = CurY_ = -1;
  int k = scroll.K, n = k > 0 ? k : -k;
  for (int i = 0; i <= scroll.Bottom - scroll.Top - n; ++i) {
    int to = k > 0 ? scroll.Top + i : scroll.Bottom - i;
    std::copy(Shadow_.Row(to + k), Shadow_.Row(to + k) + W_, Shadow_.Row(to));
    State(to).Stale = State(to + k).Stale;
  }
  for (int i = 0; i < n; ++i) State(k > 0 ? scroll.Bottom - i : scroll.Top + i).Stale = true;
}

void TFrameRenderer::ScrollRegion(TScroll scroll, std::string& out) {
  int k = scroll.K, n = k > 0 ? k : -k;
  auto repeat = [&](const std::string& one, TParamCache& counted) {
    if (counted.Has() && (one.empty() || (n > 1 && counted(n).size() < one.size() * n))) {
      out += counted(n);
    } else {
      for (int i = 0; i < n; ++i) out += one;
    }
  };
  out += Caps_.Param(Caps_.ScrollRegion, scroll.Top, scroll.Bottom);
  CurX_ = CurY_ = -1;  // setting the region homes the cursor on most terminals
  if (ScrollsAnywhere_) {
    out += (k > 0 ? ScrollForwardN_ : ScrollReverseN_)(n);
  } else {
    MoveTo(0, k > 0 ? scroll.Bottom : scroll.Top, out);
    if (k > 0) repeat(Caps_.ScrollForward, ScrollForwardN_);
    else repeat(Caps_.ScrollReverse, ScrollReverseN_);
  }
  // The ANSI form without numbers is the whole screen, in three bytes.
  if (Caps_.ScrollRegion == "\x1b[%i%p1%d;%p2%dr") out += "\x1b[r";
  else out += Caps_.Param(Caps_.ScrollRegion, 0, TermH_ - 1);
}

// Deleting at one end of the stretch and inserting at the other leaves
// the rows outside it where they were.
void TFrameRenderer::ScrollLines(TScroll scroll, std::string& out) {
  int k = scroll.K, n = k > 0 ? k : -k;
  int delAt = k > 0 ? scroll.Top : scroll.Bottom - n + 1, insAt = k > 0 ? scroll.Bottom - n + 1 : scroll.Top;
  bool toEnd = scroll.Bottom >= TermH_ - 1;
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
