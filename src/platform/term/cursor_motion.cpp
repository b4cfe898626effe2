#include "platform/term/cursor_motion.h"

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
  if (static_cast<size_t>(n) >= Done_.size()) {
    Done_.resize(static_cast<size_t>(n) + 1);
    Known_.resize(static_cast<size_t>(n) + 1);
  }
  if (!Known_[static_cast<size_t>(n)]) {
    Done_[static_cast<size_t>(n)] = Caps_.Param(Cap_, n);
    Known_[static_cast<size_t>(n)] = true;
  }
  return Done_[static_cast<size_t>(n)];
}

TCursorMotion::TCursorMotion(const TTerminfoCaps& caps)
    : Caps_(caps),
      Right_(caps, caps.CursorRight),
      Left_(caps, caps.CursorLeft),
      Down_(caps, caps.CursorDown),
      Up_(caps, caps.CursorUp),
      Column_(caps, caps.ColumnAddress),
      Row_(caps, caps.RowAddress) {}

const std::string& TCursorMotion::Address(int x, int y) {
  if (x >= CupWidth_) {
    // A wider terminal: start the table again for the new width.
    CupWidth_ = x + 1 > 80 ? x + 1 : 80;
    Cup_.clear();
  }
  size_t i = static_cast<size_t>(y) * static_cast<size_t>(CupWidth_) + static_cast<size_t>(x);
  if (i >= Cup_.size()) Cup_.resize(i + 1);
  if (Cup_[i].empty()) Cup_[i] = Caps_.Goto(x, y);
  return Cup_[i];
}

size_t TCursorMotion::Horizontal(int fromX, int x, std::string* out) {
  if (fromX == x) return 0;
  int n = std::abs(x - fromX);
  bool right = x > fromX;
  const std::string& step = right ? Caps_.CursorRight1 : Caps_.CursorLeft1;
  TParamCache& counted = right ? Right_ : Left_;
  // Candidates: single steps, a counted move, a column address, or a
  // carriage return and steps from the left edge.
  size_t best = kNone;
  int choice = -1;
  auto consider = [&](size_t len, int which) {
    if (len < best) {
      best = len;
      choice = which;
    }
  };
  consider(Steps(step, n), 0);
  if (counted.Has()) consider(counted(n).size(), 1);
  if (Column_.Has()) consider(Column_(x).size(), 2);
  if (!Caps_.CarriageReturn.empty()) {
    if (x == 0) consider(Caps_.CarriageReturn.size(), 3);
    else if (size_t s = Steps(Caps_.CursorRight1, x); s != kNone) consider(Caps_.CarriageReturn.size() + s, 3);
  }
  if (!out || choice < 0) return best;
  switch (choice) {
    case 0: AppendSteps(step, n, *out); break;
    case 1: *out += counted(n); break;
    case 2: *out += Column_(x); break;
    default:
      *out += Caps_.CarriageReturn;
      AppendSteps(Caps_.CursorRight1, x, *out);
      break;
  }
  return best;
}

size_t TCursorMotion::Vertical(int fromY, int y, std::string* out) {
  if (fromY == y) return 0;
  int n = std::abs(y - fromY);
  bool down = y > fromY;
  const std::string& step = down ? Caps_.CursorDown1 : Caps_.CursorUp1;
  TParamCache& counted = down ? Down_ : Up_;
  size_t steps = Steps(step, n);
  size_t count = counted.Has() ? counted(n).size() : kNone;
  size_t row = Row_.Has() ? Row_(y).size() : kNone;
  size_t best = std::min(steps, std::min(count, row));
  if (!out || best == kNone) return best;
  if (best == steps) AppendSteps(step, n, *out);
  else if (best == count) *out += counted(n);
  else *out += Row_(y);
  return best;
}

void TCursorMotion::Move(int fromX, int fromY, int x, int y, int width, std::string& out) {
  if (fromX == x && fromY == y) return;
  const std::string& absolute = Address(x, y);
  if (fromX == width && fromY >= 0 && !Caps_.ScrollsAtLastCell) {
    FromMargin(fromY, x, y, width, absolute, out);
    return;
  }
  if (fromX < 0 || fromX >= width || fromY < 0) {
    out += absolute;
    return;
  }
  size_t v = Vertical(fromY, y, nullptr), h = Horizontal(fromX, x, nullptr);
  if (v == kNone || h == kNone || v + h >= absolute.size()) {
    out += absolute;
    return;
  }
  Vertical(fromY, y, &out);
  Horizontal(fromX, x, &out);
}

// After the last column the cursor waits at the margin. Terminals agree on
// what a carriage return and a counted vertical move do from there (the
// column stays the last one); single steps and a row address they do not.
void TCursorMotion::FromMargin(int fromY, int x, int y, int width, const std::string& absolute, std::string& out) {
  size_t best = absolute.size();
  int choice = 0;
  if (x == width - 1 && y != fromY) {
    TParamCache& counted = y > fromY ? Down_ : Up_;
    if (counted.Has() && counted(std::abs(y - fromY)).size() < best) {
      best = counted(std::abs(y - fromY)).size();
      choice = 1;
    }
  }
  if (!Caps_.CarriageReturn.empty()) {
    size_t v = Vertical(fromY, y, nullptr), h = Horizontal(0, x, nullptr);
    if (v != kNone && h != kNone && Caps_.CarriageReturn.size() + v + h < best) choice = 2;
  }
  if (choice == 0) {
    out += absolute;
  } else if (choice == 1) {
    out += (y > fromY ? Down_ : Up_)(std::abs(y - fromY));
  } else {
    out += Caps_.CarriageReturn;
    Vertical(fromY, y, &out);
    Horizontal(0, x, &out);
  }
}
