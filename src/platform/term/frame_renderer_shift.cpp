// The frame renderer's shifts of cells within rows: insert and delete
// where the terminal can and that leaves less to write.
#include <algorithm>

#include "platform/term/cell_compare.h"
#include "platform/term/frame_renderer.h"

TScreenBuffer::TSpan TFrameRenderer::ShiftCells(const TScreenCell* row, int y, std::string& out) {
  TScreenBuffer::TSpan c = Changed_[static_cast<size_t>(y)];
  // A terminal wider than the frame would shift cells nobody redraws.
  if (c.Hi - c.Lo <= kMaxShift || Stale_[y] || W_ != TermW_ || (Caps_.ScrollsAtLastCell && y == TermH_ - 1))
    return {};
  bool canInsert = !InsertOps_[1].empty(), canDelete = !DeleteOps_[1].empty();
  if (!canInsert && !canDelete) return {};
  TScreenCell* shadow = Shadow_.Row(y);
  // A shift is worth weighing only where the first cells it moves land
  // right (a few of them: one blank lands right anywhere in a blank stretch).
  bool in[kMaxShift + 1] = {}, de[kMaxShift + 1] = {}, any = false;
  for (int n = 1; n <= kMaxShift && c.Lo + n < W_; ++n) {
    in[n] = canInsert && Lands(row, shadow, c.Lo, n);
    de[n] = canDelete && Lands(row, shadow, c.Lo, -n);
    any = any || in[n] || de[n];
  }
  if (!any) return {};
  // Each shift opens a gap at one end; the cells it pushes over the
  // row's edge are lost, and those it pulls in are unknown. Where the row
  // keeps its cells right of the change (a frame, a scroll bar) the
  // opposite operation at the end of the change closes the gap instead.
  enum TKind { kNone, kInsert, kDelete, kInsertClosed, kDeleteClosed };
  TKind bestKind = kNone;
  int best = WriteCost(row, shadow, c.Lo, c.Hi, 0, 0, 0, INT32_MAX), bestN = 0;
  auto weigh = [&](TKind kind, int n, int ops, int lo, int hi, int shift, int unknownLo, int unknownHi) {
    int after = ops + WriteCost(row, shadow, lo, hi, shift, unknownLo, unknownHi, best - ops);
    if (after < best) best = after, bestN = n, bestKind = kind;
  };
  for (int n = 1; n <= kMaxShift && c.Lo + n < W_; ++n) {
    if (!in[n] && !de[n]) continue;
    int ins = static_cast<int>(InsertOps_[n].size()), del = static_cast<int>(DeleteOps_[n].size());
    // Closing takes a second move, and opening from the far end a third.
    bool closes = canInsert && canDelete && c.Hi - n > c.Lo && c.Hi < W_;
    if (in[n]) {
      weigh(kInsert, n, ins, c.Lo, W_, n, c.Lo, c.Lo + n);
      if (closes) weigh(kInsertClosed, n, ins + del + 2 * kMoveCost, c.Lo, c.Hi, n, c.Lo, c.Lo + n);
    }
    if (de[n]) {
      weigh(kDelete, n, del, c.Lo, W_, -n, W_ - n, W_);
      if (closes) weigh(kDeleteClosed, n, ins + del + kMoveCost, c.Lo, c.Hi, -n, c.Hi - n, c.Hi);
    }
  }
  int n = bestN;
  const std::string& insert = InsertOps_[n];
  const std::string& del = DeleteOps_[n];
  switch (bestKind) {
    case kNone: return {};
    case kInsert:
      MoveTo(c.Lo, y, out);
      out += insert;
      std::copy_backward(shadow + c.Lo, shadow + W_ - n, shadow + W_);
      Changed_[static_cast<size_t>(y)].Hi = W_;
      return {c.Lo, c.Lo + n};
    case kDelete:
      MoveTo(c.Lo, y, out);
      out += del;
      std::copy(shadow + c.Lo + n, shadow + W_, shadow + c.Lo);
      Changed_[static_cast<size_t>(y)].Hi = W_;
      return {W_ - n, W_};
    case kInsertClosed:
      // The cells the shift would push onto the kept ones go first.
      MoveTo(c.Hi - n, y, out);
      out += del;
      MoveTo(c.Lo, y, out);
      out += insert;
      std::copy_backward(shadow + c.Lo, shadow + c.Hi - n, shadow + c.Hi);
      return {c.Lo, c.Lo + n};
    case kDeleteClosed:
      MoveTo(c.Lo, y, out);
      out += del;
      MoveTo(c.Hi - n, y, out);
      out += insert;
      std::copy(shadow + c.Lo + n, shadow + c.Hi, shadow + c.Lo);
      return {c.Hi - n, c.Hi};
  }
  return {};
}

// Whether row y shows its cells moved by k (see SidewaysShift), judged by
// the first cells of its change.
bool TFrameRenderer::Landed(const TScreenBuffer& screen, int y, int k) const {
  TScreenBuffer::TSpan c = Changed_[static_cast<size_t>(y)];
  int n = k < 0 ? -k : k;
  if (Stale_[y] || c.Hi - c.Lo <= kMaxShift || c.Lo + n + kLandingCells > W_) return false;
  return Lands(screen.Row(y), Shadow_.Row(y), c.Lo, k);
}

// Whether the cells from lo on show the terminal's cells moved by k (k < 0:
// left), judged by the first few of them.
bool TFrameRenderer::Lands(const TScreenCell* row, const TScreenCell* shadow, int lo, int k) const {
  static_assert(kLandingCells == 4, "four cells are one word");
  int n = k < 0 ? -k : k, room = W_ - lo - n;
  const TScreenCell* a = k < 0 ? row + lo : row + lo + n;
  const TScreenCell* b = k < 0 ? shadow + lo + n : shadow + lo;
  return room >= kLandingCells ? CellWord(a) == CellWord(b) : SamePrefix(a, b, room) == room;
}

