#pragma once
// The colour text modes of the video BIOS over the machine's memory: 80 or
// 40 columns by 25 rows, up to eight pages at B800:0000, each cell a code
// page 437 byte and an attribute. Mode, page, cursors and cursor shape
// are kept in the BIOS data area, as programs expect to find them there.
#include <cstdint>
#include <vector>

#include "machine/memory.h"

inline constexpr int kTextRows = 25;

// The program's screen as it shows now, for a view to draw.
struct TTextScreen {
  int Columns = 80;
  int Rows = kTextRows;
  std::vector<uint16_t> Cells;  // character in the low byte, attribute in the high byte
  int CursorX = 0, CursorY = 0;
  bool CursorVisible = true;
  bool operator==(const TTextScreen&) const = default;
};

struct TTextWindow {
  int Top, Left, Bottom, Right;  // inclusive
};

class TTextVideo {
 public:
  explicit TTextVideo(TMemory& memory) : Memory_(memory) {}

  // Modes 0 to 3 (40 or 80 columns); false for any other. Bit 7 of mode
  // keeps the video memory as it is.
  bool SetMode(uint8_t mode);
  uint8_t Mode() const;
  int Columns() const;
  uint8_t ActivePage() const;
  // False for a page the mode does not have.
  bool SetActivePage(uint8_t page);
  static constexpr uint8_t kPages = 8;

  // Column in the low byte, row in the high byte.
  uint16_t Cursor(uint8_t page) const;
  void SetCursor(uint8_t page, int column, int row);
  // Start line in the high byte, end line in the low byte; bit 13 hides it.
  uint16_t CursorShape() const;
  void SetCursorShape(uint16_t shape);

  uint16_t Cell(uint8_t page, int column, int row) const;
  void SetCell(uint8_t page, int column, int row, uint8_t character, uint8_t attribute);
  void SetCharacter(uint8_t page, int column, int row, uint8_t character);

  // Moves the window's rows up (or down) by lines, filling with blanks in
  // attribute; 0 lines, or more than the window holds, blanks it all.
  void Scroll(bool up, int lines, uint8_t attribute, TTextWindow window, uint8_t page);
  // As INT 10h AH=0Eh: BEL is ignored, BS, LF and CR move the cursor,
  // anything else is written at the cursor, which then advances; past
  // the last row the screen scrolls up. attribute < 0 keeps the cell's.
  void Teletype(uint8_t page, uint8_t character, int attribute = -1);

  TTextScreen Snapshot() const;

 private:
  uint32_t CellAddress(uint8_t page, int column, int row) const;
  TMemory& Memory_;
};
