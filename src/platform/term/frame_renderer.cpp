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

// Scrolling is looked for only when this many rows changed.
constexpr int kScrollMinRows = 3;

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
  // Colours set by ECMA-48 SGR sequences go out as one where both change.
  auto sgr = [](const std::string& c) {
    return c.size() > 3 && c.compare(0, 2, "\x1b[") == 0 && c.back() == 'm' &&
           c.find_first_not_of("0123456789;", 2) == c.size() - 1;
  };
  JoinsColours_ = std::all_of(Fg_.begin(), Fg_.end(), sgr) && std::all_of(Bg_.begin(), Bg_.end(), sgr);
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
  ScrollsByRegion_ = !caps.ScrollRegion.empty() && (!caps.ScrollForward.empty() || ScrollForwardN_.Has()) &&
                     (!caps.ScrollReverse.empty() || ScrollReverseN_.Has());
  ScrollsByLines_ = InsertLines_.Has() && DeleteLines_.Has();
  // The DEC forms save the colour with the place. A terminal whose own
  // screen is entered by saving the cursor keeps the place of the shell's
  // cursor there, which a save of ours would overwrite.
  CanSaveCursor_ = caps.SaveCursor == "\x1b" "7" && caps.RestoreCursor == "\x1b" "8" &&
                   caps.EnterCaMode.find(caps.SaveCursor) == std::string::npos;
  // The repeat capability is usable for any character only where it is the
  // character itself followed by a count that does not depend on it.
  if (!caps.Repeat.empty()) {
    std::string a = caps.Param(caps.Repeat, 'A', 5), b = caps.Param(caps.Repeat, 'B', 5);
    CanRepeat_ = a.size() > 1 && a[0] == 'A' && b[0] == 'B' && a.compare(1, std::string::npos, b, 1) == 0;
    if (CanRepeat_) FindRepeatForm(a.substr(1));
  }
}

// The count goes into the tail as a number less some constant (n - 1 in
// xterm's form): found from the tail for 5 and checked on two more counts,
// it lets the tails be made without terminfo's interpreter, which the
// character's %c would otherwise need for every new count.
void TFrameRenderer::FindRepeatForm(const std::string& tailOf5) {
  for (int less : {0, 1}) {
    std::string digits = std::to_string(5 - less);
    size_t at = tailOf5.find(digits);
    if (at == std::string::npos) continue;
    RepeatForm_ = {tailOf5.substr(0, at), tailOf5.substr(at + digits.size()), less};
    if (RepeatTail(11) == Caps_.Param(Caps_.Repeat, 'A', 11).substr(1) &&
        RepeatTail(37) == Caps_.Param(Caps_.Repeat, 'A', 37).substr(1))
      return;
  }
  RepeatForm_.reset();
}

std::string TFrameRenderer::RepeatTail(int n) const {
  if (!RepeatForm_) return Caps_.Param(Caps_.Repeat, 'A', n).substr(1);
  return RepeatForm_->Before + std::to_string(n - RepeatForm_->Less) + RepeatForm_->After;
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
    Rows_.assign(static_cast<size_t>(H_), {});
    Repaint_ = true;
  }
  // A cursor outside the cells drawn is hidden.
  bool cursorShown = screen.Cursor != TCursorShape::Hidden && screen.CursorX >= 0 && screen.CursorX < W_ &&
                     screen.CursorY >= 0 && screen.CursorY < H_;
  GoalX_ = cursorShown ? screen.CursorX : -1;
  GoalY_ = cursorShown ? screen.CursorY : -1;
  SaveAt_ = kNoSave;
  if (Repaint_) {
    out += Caps_.ExitAttributes;
    out += Caps_.ClearScreen;
    Attr_ = -1;
    CurX_ = CurY_ = 0;
    for (TRowState& row : Rows_) row.Stale = true;
    screen.MarkAll();
  }
  if (screen.AnyMarked()) {
    int changedRows = FindMarkedChanges(screen);
    // Rows shifted sideways in place have not moved up or down: a frame
    // whose window was shifted is not searched for a scroll.
    int k = !Repaint_ && changedRows >= kWindowMinRows ? WindowShiftVote(screen) : 0;
    bool shifted = k != 0 && ShiftWindow(screen, k, out);
    if (!Repaint_ && !shifted && changedRows >= kScrollMinRows) ScrollRows(screen, out);
    if (changedRows > 0) StepToGoal(out);
    // A stripe takes two rows.
    if (changedRows >= 2) FindStripes(screen);
    for (int y = 0; y < H_; ++y)
      if (!State(y).Changed.Empty()) DrawRow(screen.Row(y), y, out);
    if (!StripeRows_.empty()) DrawStripes(screen, out);
    screen.TakeMarks();
  }
  Repaint_ = false;
  ShowCursor(screen, out);
}

