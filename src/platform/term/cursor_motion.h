#pragma once
// The shortest way the terminal offers from one cell to another: an
// absolute address, or relative steps (carriage return, single and counted
// moves, column and row addresses). Formatted strings are kept, so each is
// made by terminfo once.
#include <string>
#include <vector>

#include "platform/term/terminfo_caps.h"

// One capability with a numeric parameter, formatted once per value.
class TParamCache {
 public:
  TParamCache(const TTerminfoCaps& caps, const std::string& cap) : Caps_(caps), Cap_(cap) {}
  bool Has() const { return !Cap_.empty(); }
  const std::string& operator()(int n);

 private:
  const TTerminfoCaps& Caps_;
  const std::string& Cap_;
  std::vector<std::string> Done_;
  std::vector<bool> Known_;
};

class TCursorMotion {
 public:
  explicit TCursorMotion(const TTerminfoCaps& caps);

  // Appends the shortest move from (fromX, fromY) to (x, y); fromX equal
  // to width means the cursor waits at the margin after the last column,
  // fromX < 0 or beyond that it is not known (an absolute address then).
  void Move(int fromX, int fromY, int x, int y, int width, std::string& out);
  // The absolute address of (x, y).
  const std::string& Address(int x, int y);

 private:
  // Appends the cheapest horizontal step within a row; returns its length
  // without appending when dry is set.
  size_t Horizontal(int fromX, int x, std::string* out);
  size_t Vertical(int fromY, int y, std::string* out);
  void FromMargin(int fromY, int x, int y, int width, const std::string& absolute, std::string& out);

  const TTerminfoCaps& Caps_;
  std::vector<std::string> Cup_;  // by y * width + x, made on first use
  int CupWidth_ = 0;
  TParamCache Right_, Left_, Down_, Up_, Column_, Row_;
};
