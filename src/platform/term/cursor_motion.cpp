#include "platform/term/cursor_motion.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Repeated single steps are used up to this many; a counted move is
// shorter beyond.
constexpr int kMaxSteps = 4;
constexpr size_t kNone = static_cast<size_t>(-1);

// Length of n copies of step, or kNone when it is absent or too many.
size_t Steps(const std::string& step, int n) {
  if (step.empty() || n > kMaxSteps) return kNone;
  return step.size() * static_cast<size_t>(n);
}

void AppendSteps(const std::string& step, int n, std::string& out) {
  for (int i = 0; i < n; ++i) out += step;
}

}  // namespace

const std::string& TParamCache::operator()(int n) {
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= Done_.size()) Done_.resize(std::max<size_t>(n + 1, 2 * Done_.size()));
  // A capability that is present never formats to nothing.
  std::string& done = Done_[static_cast<size_t>(n)];
  if (done.empty()) done = Caps_.Param(Cap_, n);
  return done;
}

size_t TParamCache::FindLength(int n) {
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= Lengths_.size()) Lengths_.resize(std::max<size_t>(n + 1, 2 * Lengths_.size()));
  uint8_t& length = Lengths_[static_cast<size_t>(n)];
  if (length == 0) length = static_cast<uint8_t>(std::min<size_t>(Caps_.ParamLength(Cap_, n), UINT8_MAX));
  return length;
}

TCursorMotion::TCursorMotion(const TTerminfoCaps& caps)
    : Caps_(caps),
      X_{caps.CursorRight1, caps.CursorLeft1, {caps, caps.CursorRight}, {caps, caps.CursorLeft}, {caps, caps.ColumnAddress}},
      Y_{caps.CursorDown1, caps.CursorUp1, {caps, caps.CursorDown}, {caps, caps.CursorUp}, {caps, caps.RowAddress}} {}

size_t TCursorMotion::CupIndex(int x, int y) {
  if (x >= CupWidth_) {
    // A wider terminal: start the tables again for the new width.
    CupWidth_ = x + 1 > 80 ? x + 1 : 80;
    Cup_.clear();
    CupLength_.clear();
  }
  return static_cast<size_t>(y) * static_cast<size_t>(CupWidth_) + static_cast<size_t>(x);
}

void TCursorMotion::PutAddress(int x, int y, std::string& out) {
  if (Caps_.AppendPlain(Caps_.CursorAddress, y, x, out)) return;
  size_t i = CupIndex(x, y);
  if (i >= Cup_.size()) Cup_.resize(std::max(i + 1, 2 * Cup_.size()));
  if (Cup_[i].empty()) Cup_[i] = Caps_.Goto(x, y);
  out += Cup_[i];
}

size_t TCursorMotion::FindAddressLength(int x, int y) {
  size_t i = CupIndex(x, y);
  if (i >= CupLength_.size()) CupLength_.resize(std::max(i + 1, 2 * CupLength_.size()));
  if (CupLength_[i] == 0)
    CupLength_[i] = static_cast<uint8_t>(std::min<size_t>(Caps_.ParamLength(Caps_.CursorAddress, y, x), UINT8_MAX));
  return CupLength_[i];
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
    case TStep::kCounted: (forward ? axis.Forward : axis.Back).Append(n, out); break;
    case TStep::kAddress: axis.Address.Append(to, out); break;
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
  if (fromX == width && fromY >= 0 && !Caps_.ScrollsAtLastCell) {
    FromMargin(fromY, x, y, width, out);
    return;
  }
  if (fromX < 0 || fromX >= width || fromY < 0) {
    PutAddress(x, y, out);
    return;
  }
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
  size_t best = AddressLength(x, y);
  int choice = 0;
  if (x == width - 1 && y != fromY) {
    TParamCache& counted = y > fromY ? Y_.Forward : Y_.Back;
    if (counted.Has() && counted.Length(std::abs(y - fromY)) < best) {
      best = counted.Length(std::abs(y - fromY));
      choice = 1;
    }
  }
  TStep v, h;
  if (!Caps_.CarriageReturn.empty()) {
    v = Along(Y_, fromY, y);
    h = Horizontal(0, x);
    if (v.Len != kNone && h.Len != kNone && Caps_.CarriageReturn.size() + v.Len + h.Len < best) choice = 2;
  }
  if (choice == 0) {
    PutAddress(x, y, out);
  } else if (choice == 1) {
    (y > fromY ? Y_.Forward : Y_.Back).Append(std::abs(y - fromY), out);
  } else {
    out += Caps_.CarriageReturn;
    PutAlong(Y_, v, fromY, y, out);
    PutHorizontal(h, 0, x, out);
  }
}