int TFrameRenderer::FindMarkedChanges(const TScreenBuffer& screen) {
  int changedRows = 0;
  for (int y = 0; y < H_; ++y) {
    TSpan m = screen.Marked(y);
    if (m.Empty() && !State(y).Stale) continue;  // nothing written: nothing changed
    FindChanges(screen, y, std::max(m.Lo, 0), std::min(m.Hi, W_));
    changedRows += !State(y).Changed.Empty();
  }
  return changedRows;
}

void TFrameRenderer::FindChanges(const TScreenBuffer& screen, int y, int lo, int hi) {
  TRowState& state = State(y);
  if (state.Stale) {
    state.Changed = {0, W_};
    return;
  }
  const TScreenCell* row = screen.Row(y);
  const TScreenCell* shadow = Shadow_.Row(y);
  if (lo < hi) lo += SamePrefix(row + lo, shadow + lo, hi - lo);
  if (lo < hi) hi -= SameSuffix(row + lo, shadow + lo, hi - lo);
  state.Changed = {lo, hi};
}

// About how many bytes writing the cells of q.Cells costs where the
// terminal does not show them already, nothing known past its edges.
// Counts the characters, colour changes and a move to each stretch after
// a gap.
int TFrameRenderer::WriteCost(const TCostQuery& q) const {
  auto recolour = [](int from, int to) {
    return ((from ^ to) & 0x0F ? kColourCost : 0) + ((from ^ to) & 0xF0 ? kColourCost : 0);
  };
  const TScreenCell *row = q.Row, *shown = q.Shown;
  const int lo = q.Cells.Lo, hi = q.Cells.Hi, shift = q.Shift, limit = q.Limit;
  const int unknownLo = q.Unknown.Lo, unknownHi = q.Unknown.Hi;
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
  TRowState& state = State(y);
  TSpan blank = state.WindowShifted ? state.Unknown : ShiftOneRow(row, y, out);
  state.WindowShifted = false;
  state.Unknown = {};
  int end = DrawEnd(y, state.Changed);
  // A shift moved the row's end: its cells are drawn with the rest.
  state.Deferred = state.Deferred && blank.Empty() && end == state.Tail.Hi;
  if (state.Deferred) {
    state.TailStale = state.Stale;
    end = state.Tail.Lo;
  }
  DrawCells(row, y, {state.Changed.Lo, end}, blank, state.Stale, out);
  state.Stale = false;
  state.Changed = {};
}

// The terminal's last cell is left alone where writing it would scroll.
int TFrameRenderer::DrawEnd(int y, TSpan c) const {
  return Caps_.ScrollsAtLastCell && y == TermH_ - 1 && c.Hi >= TermW_ ? TermW_ - 1 : c.Hi;
}

