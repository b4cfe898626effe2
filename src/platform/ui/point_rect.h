#pragma once
// Points and rectangles in character cells. A rectangle holds its top-left
// corner A and its bottom-right corner B, which lies just outside it.
#include <algorithm>

struct TPoint {
  int x = 0, y = 0;
  bool operator==(const TPoint&) const = default;
  TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
  TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
  TPoint& operator+=(TPoint o) { x += o.x; y += o.y; return *this; }
  TPoint& operator-=(TPoint o) { x -= o.x; y -= o.y; return *this; }
};

struct TRect {
  TPoint a, b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

  bool operator==(const TRect&) const = default;

  TRect& Move(int dx, int dy) {
    a.x += dx; a.y += dy; b.x += dx; b.y += dy;
    return *this;
  }
  TRect& Grow(int dx, int dy) {
    a.x -= dx; a.y -= dy; b.x += dx; b.y += dy;
    return *this;
  }
  // Keeps only the part shared with r (empty when there is none).
  TRect& Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
    return *this;
  }
  // Grows to the smallest rectangle that also holds r (an empty r adds
  // nothing).
  TRect& Union(const TRect& r) {
    if (r.Empty()) return *this;
    if (Empty()) return *this = r;
    a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool Contains(const TRect& r) const { return r.a.x >= a.x && r.b.x <= b.x && r.a.y >= a.y && r.b.y <= b.y; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
};
