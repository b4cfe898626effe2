#include "platform/term/cursor_motion.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Repeated single steps are used up to this many; a counted move is
// shorter beyond.
constexpr int kMaxSteps = 4;
constexpr size_t kNone = static_cast<size_t>(-1);
// The width of the PC's text screen, and of most terminals.
constexpr int kUsualWidth = 80;

// Length of n copies of step, or kNone when it is absent or too many.
size_t Steps(const std::string& step, int n) {
  if (step.empty() || n > kMaxSteps) return kNone;
  return step.size() * static_cast<size_t>(n);
}

void AppendSteps(const std::string& step, int n, std::string& out) {
  for (int i = 0; i < n; ++i) out += step;
}

}  // namespace

TCursorMotion::TCursorMotion(const TTerminfoCaps& caps)
    : Caps_(caps),
      X_{caps.CursorRight1, caps.CursorLeft1, {caps, caps.CursorRight}, {caps, caps.CursorLeft}, {caps, caps.ColumnAddress}},
      Y_{caps.CursorDown1, caps.CursorUp1, {caps, caps.CursorDown}, {caps, caps.CursorUp}, {caps, caps.RowAddress}} {}

// The tables are laid out for 80 columns, the usual width, from the start:
// an 80-column terminal never lays them out again, a narrower one leaves
// the ends of the rows unused. A wider terminal starts them again once.
void TCursorMotion::Widen(int x) {
  CupWidth_ = std::max(x + 1, kUsualWidth);
  Cup_.Clear();
  CupLength_.Clear();
}

void TCursorMotion::PutAddress(int x, int y, std::string& out) {
  out += Cup_.Get(CupIndex(x, y), [&] { return Caps_.Goto(x, y); });
}

// Candidates along one axis: single steps, a counted move, an address.
TCursorMotion::TStep TCursorMotion::Along(TAxis& axis, int from, int to) {
  if (from == to) return {0, TStep::kStay};
  int n = std::abs(to - from);
  bool forward = to > from;
  TStep best;
  auto consider = [&](size_t len, TStep::TKind kind) {
    if (len < best.Len) best = {len, kind};
  };
  consider(Steps(forward ? axis.Forward1 : axis.Back1, n), TStep::kSingle);
  TParamCache& counted = forward ? axis.Forward : axis.Back;
  if (counted.Has()) consider(counted.Length(n), TStep::kCounted);
  if (axis.Address.Has()) consider(axis.Address.Length(to), TStep::kAddress);
  return best;
}

void TCursorMotion::PutAlong(TAxis& axis, TStep step, int from, int to, std::string& out) {
  int n = std::abs(to - from);
  bool forward = to > from;
  switch (step.Kind) {
    case TStep::kStay:
    case TStep::kFromEdge: break;
    case TStep::kSingle: AppendSteps(forward ? axis.Forward1 : axis.Back1, n, out); break;
    case TStep::kCounted: out += (forward ? axis.Forward : axis.Back)(n); break;
    case TStep::kAddress: out += axis.Address(to); break;
  }
}

// Within a row also a carriage return and steps from the left edge.
TCursorMotion::TStep TCursorMotion::Horizontal(int fromX, int x) {
  TStep best = Along(X_, fromX, x);
  if (fromX != x && !Caps_.CarriageReturn.empty()) {
    size_t steps = x == 0 ? 0 : Steps(Caps_.CursorRight1, x);
    if (steps != kNone && Caps_.CarriageReturn.size() + steps < best.Len)
      best = {Caps_.CarriageReturn.size() + steps, TStep::kFromEdge};
  }
  return best;
}

void TCursorMotion::PutHorizontal(TStep step, int fromX, int x, std::string& out) {
  if (step.Kind != TStep::kFromEdge) return PutAlong(X_, step, fromX, x, out);
  out += Caps_.CarriageReturn;
  AppendSteps(Caps_.CursorRight1, x, out);
}

void TCursorMotion::Move(int fromX, int fromY, int x, int y, int width, std::string& out) {
  if (fromX == x && fromY == y) return;
  bool atMargin = fromX == width && fromY >= 0 && !Caps_.ScrollsAtLastCell;
  if (!atMargin && (fromX < 0 || fromX >= width || fromY < 0)) {
    PutAddress(x, y, out);
    return;
  }
  // A frame makes the same few moves again and again (to a status field
  // and back, from row to row of a dialog): each is planned once, and kept
  // while the width stays.
  if (width != PlannedWidth_) {
    PlannedWidth_ = width;
    std::fill(Planned_.begin(), Planned_.end(), TPlannedMove{});
  }
  TPlannedMove& kept = Planned_[static_cast<size_t>((fromX * 31 + fromY) * 131 + x * 7 + y) % Planned_.size()];
  if (kept.FromX == fromX && kept.FromY == fromY && kept.X == x && kept.Y == y) {
    out += kept.Text;
    return;
  }
  kept = {fromX, fromY, x, y, {}};
  if (atMargin) FromMargin(fromY, x, y, width, kept.Text);
  else Plan(fromX, fromY, x, y, kept.Text);
  out += kept.Text;
}

void TCursorMotion::Plan(int fromX, int fromY, int x, int y, std::string& out) {
  TStep v = Along(Y_, fromY, y), h = Horizontal(fromX, x);
  if (v.Len == kNone || h.Len == kNone || v.Len + h.Len >= AddressLength(x, y)) {
    PutAddress(x, y, out);
    return;
  }
  PutAlong(Y_, v, fromY, y, out);
  PutHorizontal(h, fromX, x, out);
}

// After the last column the cursor waits at the margin. Terminals agree on
// what a carriage return and a counted vertical move do from there (the
// column stays the last one); single steps and a row address they do not.
void TCursorMotion::FromMargin(int fromY, int x, int y, int width, std::string& out) {
  TStep best{AddressLength(x, y), TStep::kAddress};
  TParamCache& counted = y > fromY ? Y_.Forward : Y_.Back;
  int rows = std::abs(y - fromY);
  if (x == width - 1 && y != fromY && counted.Has() && counted.Length(rows) < best.Len)
    best = {counted.Length(rows), TStep::kCounted};
  TStep v, h;
  if (!Caps_.CarriageReturn.empty()) {
    v = Along(Y_, fromY, y);
    h = Horizontal(0, x);
    if (v.Len != kNone && h.Len != kNone && Caps_.CarriageReturn.size() + v.Len + h.Len < best.Len)
      best = {Caps_.CarriageReturn.size() + v.Len + h.Len, TStep::kFromEdge};
  }
  switch (best.Kind) {
    case TStep::kCounted: out += counted(rows); break;
    case TStep::kFromEdge:
      out += Caps_.CarriageReturn;
      PutAlong(Y_, v, fromY, y, out);
      PutHorizontal(h, 0, x, out);
      break;
    default: PutAddress(x, y, out); break;
  }
}