// Writes the cells of row y in cells that differ from the terminal's (all
// of them where stale, and those in blank, which the terminal holds as
// blanks of unknown colour).
void TFrameRenderer::DrawCells(const TScreenCell* row, int y, TSpan cells, TSpan blank, bool stale,
                               std::string& out) {
  TScreenCell* shadow = Shadow_.Row(y);
  // Taken once: writing to out might change them as far as the compiler
  // knows.
  const int end = cells.Hi, lastColumn = TermW_ - 1;
  const bool repeats = CanRepeat_, asciiOnly = Caps_.RepeatsOnlyAscii, goalRow = y == GoalY_;
  for (int x = cells.Lo; x < end;) {
    bool unknown = stale || (x >= blank.Lo && x < blank.Hi);
    if (!unknown && row[x] == shadow[x]) {
      // The whole agreeing stretch at once, up to the unknown cells.
      int limit = x < blank.Lo ? std::min(end, blank.Lo) : end;
      x += 1 + SamePrefix(row + x + 1, shadow + x + 1, limit - x - 1);
      continue;
    }
    const TScreenCell cell = row[x];
    int run = 1;
    if (repeats && (!asciiOnly || Cp437ToUnicode(cell.Char) < 0x80)) {
      while (x + run < end && row[x + run] == cell) ++run;
      // Some emulators (libvterm) take a repeat that leaves the cursor on
      // the last column as one that filled it: the next character wraps.
      if (x + run == lastColumn) --run;
    }
    if (CurX_ != x || CurY_ != y) MoveTo(x, y, out);
    if (goalRow) NoteGoal(out);
    if (run < 3 || !PutRun(cell, run, out)) {
      PutCell(cell, out);
      shadow[x++] = cell;
    } else {
      std::fill(shadow + x, shadow + x + run, cell);
      x += run;
    }
  }
}

// A row's change that ends in a few cells of another colour, as rows above
// or below it end in the same columns and colour (a shadow, a scroll bar),
// leaves them for a pass down those columns after all rows: the colour is
// set once for the pass instead of twice on every row.
void TFrameRenderer::FindStripes(const TScreenBuffer& screen) {
  for (int y = 0; y < H_; ++y) {
    TRowState& state = State(y);
    TSpan c = state.Changed;
    if (c.Empty()) continue;
    state.Tail = {};
    int end = DrawEnd(y, c), t = end - 1;
    if (end - c.Lo < 2) continue;
    const TScreenCell* row = screen.Row(y);
    uint8_t attr = row[t].Attr;
    while (t > c.Lo && row[t - 1].Attr == attr && end - t < kMaxTail) --t;
    if (t == c.Lo || row[t - 1].Attr == attr) continue;
    state.Tail = {t, end};
    state.TailAttr = attr;
  }
  // Rows without a change this frame hold a tail of an earlier one.
  auto same = [&](int y, int z) {
    const TRowState &a = State(y), &b = State(z);
    return !b.Changed.Empty() && a.Tail.Lo == b.Tail.Lo && a.Tail.Hi == b.Tail.Hi && a.TailAttr == b.TailAttr;
  };
  for (int y = 0; y < H_; ++y) {
    TRowState& state = State(y);
    state.Deferred = !state.Changed.Empty() && !state.Tail.Empty() &&
                     ((y > 0 && same(y, y - 1)) || (y + 1 < H_ && same(y, y + 1)));
    if (state.Deferred) StripeRows_.push_back(y);
  }
}

// The stripes left by DrawRow, one colour after the other, each down its rows.
void TFrameRenderer::DrawStripes(const TScreenBuffer& screen, std::string& out) {
  // DrawRow gave up the tails a shift moved.
  std::erase_if(StripeRows_, [&](int y) { return !State(y).Deferred; });
  std::stable_sort(StripeRows_.begin(), StripeRows_.end(),
                   [&](int a, int b) { return State(a).TailAttr < State(b).TailAttr; });
  for (int y : StripeRows_) {
    TRowState& state = State(y);
    DrawCells(screen.Row(y), y, state.Tail, {}, state.TailStale, out);
    state.Deferred = false;
  }
  StripeRows_.clear();
}

