// The frame renderer's shifts of cells within rows: insert and delete
// where the terminal can and that leaves less to write, in one row
// (typing, deleting) or in the rows of a window scrolled sideways.
#include <algorithm>

#include "platform/term/cell_compare.h"
#include "platform/term/frame_renderer.h"

int TFrameRenderer::OpsLength(TSideShift s) const {
  size_t n = static_cast<size_t>(s.N());
  return static_cast<int>((Inserts(s) ? InsertOps_[n].size() : 0) + (Deletes(s) ? DeleteOps_[n].size() : 0));
}

void TFrameRenderer::ShiftShadow(int y, TSideShift s) {
  TScreenCell* shadow = Shadow_.Row(y);
  int lo = s.Cells.Lo, hi = s.Cells.Hi, n = s.N();
  if (s.K < 0) std::copy(shadow + lo + n, shadow + hi, shadow + lo);
  else std::copy_backward(shadow + lo, shadow + hi - n, shadow + hi);
}

bool TFrameRenderer::ShowsShifted(const TScreenCell* row, const TScreenCell* shadow, int lo, int k) const {
  static_assert(kLandingCells == 4, "four cells are one word");
  int n = k < 0 ? -k : k, room = W_ - lo - n;
  const TScreenCell* a = k < 0 ? row + lo : row + lo + n;
  const TScreenCell* b = k < 0 ? shadow + lo + n : shadow + lo;
  return room >= kLandingCells ? CellWord(a) == CellWord(b) : SamePrefix(a, b, room) == room;
}

int TFrameRenderer::ShiftedCost(const TScreenCell* row, const TScreenCell* shadow, TSideShift s, int limit) const {
  return WriteCost({.Row = row, .Shown = shadow, .Cells = s.Cells, .Shift = s.K, .Unknown = s.Opened(), .Limit = limit});
}

// Deleting first: the cells a shift to the right would push onto the kept
// ones go before the insert makes room.
void TFrameRenderer::PutShift(TSideShift s, int y, std::string& out) {
  if (Deletes(s)) {
    MoveTo(s.DeleteAt(), y, out);
    out += DeleteOps_[static_cast<size_t>(s.N())];
  }
  if (Inserts(s)) {
    MoveTo(s.InsertAt(), y, out);
    out += InsertOps_[static_cast<size_t>(s.N())];
  }
}

TScreenBuffer::TSpan TFrameRenderer::ShiftOneRow(const TScreenCell* row, int y, std::string& out) {
  TSideShift s = WeighOneRowShift(row, y);
  if (s.K == 0) return {};
  PutShift(s, y, out);
  ShiftShadow(y, s);
  // Cells pushed to the row's edge: all of them changed up to there.
  if (!Closes(s)) State(y).Changed.Hi = W_;
  return s.Opened();
}

// A shift is worth weighing only where the first cells it moves land
// right (a few of them: one blank lands right anywhere in a blank
// stretch). Each shift opens a gap at one end; the cells it pushes over
// the row's edge are lost, and those it pulls in are unknown. Where the
// row keeps its cells right of the change (a frame, a scroll bar) the
// opposite operation at the end of the change closes the gap instead.
// K is 0 where no shift comes out shorter than writing the cells.
TFrameRenderer::TSideShift TFrameRenderer::WeighOneRowShift(const TScreenCell* row, int y) {
  TSpan c = State(y).Changed;
  // A terminal wider than the frame would shift cells nobody redraws.
  if (c.Hi - c.Lo <= kMaxShift || State(y).Stale || W_ != TermW_ || (Caps_.ScrollsAtLastCell && y == TermH_ - 1))
    return {};
  bool canInsert = !InsertOps_[1].empty(), canDelete = !DeleteOps_[1].empty();
  if (!canInsert && !canDelete) return {};
  const TScreenCell* shadow = Shadow_.Row(y);
  bool in[kMaxShift + 1] = {}, de[kMaxShift + 1] = {}, any = false;
  for (int n = 1; n <= kMaxShift && c.Lo + n < W_; ++n) {
    in[n] = canInsert && ShowsShifted(row, shadow, c.Lo, n);
    de[n] = canDelete && ShowsShifted(row, shadow, c.Lo, -n);
    any = any || in[n] || de[n];
  }
  if (!any) return {};
  TSideShift best;
  int bestCost = WriteCost({.Row = row, .Shown = shadow, .Cells = c});
  auto weigh = [&](TSideShift s, int moves) {
    int ops = OpsLength(s) + moves * kMoveCost;
    int after = ops + ShiftedCost(row, shadow, s, bestCost - ops);
    if (after < bestCost) bestCost = after, best = s;
  };
  for (int n = 1; n <= kMaxShift && c.Lo + n < W_; ++n) {
    // Closing takes a second move, and opening from the far end a third.
    bool closes = canInsert && canDelete && c.Hi - n > c.Lo && c.Hi < W_;
    if (in[n]) {
      weigh({{c.Lo, W_}, n}, 0);
      if (closes) weigh({{c.Lo, c.Hi}, n}, 2);
    }
    if (de[n]) {
      weigh({{c.Lo, W_}, -n}, 0);
      if (closes) weigh({{c.Lo, c.Hi}, -n}, 1);
    }
  }
  return best;
}

// Whether row y shows its cells moved by k (k < 0: left), judged by the
// first cells of its change.
bool TFrameRenderer::ShowsWindowShift(const TScreenBuffer& screen, int y, int k) const {
  TSpan c = State(y).Changed;
  int n = k < 0 ? -k : k;
  if (State(y).Stale || c.Hi - c.Lo <= kMaxShift || c.Lo + n + kLandingCells > W_) return false;
  return ShowsShifted(screen.Row(y), Shadow_.Row(y), c.Lo, k);
}

