/*
 * Each Feed call adds bytes to Pending, and Step takes them off one unit at a time: a control
 * byte, an escape sequence or one UTF-8 character. Text goes through Put into Cells; control
 * sequences go through Csi, which moves the cursor, clears cells or changes the colours and modes.
 * A unit cut off at the end waits in Pending, so output may be split between calls at any byte.
 * The model does not scroll.
 */
#pragma once
// A small model of an xterm-like terminal for tests: it interprets the
// output of the terminal backend (cursor addresses and moves, SGR colours,
// clear, cursor modes, UTF-8 text) so a test can compare what a real terminal
// would show with the screen buffer that was presented.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/term/cp437.h"

class TVtScreen {
 public:
  struct TCell {
    char32_t Char = ' ';
    int Fg = 7, Bg = 0;  // ANSI numbers 0 to 15
  };

  TVtScreen(int width, int height) : Width(width), Height(height), Cells(width * height) {}

  void Feed(std::string_view bytes) {
    Pending += bytes;
    size_t i = 0;
    while (i < Pending.size()) {
      // Step returns 0 for a unit that is still incomplete. It reads a view into Pending, so
      // Pending must not change until the loop is done.
      size_t n = Step(std::string_view(Pending).substr(i));
      if (n == 0) break;
      i += n;
    }
    Pending.erase(0, i);
  }

  const TCell& At(int x, int y) const { return Cells[y * Width + x]; }
  bool IsOn(int mode) const { return PrivateModesOn.count(mode) != 0; }

  int Width, Height;
  std::vector<TCell> Cells;
  int X = 0, Y = 0;
  // Set by a character in the last column. At width 80 the 80th character leaves X at 79, and only
  // the 81st moves to column 0 of the next row.
  bool WrapPending = false;
  int Fg = 7, Bg = 0;
  bool Bold = false;
  bool CursorVisible = true, AltScreen = false;
  int CursorStyle = 0;
  std::set<int> PrivateModesOn;

 private:
  // What DECSC saves: the place and the colour.
  struct TSaved {
    int X = 0, Y = 0, Fg = 7, Bg = 0;
    bool Bold = false, WrapPending = false;
    auto Tuple() const { return std::tuple(X, Y, Fg, Bg, Bold, WrapPending); }
  } SavedCursor;

  size_t Step(std::string_view s) {
    unsigned char b = s[0];
    if (b == 0x1B) {
      if (s.size() < 2) return 0;
      if (s[1] == '(') return s.size() < 3 ? 0 : 3;
      if (s[1] == '7') SavedCursor = {X, Y, Fg, Bg, Bold, WrapPending};  // DECSC
      if (s[1] == '8') std::tie(X, Y, Fg, Bg, Bold, WrapPending) = SavedCursor.Tuple();  // DECRC
      if (s[1] != '[') return 2;
      size_t i = 2;
      while (i < s.size() && ((s[i] >= 0x30 && s[i] <= 0x3F) || (s[i] >= 0x20 && s[i] <= 0x2F))) ++i;
      if (i == s.size()) return 0;
      Csi(s.substr(2, i - 2), s[i]);
      return i + 1;
    }
    if (b == '\r') X = 0, WrapPending = false;
    if (b == '\b' && X > 0) --X, WrapPending = false;
    if (b == '\n' && Y < Height - 1) ++Y, WrapPending = false;
    if (b < 0x20) return 1;
    char32_t u;
    size_t n = DecodeUtf8(s, u);
    // Fewer than four bytes may be the start of a character, so wait for more; with four or more
    // the first byte is skipped as malformed.
    if (n == 0) return s.size() < 4 ? 0 : 1;
    Put(u);
    return n;
  }

  void Put(char32_t u) {
    if (WrapPending) {
      WrapPending = false;
      X = 0;
      // On the last row the text goes on at column 0 of the same row.
      if (Y < Height - 1) ++Y;
    }
    TCell& c = Cells[Y * Width + X];
    c.Char = u;
    // Bold picks the bright colour for the cell only: 4 is stored as 12 while Fg stays 4.
    c.Fg = Fg < 8 && Bold ? Fg + 8 : Fg;
    c.Bg = Bg;
    if (X == Width - 1) WrapPending = true;
    else ++X;
  }