// After the last column CurX_ is the width, which matches no cell: the
// terminal's cursor waits at the margin there, so the next cell is addressed.
void TFrameRenderer::MoveTo(int x, int y, std::string& out) {
  if (CurX_ == x && CurY_ == y) return;
  NoteGoal(out);
  // A short stretch of unchanged cells in the current colour is cheaper
  // to write again than to skip.
  if (CurY_ == y && CurX_ >= 0 && x > CurX_ && x - CurX_ <= kMaxRewrite && !State(y).Stale) {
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

bool TFrameRenderer::PutRun(const TScreenCell& cell, int n, std::string& out) {
  const std::string& tail =
      RepeatTail_.Get(static_cast<size_t>(n), [&] { return RepeatTail(n); });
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
    if (fg != oldFg && bg != oldBg && JoinsColours_) {
      out += BothColours_.Get(attr, [&] { return Fg_[fg].substr(0, Fg_[fg].size() - 1) + ";" + Bg_[bg].substr(2); });
    } else {
      if (fg != oldFg) out += Fg_[fg];
      if (bg != oldBg) out += Bg_[bg];
    }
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
    // Monochrome: a background lighter than the text is shown reversed,
    // bright text bold and dark grey text on black dim.
    out += Caps_.ExitAttributes;
    if ((bg & 7) > (fg & 7)) out += Caps_.Reverse;
    if (fg == 8 && bg == 0) out += Caps_.Dim;
    else if (fg & 8) out += Caps_.Bold;
  }
  Attr_ = attr;
}

// Where the goal lies a cell or two right of the cursor over cells that
// stay as they are, in the colour set, the cursor writes them again first
// (a blank typed at a line's end): the save there brings it back after the
// rest of the frame, in the colour of the text.
void TFrameRenderer::StepToGoal(std::string& out) {
  if (!CanSaveCursor_ || CurY_ != GoalY_ || CurX_ < 0 || GoalX_ <= CurX_ || GoalX_ - CurX_ > kMaxStepToGoal) return;
  const TRowState& state = State(GoalY_);
  if (state.Stale || (state.Changed.Lo < GoalX_ && state.Changed.Hi > CurX_)) return;
  const TScreenCell* shadow = Shadow_.Row(GoalY_);
  for (int x = CurX_; x < GoalX_; ++x)
    if (shadow[x].Attr != Attr_) return;
  MoveTo(GoalX_, GoalY_, out);
}

// A cursor saved at the goal and restored costs four bytes; an address back
// costs six or more.
void TFrameRenderer::ReturnToGoal(std::string& out) {
  if (CurX_ == GoalX_ && CurY_ == GoalY_) return;
  if (!CanSaveCursor_ || SaveAt_ == kNoSave) return MoveTo(GoalX_, GoalY_, out);
  Back_.clear();
  MoveTo(GoalX_, GoalY_, Back_);
  if (Back_.size() <= Caps_.SaveCursor.size() + Caps_.RestoreCursor.size()) {
    out += Back_;
    return;
  }
  out.insert(SaveAt_, Caps_.SaveCursor);
  out += Caps_.RestoreCursor;
  Attr_ = SavedAttr_;
}

void TFrameRenderer::ShowCursor(const TScreenBuffer& screen, std::string& out) {
  TCursorShape shape = GoalX_ >= 0 ? screen.Cursor : TCursorShape::Hidden;
  if (shape != TCursorShape::Hidden) ReturnToGoal(out);
  if (static_cast<int>(shape) == ShapeShown_) return;
  if (shape == TCursorShape::Hidden) {
    out += Caps_.HideCursor;
  } else {
    if (ShapeShown_ < 0 || ShapeShown_ == static_cast<int>(TCursorShape::Hidden)) out += Caps_.ShowCursor;
    out += Caps_.CursorStyle(shape == TCursorShape::Block ? kBlockStyle : kUnderlineStyle);
  }
  ShapeShown_ = static_cast<int>(shape);
}