// k < 0: the cells moved left by -k; k > 0: right by k; 0: no shift that
// the first few changed rows agree on.
int TFrameRenderer::SidewaysShift(const TScreenBuffer& screen) const {
  if (W_ != TermW_ || InsertOps_[1].empty() || DeleteOps_[1].empty()) return 0;
  int votes[2 * kMaxShift + 1] = {}, k = 0;
  for (int y = 0, voters = 0; y <= LastShiftRow() && voters < kShiftVoters; ++y) {
    if (Changed_[static_cast<size_t>(y)].Empty()) continue;
    ++voters;
    for (int i = -kMaxShift; i <= kMaxShift; ++i)
      if (i != 0 && Landed(screen, y, i) && ++votes[i + kMaxShift] > votes[k + kMaxShift]) k = i;
  }
  return votes[k + kMaxShift] >= 2 ? k : 0;
}

// A text scrolled sideways in a window: rows whose cells moved by the same
// count between the same columns, the cells right of them (the window's
// frame, its scroll bar) kept. Each row takes a delete at one end and an
// insert at the other; made as passes down the columns, the cursor goes
// from row to row by a line feed instead of across each row and back.
// The rows taken are marked in Pending_ with the cells the shift leaves
// unknown, so that DrawRow does not shift them again.
void TFrameRenderer::ShiftColumns(const TScreenBuffer& screen, int k, std::string& out) {
  int last = LastShiftRow();
  int n = k < 0 ? -k : k;
  // The columns: from the leftmost change to where the first row's cells
  // past the changes stop repeating (a blank stretch ends at the frame).
  int x0 = W_, x1 = 0, first = -1;
  for (int y = 0; y <= last; ++y) {
    if (Changed_[static_cast<size_t>(y)].Empty() || !Landed(screen, y, k)) continue;
    x0 = std::min(x0, Changed_[static_cast<size_t>(y)].Lo);
    x1 = std::max(x1, Changed_[static_cast<size_t>(y)].Hi);
    if (first < 0) first = y;
  }
  const TScreenCell* sample = Shadow_.Row(first);
  while (x1 < W_ && sample[x1] == sample[x1 - 1]) ++x1;
  if (x1 - x0 <= 2 * n) return;
  // Without cells kept on the right, one operation does: the delete
  // pulls in blanks at the edge, the insert pushes cells over it.
  bool closes = x1 < W_;
  int from = k < 0 ? x1 - n : x0;  // the cells the shift leaves unknown
  const std::string& del = DeleteOps_[n];
  const std::string& ins = InsertOps_[n];
  int ops = static_cast<int>((closes || k > 0 ? ins.size() : 0) + (closes || k < 0 ? del.size() : 0)) + 2;
  std::vector<int>& taken = ShiftRows_;
  taken.clear();
  int gain = -(2 * kMoveCost + kColourCost);
  for (int y = 0; y <= last; ++y) {
    if (Changed_[static_cast<size_t>(y)].Empty() || !Landed(screen, y, k)) continue;
    const TScreenCell* row = screen.Row(y);
    const TScreenCell* shadow = Shadow_.Row(y);
    TScreenBuffer::TSpan c = Changed_[static_cast<size_t>(y)];
    int plain = WriteCost(row, shadow, c.Lo, c.Hi, 0, 0, 0, INT32_MAX);
    int after = ops + WriteCost(row, shadow, x0, x1, k, from, from + n, plain);
    if (after >= plain) continue;
    taken.push_back(y);
    gain += plain - after;
  }
  if (static_cast<int>(taken.size()) < kMinShiftRows || gain <= 0) return;
  // Where the terminal erases in the current colour, the cells the shift
  // makes come right when every row wants them as the same blank.
  TScreenCell fill = screen.Row(taken.front())[from];
  bool filled = Caps_.BackColorErase && fill.Char == ' ';
  for (int y : taken) {
    const TScreenCell* row = screen.Row(y);
    for (int x = from; x < from + n && filled; ++x) filled = row[x] == fill;
  }
  if (filled) SetAttr(fill.Attr, out);
  // Deleting first: the cells a shift to the right would push onto the
  // kept ones go before the insert makes room.
  auto pass = [&](const std::string& op, int x) {
    for (int y : taken) {
      MoveTo(x, y, out);
      out += op;
    }
  };
  if (k < 0 || closes) pass(del, k < 0 ? x0 : x1 - n);
  if (k > 0 || closes) pass(ins, k < 0 ? x1 - n : x0);
  for (int y : taken) {
    TScreenCell* shadow = Shadow_.Row(y);
    if (k < 0) std::copy(shadow + x0 + n, shadow + x1, shadow + x0);
    else std::copy_backward(shadow + x0, shadow + x1 - n, shadow + x1);
    TScreenBuffer::TSpan unknown{from, from + n};
    if (filled) {
      std::fill(shadow + from, shadow + from + n, fill);
      unknown = {};
    }
    FindChanges(screen, y, x0, x1);
    TScreenBuffer::TSpan& c = Changed_[static_cast<size_t>(y)];
    if (!unknown.Empty()) c = c.Empty() ? unknown : TScreenBuffer::TSpan{std::min(c.Lo, from), std::max(c.Hi, from + n)};
    if (!c.Empty()) Pending_[static_cast<size_t>(y)] = {unknown, true};
  }
}
