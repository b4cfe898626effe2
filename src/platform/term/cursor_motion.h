#pragma once
// The shortest way the terminal offers from one cell to another: an
// absolute address, or relative steps (carriage return, single and counted
// moves, column and row addresses). Formatted strings are kept, so each is
// made by terminfo once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/term/terminfo_caps.h"

// One capability with a numeric parameter, formatted once per value.
class TParamCache {
 public:
  TParamCache(const TTerminfoCaps& caps, const std::string& cap) : Caps_(caps), Cap_(cap) {}
  bool Has() const { return !Cap_.empty(); }
  const std::string& operator()(int n);
  // Appends operator()(n), made in place where terminfo is not needed.
  void Append(int n, std::string& out) {
    if (!Caps_.AppendPlain(Cap_, n, 0, out)) out += (*this)(n);
  }
  // The length of operator()(n), found without making the string.
  size_t Length(int n) {
    size_t i = static_cast<size_t>(n);
    return i < Lengths_.size() && Lengths_[i] ? Lengths_[i] : FindLength(n);
  }

 private:
  const TTerminfoCaps& Caps_;
  const std::string& Cap_;
  std::vector<std::string> Done_;  // by value; empty until made
  size_t FindLength(int n);
  std::vector<uint8_t> Lengths_;   // by value; 0 until found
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
    size_t i = static_cast<size_t>(y) * static_cast<size_t>(CupWidth_) + static_cast<size_t>(x);
    return x < CupWidth_ && i < CupLength_.size() && CupLength_[i] ? CupLength_[i] : FindAddressLength(x, y);
  }

 private:
  // The cheapest step within a row or a column, and its length; kNone
  // (the largest size) where the terminal has no way.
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

  const TTerminfoCaps& Caps_;
  size_t CupIndex(int x, int y);
  size_t FindAddressLength(int x, int y);
  // Addresses by y * width + x, made on first use where terminfo makes them.
  std::vector<std::string> Cup_;
  std::vector<uint8_t> CupLength_;   // their lengths, found on first use
  int CupWidth_ = 0;
  TAxis X_, Y_;
};
