#pragma once
// The debugger's marks in a text: the line of the next instruction and
// the breakpoint lines. The debugger knows lines as they were when the
// program was built (its listing's); the marks follow those lines while
// the text is edited, so a line's mark stays on it when lines above are
// added or removed, and goes with it when the line itself is removed.
#include <cstdint>
#include <set>
#include <vector>

enum class TLineMark : uint8_t { None, Breakpoint, Execution };

class TLineMarks {
 public:
  // Lines count from 0. The text now has lines lines, which are the
  // built ones from here on; the marks are kept.
  void Anchor(int lines);
  // No marks, and no lines to follow.
  void Release();
  bool Anchored() const { return !Now_.empty(); }

  // The text changed at line: removed line ends went, added came. At the
  // start of its line (atLineStart), the line itself moves with the text
  // after the change; else it stays where it is.
  void TextChanged(int line, bool atLineStart, int removed, int added);
  // A built line no longer stands where it stood.
  bool Moved() const { return Moved_; }

  // The line a built line is now on, -1 when it has gone; and the built
  // line that is now at line, -1 for a line added since.
  int Now(int built) const;
  int Built(int now) const;

  // Marks, by built line; -1: none.
  void SetExecution(int built);
  int Execution() const { return Execution_; }
  void SetBreakpoint(int built, bool on);
  const std::set<int>& Breakpoints() const { return Breakpoints_; }
  void ClearBreakpoints();

  // What line (as the text is now) shows; Execution over Breakpoint.
  TLineMark At(int now) const;
  bool Empty() const { return Execution_ < 0 && Breakpoints_.empty(); }

 private:
  std::vector<int> Now_;  // per built line
  std::set<int> Breakpoints_;
  int Execution_ = -1;
  bool Moved_ = false;
};
