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
      Right_(caps, caps.CursorRight),
      Left_(caps, caps.CursorLeft),
      Down_(caps, caps.CursorDown),
      Up_(caps, caps.CursorUp),
      Column_(caps, caps.ColumnAddress),
      Row_(caps, caps.RowAddress) {}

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

TCursorMotion::TStep TCursorMotion::Horizontal(int fromX, int x) {
  TStep best;
  if (fromX == x) return {0, TStep::kStay};
  int n = std::abs(x - fromX);
  bool right = x > fromX;
  auto consider = [&](size_t len, TStep::TKind kind) {
    if (len < best.Len) best = {len, kind};
  };
  consider(Steps(right ? Caps_.CursorRight1 : Caps_.CursorLeft1, n), TStep::kSingle);
  TParamCache& counted = right ? Right_ : Left_;
  if (counted.Has()) consider(counted.Length(n), TStep::kCounted);
  if (Column_.Has()) consider(Column_.Length(x), TStep::kAddress);
  if (!Caps_.CarriageReturn.empty()) {
    if (x == 0) consider(Caps_.CarriageReturn.size(), TStep::kFromEdge);
    else if (size_t s = Steps(Caps_.CursorRight1, x); s != kNone) consider(Caps_.CarriageReturn.size() + s, TStep::kFromEdge);
  }
  return best;
}

void TCursorMotion::PutHorizontal(TStep step, int fromX, int x, std::string& out) {
  int n = std::abs(x - fromX);
  bool right = x > fromX;
  switch (step.Kind) {
    case TStep::kStay: break;
    case TStep::kSingle: AppendSteps(right ? Caps_.CursorRight1 : Caps_.CursorLeft1, n, out); break;
    case TStep::kCounted: (right ? Right_ : Left_).Append(n, out); break;
    case TStep::kAddress: Column_.Append(x, out); break;
    case TStep::kFromEdge:
      out += Caps_.CarriageReturn;
      AppendSteps(Caps_.CursorRight1, x, out);
      break;
  }
}

TCursorMotion::TStep TCursorMotion::Vertical(int fromY, int y) {
  TStep best;
  if (fromY == y) return {0, TStep::kStay};
  int n = std::abs(y - fromY);
  bool down = y > fromY;
  auto consider = [&](size_t len, TStep::TKind kind) {
    if (len < best.Len) best = {len, kind};
  };
  consider(Steps(down ? Caps_.CursorDown1 : Caps_.CursorUp1, n), TStep::kSingle);
  TParamCache& counted = down ? Down_ : Up_;
  if (counted.Has()) consider(counted.Length(n), TStep::kCounted);
  if (Row_.Has()) consider(Row_.Length(y), TStep::kAddress);
  return best;
}

void TCursorMotion::PutVertical(TStep step, int fromY, int y, std::string& out) {
  int n = std::abs(y - fromY);
  bool down = y > fromY;
  switch (step.Kind) {
    case TStep::kStay:
    case TStep::kFromEdge: break;
    case TStep::kSingle: AppendSteps(down ? Caps_.CursorDown1 : Caps_.CursorUp1, n, out); break;
    case TStep::kCounted: (down ? Down_ : Up_).Append(n, out); break;
    case TStep::kAddress: Row_.Append(y, out); break;
  }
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
  TStep v = Vertical(fromY, y), h = Horizontal(fromX, x);
  if (v.Len == kNone || h.Len == kNone || v.Len + h.Len >= AddressLength(x, y)) {
    PutAddress(x, y, out);
    return;
  }
  PutVertical(v, fromY, y, out);
  PutHorizontal(h, fromX, x, out);
}

// After the last column the cursor waits at the margin. Terminals agree on
// what a carriage return and a counted vertical move do from there (the
// column stays the last one); single steps and a row address they do not.
void TCursorMotion::FromMargin(int fromY, int x, int y, int width, std::string& out) {
  size_t best = AddressLength(x, y);
  int choice = 0;
  if (x == width - 1 && y != fromY) {
    TParamCache& counted = y > fromY ? Down_ : Up_;
    if (counted.Has() && counted.Length(std::abs(y - fromY)) < best) {
      best = counted.Length(std::abs(y - fromY));
      choice = 1;
    }
  }
  TStep v, h;
  if (!Caps_.CarriageReturn.empty()) {
    v = Vertical(fromY, y);
    h = Horizontal(0, x);
    if (v.Len != kNone && h.Len != kNone && Caps_.CarriageReturn.size() + v.Len + h.Len < best) choice = 2;
  }
  if (choice == 0) {
    PutAddress(x, y, out);
  } else if (choice == 1) {
    (y > fromY ? Down_ : Up_).Append(std::abs(y - fromY), out);
  } else {
    out += Caps_.CarriageReturn;
    PutVertical(v, fromY, y, out);
    PutHorizontal(h, 0, x, out);
  }
}
