/*
 * Follows built lines through edits with a table that gives each one's current line, or -1 once it
 * has gone. Marks are stored by built line and translated through the table when asked for, so an
 * edit rewrites the table and drops marks whose line went. Anchor has to run before marks can be
 * set, since an empty table makes Now return -1.
 */
#include "editor/line_marks.h"

#include <algorithm>

void TLineMarks::Anchor(int lines) {
  // Marks on built lines that have gone cannot be carried over.
  std::set<int> kept;
  // Marks are renumbered through the old table, so this must come before the table is reset below.
  for (int b : Breakpoints_)
    if (int now = Now(b); now >= 0) kept.insert(now);
  Breakpoints_ = std::move(kept);
  Execution_ = Now(Execution_);
  // At least one entry, because an empty table means not anchored.
  Now_.resize(static_cast<size_t>(std::max(lines, 1)));
  for (size_t i = 0; i < Now_.size(); ++i) Now_[i] = static_cast<int>(i);
  Moved_ = false;
}

void TLineMarks::Release() {
  Now_.clear();
  Breakpoints_.clear();
  Execution_ = -1;
  Moved_ = false;
}

void TLineMarks::TextChanged(int line, bool atLineStart, int removed, int added) {
  if (!Anchored() || (removed == 0 && added == 0)) return;
  // From first on, the removed line ends take their lines' starts with
  // them; the lines after those move by the difference.
  const int first = atLineStart ? line : line + 1;
  const int gone = first + removed;
  for (int& now : Now_) {
    if (now < first) continue;
    int moved = now < gone ? -1 : now + added - removed;
    Moved_ |= moved != now;
    now = moved;
  }
  if (Execution_ >= 0 && Now(Execution_) < 0) Execution_ = -1;
  std::erase_if(Breakpoints_, [&](int b) { return Now(b) < 0; });
}

int TLineMarks::Now(int built) const {
  if (built < 0 || static_cast<size_t>(built) >= Now_.size()) return -1;
  return Now_[static_cast<size_t>(built)];
}

int TLineMarks::Built(int now) const {
  auto it = std::find(Now_.begin(), Now_.end(), now);
  // Without the test for a negative line, -1 would match the entry of a removed line.
  return now < 0 || it == Now_.end() ? -1 : static_cast<int>(it - Now_.begin());
}

void TLineMarks::SetExecution(int built) { Execution_ = Now(built) >= 0 ? built : -1; }

void TLineMarks::SetBreakpoint(int built, bool on) {
  if (!on) {
    Breakpoints_.erase(built);
  } else if (Now(built) >= 0) {
    Breakpoints_.insert(built);
  }
}

void TLineMarks::ClearBreakpoints() { Breakpoints_.clear(); }

TLineMark TLineMarks::At(int now) const {
  if (now < 0) return TLineMark::None;
  if (Execution_ >= 0 && Now(Execution_) == now) return TLineMark::Execution;
  for (int b : Breakpoints_)
    if (Now(b) == now) return TLineMark::Breakpoint;
  return TLineMark::None;
}