int TFrameRenderer::WindowShiftVote(const TScreenBuffer& screen) const {
  if (W_ != TermW_ || InsertOps_[1].empty() || DeleteOps_[1].empty()) return 0;
  int votes[2 * kMaxShift + 1] = {}, k = 0;
  for (int y = 0, voters = 0; y <= LastShiftRow() && voters < kWindowVoters; ++y) {
    if (State(y).Changed.Empty()) continue;
    ++voters;
    for (int i = -kMaxShift; i <= kMaxShift; ++i)
      if (i != 0 && ShowsWindowShift(screen, y, i) && ++votes[i + kMaxShift] > votes[k + kMaxShift]) k = i;
  }
  return votes[k + kMaxShift] >= kWindowMinVotes ? k : 0;
}

// A text scrolled sideways in a window: rows whose cells moved by the same
// count between the same columns, the cells right of them (the window's
// frame, its scroll bar) kept. Each row takes a delete at one end and an
// insert at the other; made as passes down the columns, the cursor goes
// from row to row by a line feed instead of across each row and back.
// The rows taken are marked WindowShifted with the cells the shift leaves
// unknown, so that DrawRow does not shift them again.
bool TFrameRenderer::ShiftWindow(const TScreenBuffer& screen, int k, std::string& out) {
  TSideShift s = WindowColumns(screen, k);
  if (s.Cells.Hi - s.Cells.Lo <= 2 * s.N()) return false;
  int gain = TakeWindowRows(screen, s);
  if (static_cast<int>(WindowRows_.size()) < kWindowMinRows || gain <= 0) return false;
  std::optional<TScreenCell> fill = OpenedFill(screen, s);
  if (fill) SetAttr(fill->Attr, out);
  auto pass = [&](const std::string& op, int x) {
    for (int y : WindowRows_) {
      MoveTo(x, y, out);
      out += op;
    }
  };
  if (Deletes(s)) pass(DeleteOps_[static_cast<size_t>(s.N())], s.DeleteAt());
  if (Inserts(s)) pass(InsertOps_[static_cast<size_t>(s.N())], s.InsertAt());
  TSpan opened = s.Opened();
  for (int y : WindowRows_) {
    ShiftShadow(y, s);
    TSpan unknown = opened;
    if (fill) {
      std::fill(Shadow_.Row(y) + opened.Lo, Shadow_.Row(y) + opened.Hi, *fill);
      unknown = {};
    }
    FindChanges(screen, y, s.Cells.Lo, s.Cells.Hi);
    TRowState& state = State(y);
    if (!unknown.Empty())
      state.Changed = state.Changed.Empty()
                          ? unknown
                          : TSpan{std::min(state.Changed.Lo, unknown.Lo), std::max(state.Changed.Hi, unknown.Hi)};
    if (!state.Changed.Empty()) {
      state.WindowShifted = true;
      state.Unknown = unknown;
    }
  }
  return true;
}

// The columns: from the leftmost change to where the first row's cells
// past the changes stop repeating (a blank stretch ends at the frame).
TFrameRenderer::TSideShift TFrameRenderer::WindowColumns(const TScreenBuffer& screen, int k) const {
  int x0 = W_, x1 = 0, first = -1;
  for (int y = 0; y <= LastShiftRow(); ++y) {
    if (!ShowsWindowShift(screen, y, k)) continue;
    x0 = std::min(x0, State(y).Changed.Lo);
    x1 = std::max(x1, State(y).Changed.Hi);
    if (first < 0) first = y;
  }
  const TScreenCell* sample = Shadow_.Row(first);
  while (x1 < W_ && sample[x1] == sample[x1 - 1]) ++x1;
  return {{x0, x1}, k};
}

// The rows that write less after the shift, into WindowRows_; returns the
// bytes they save, less the moves to the first row of each pass and a
// colour change.
int TFrameRenderer::TakeWindowRows(const TScreenBuffer& screen, TSideShift s) {
  int ops = OpsLength(s) + 2;  // and a step down to the row in each pass
  int gain = -(2 * kMoveCost + kColourCost);
  WindowRows_.clear();
  for (int y = 0; y <= LastShiftRow(); ++y) {
    if (!ShowsWindowShift(screen, y, s.K)) continue;
    const TScreenCell* row = screen.Row(y);
    const TScreenCell* shadow = Shadow_.Row(y);
    int plain = WriteCost({.Row = row, .Shown = shadow, .Cells = State(y).Changed});
    int after = ops + ShiftedCost(row, shadow, s, plain);
    if (after >= plain) continue;
    WindowRows_.push_back(y);
    gain += plain - after;
  }
  return gain;
}

// Where the terminal erases in the current colour, the cells the shift
// opens come right when every row wants them as the same blank.
std::optional<TScreenCell> TFrameRenderer::OpenedFill(const TScreenBuffer& screen, TSideShift s) const {
  TSpan opened = s.Opened();
  TScreenCell fill = screen.Row(WindowRows_.front())[opened.Lo];
  if (!Caps_.BackColorErase || fill.Char != ' ') return std::nullopt;
  for (int y : WindowRows_)
    for (int x = opened.Lo; x < opened.Hi; ++x)
      if (screen.Row(y)[x] != fill) return std::nullopt;
  return fill;
}
