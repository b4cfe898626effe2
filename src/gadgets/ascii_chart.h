#pragma once
// TAsciiChart: the "ASCII Chart" window, the 256 characters of code page
// 437 in a grid of 32 by 8 with a cursor moved by the arrow keys, Home,
// End, PgUp, PgDn, by typing a character or by the mouse; the line below
// shows the character under the cursor with its decimal and hexadecimal
// code.
#include <cstdint>

#include "platform/ui/window.h"

// Broadcast by the table when its cursor moved, with the table as
// information.
constexpr uint16_t cmCharFocused = 10003;

class TAsciiTable : public TView {
 public:
  static constexpr int kColumns = 32;
  static constexpr int kRows = 8;

  explicit TAsciiTable(const TRect& bounds);

  uint8_t Current() const { return static_cast<uint8_t>(Cursor.y * kColumns + Cursor.x); }
  void MoveTo(int character);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
};

class TAsciiReport : public TView {
 public:
  explicit TAsciiReport(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  uint8_t Character = 0;
};

class TAsciiChart : public TWindow {
 public:
  TAsciiChart();

  TAsciiTable* Table = nullptr;
  TAsciiReport* Report = nullptr;
};
