#pragma once
// The shortest way the terminal offers from one cell to another: an
// absolute address, or relative steps (carriage return, single and counted
// moves, column and row addresses). Formatted strings are kept, so each is
// made by terminfo once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/term/lazy_table.h"
#include "platform/term/terminfo_caps.h"

// A length kept in a byte: no control string comes near 255 bytes, and one
// that did would still be the longest choice.
inline uint8_t ShortLength(size_t length) { return static_cast<uint8_t>(std::min<size_t>(length, UINT8_MAX)); }

// One capability with a numeric parameter, formatted once per value.
class TParamCache {
 public:
  TParamCache(const TTerminfoCaps& caps, const std::string& cap) : Caps_(caps), Cap_(cap) {}
  bool Has() const { return !Cap_.empty(); }
  // A capability that is present never formats to nothing.
  const std::string& operator()(int n) {
    return Done_.Get(Index(n), [&] { return Caps_.Param(Cap_, Index(n)); });
  }
  // The length of operator()(n), found without making the string.
  size_t Length(int n) {
    return Lengths_.Get(Index(n), [&] { return ShortLength(Caps_.ParamLength(Cap_, Index(n))); });
  }

 private:
  static int Index(int n) { return n < 0 ? 0 : n; }
  const TTerminfoCaps& Caps_;
  const std::string& Cap_;
  TLazyTable<std::string> Done_;  // by value
  TLazyTable<uint8_t> Lengths_;   // by value
};

class TCursorMotion {
 public:
  explicit TCursorMotion(const TTerminfoCaps& caps);

  // Appends the shortest move from (fromX, fromY) to (x, y); fromX equal
  // to width means the cursor waits at the margin after the last column,
  // fromX < 0 or beyond that it is not known (an absolute address then).
  void Move(int fromX, int fromY, int x, int y, int width, std::string& out);
  // Appends the absolute address of (x, y).
  void PutAddress(int x, int y, std::string& out);
  size_t AddressLength(int x, int y) {
    return CupLength_.Get(CupIndex(x, y),
                          [&] { return ShortLength(Caps_.ParamLength(Caps_.CursorAddress, y, x)); });
  }

 private:
  // The cheapest step within a row or a column, and its length; kNone
  // (the largest size) where the terminal has no way. From the margin
  // the whole move is one of three kinds: an address, a counted vertical
  // move, or a carriage return and steps from the left edge.
  struct TStep {
    enum TKind { kStay, kSingle, kCounted, kAddress, kFromEdge };
    size_t Len = static_cast<size_t>(-1);
    TKind Kind = kStay;
  };
  // One direction of motion: single steps each way, counted moves each
  // way, and an address.
  struct TAxis {
    const std::string& Forward1;
    const std::string& Back1;
    TParamCache Forward, Back, Address;
  };
  TStep Along(TAxis& axis, int from, int to);
  void PutAlong(TAxis& axis, TStep step, int from, int to, std::string& out);
  TStep Horizontal(int fromX, int x);
  void PutHorizontal(TStep step, int fromX, int x, std::string& out);
  void FromMargin(int fromY, int x, int y, int width, std::string& out);
  // The shortest move from a known cell within the row's width.
  void Plan(int fromX, int fromY, int x, int y, std::string& out);
  struct TPlannedMove {
    int FromX = -1, FromY = -1, X = -1, Y = -1;
    std::string Text;
  };
  std::array<TPlannedMove, 512> Planned_;  // by a hash of the cells
  int PlannedWidth_ = -1;

  const TTerminfoCaps& Caps_;
  // Addresses are kept by y * CupWidth_ + x.
  size_t CupIndex(int x, int y) {
    if (x >= CupWidth_) Widen(x);
    return static_cast<size_t>(y) * static_cast<size_t>(CupWidth_) + static_cast<size_t>(x);
  }
  void Widen(int x);
  // Addresses and their lengths.
  TLazyTable<std::string> Cup_;
  TLazyTable<uint8_t> CupLength_;
  int CupWidth_ = 0;
  TAxis X_, Y_;
};