  // An empty field counts as 0, so "5;;7" gives 5, 0, 7. Even an empty string gives one 0, which
  // lets Csi read p[0] unchecked.
  static std::vector<int> Numbers(std::string_view p) {
    std::vector<int> v;
    int value = 0;
    bool any = false;
    for (char c : p) {
      if (c == ';') { v.push_back(any ? value : 0); value = 0; any = false; }
      else if (c >= '0' && c <= '9') { value = value * 10 + (c - '0'); any = true; }
    }
    v.push_back(any ? value : 0);
    return v;
  }

  void Csi(std::string_view params, char final) {
    bool priv = !params.empty() && params[0] == '?';
    std::vector<int> p = Numbers(priv ? params.substr(1) : params);
    // Colour, cursor style and mode changes keep a pending wrap; every other final byte cancels
    // it.
    WrapPending = WrapPending && (final == 'm' || final == 'q' || final == 'h' || final == 'l');
    switch (final) {
      case 'H':
        // Addresses count from 1, and a missing or zero one means 1: "5;10H" gives Y 4, X 9.
        Y = std::clamp((p.size() > 0 && p[0] ? p[0] : 1) - 1, 0, Height - 1);
        X = std::clamp((p.size() > 1 && p[1] ? p[1] : 1) - 1, 0, Width - 1);
        break;
      case 'A': Y = std::max(0, Y - std::max(p[0], 1)); break;
      case 'B': Y = std::min(Height - 1, Y + std::max(p[0], 1)); break;
      case 'C': X = std::min(Width - 1, X + std::max(p[0], 1)); break;
      case 'D': X = std::max(0, X - std::max(p[0], 1)); break;
      case 'G': X = std::clamp(std::max(p[0], 1) - 1, 0, Width - 1); break;
      case 'd': Y = std::clamp(std::max(p[0], 1) - 1, 0, Height - 1); break;
      case 'J':
        if (p[0] == 2)
          for (auto& c : Cells) c = TCell{' ', 7, Bg};
        else if (p[0] == 0)  // from the cursor to the end
          for (size_t i = static_cast<size_t>(Y * Width + X); i < Cells.size(); ++i) Cells[i] = TCell{' ', 7, Bg};
        break;
      case 'm':
        for (size_t i = 0; i < p.size(); ++i) {
          int v = p[i];
          if (v == 0) { Fg = 7; Bg = 0; Bold = false; }
          else if (v == 1) Bold = true;
          else if (v >= 30 && v <= 37) Fg = v - 30;
          else if (v >= 40 && v <= 47) Bg = v - 40;
          else if (v >= 90 && v <= 97) Fg = v - 90 + 8;
          else if (v >= 100 && v <= 107) Bg = v - 100 + 8;
          else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? Fg : Bg) = p[i + 2];
            // Skip the two numbers just used; otherwise the 1 in "38;5;1" would also switch bold
            // on.
            i += 2;
          }
        }
        break;
      case 'q':
        // The space that comes before q is still in params; Numbers ignores it.
        CursorStyle = p[0];
        break;
      case 'h': case 'l':
        if (!priv) break;
        for (int mode : p) SetMode(mode, final == 'h');
        break;
      case 's': case 'r':  // XTSAVE, XTRESTORE of private modes
        if (!priv) break;
        for (int mode : p) {
          if (final == 's') Saved[mode] = IsOn(mode);
          else if (Saved.count(mode)) SetMode(mode, Saved[mode]);
        }
        break;
      default:
        break;
    }
  }

  void SetMode(int mode, bool on) {
    if (mode == 25) CursorVisible = on;
    if (mode == 1049) AltScreen = on;
    if (on) PrivateModesOn.insert(mode);
    else PrivateModesOn.erase(mode);
  }

  std::map<int, bool> Saved;
  std::string Pending;
};
