/*
 * Implements text output by reading and writing the emulated video memory and BIOS data area
 * directly. The object keeps no copy of mode, page or cursor, so a change the program makes there
 * itself counts from the next call on. SetMode establishes the fields the other methods depend on.
 * Cell access goes through CellAddress, which takes the page size from the current column count;
 * Teletype builds on the cell methods and Scroll, and Snapshot collects the active page for
 * drawing.
 */
#include "machine/text_video.h"

#include <algorithm>

#include "machine/memory_map.h"

namespace {

constexpr uint16_t kDefaultCursorShape = 0x0607;
constexpr uint16_t kCursorHidden = 0x2000;

// A page's 2000 or 4000 bytes are rounded up to a power of two. Eight pages of 1000h bytes fill
// the 8000h bytes of video memory exactly.
uint32_t PageBytes(int columns) { return columns == 40 ? 0x0800 : 0x1000; }

}  // namespace

bool TTextVideo::SetMode(uint8_t mode) {
  uint8_t text = mode & 0x7F;
  // Refused before anything is written, so the current mode stays intact.
  if (text > 3) return false;
  int columns = text < 2 ? 40 : 80;
  Memory_.SetByte(BiosData(bdVideoMode), text);
  Memory_.SetWord(BiosData(bdColumns), static_cast<uint16_t>(columns));
  Memory_.SetWord(BiosData(bdPageSize), static_cast<uint16_t>(PageBytes(columns)));
  Memory_.SetWord(BiosData(bdPageStart), 0);
  for (uint8_t page = 0; page < kPages; ++page) Memory_.SetWord(BiosData(bdCursors + page * 2), 0);
  Memory_.SetWord(BiosData(bdCursorShape), kDefaultCursorShape);
  Memory_.SetByte(BiosData(bdActivePage), 0);
  Memory_.SetWord(BiosData(bdCrtPort), 0x3D4);
  Memory_.SetByte(BiosData(bdModeControl), text < 2 ? 0x28 : 0x29);
  Memory_.SetByte(BiosData(bdPalette), 0x30);
  Memory_.SetByte(BiosData(bdRows), kTextRows - 1);
  Memory_.SetWord(BiosData(bdCharHeight), 16);
  // Clears every page, not just the first, to blanks with attribute 07h.
  if (!(mode & 0x80))
    for (uint32_t i = 0; i < kVideoBytes; i += 2) Memory_.SetWord(Linear(kVideoSegment, 0) + i, 0x0720);
  return true;
}

uint8_t TTextVideo::Mode() const { return Memory_.Byte(BiosData(bdVideoMode)); }

// Any stored value other than 40 counts as 80, so a program that overwrites the field cannot cause
// a width of zero.
int TTextVideo::Columns() const { return Memory_.Word(BiosData(bdColumns)) == 40 ? 40 : 80; }

uint8_t TTextVideo::ActivePage() const { return Memory_.Byte(BiosData(bdActivePage)) & 7; }

bool TTextVideo::SetActivePage(uint8_t page) {
  if (page >= kPages) return false;
  Memory_.SetByte(BiosData(bdActivePage), page);
  // The start offset depends on the column count: page 2 begins at 2000h with 80 columns and at
  // 1000h with 40.
  Memory_.SetWord(BiosData(bdPageStart), static_cast<uint16_t>(page * PageBytes(Columns())));
  return true;
}

uint16_t TTextVideo::Cursor(uint8_t page) const { return Memory_.Word(BiosData(bdCursors + (page & 7) * 2)); }

void TTextVideo::SetCursor(uint8_t page, int column, int row) {
  // Row 5, column 10 is stored as 050Ah. Each part is cut to its low byte.
  Memory_.SetWord(BiosData(bdCursors + (page & 7) * 2), static_cast<uint16_t>((row & 0xFF) << 8 | (column & 0xFF)));
}

uint16_t TTextVideo::CursorShape() const { return Memory_.Word(BiosData(bdCursorShape)); }

void TTextVideo::SetCursorShape(uint16_t shape) { Memory_.SetWord(BiosData(bdCursorShape), shape); }

// Page 1, row 1, column 2 with 80 columns is B8000h + 1000h + 82 * 2 = B90A4h. Column and row are
// not clamped, so values beyond the screen reach into other rows or pages.
uint32_t TTextVideo::CellAddress(uint8_t page, int column, int row) const {
  return Linear(kVideoSegment, 0) + (page & 7) * PageBytes(Columns()) +
         static_cast<uint32_t>((row * Columns() + column) * 2);
}

uint16_t TTextVideo::Cell(uint8_t page, int column, int row) const {
  return Memory_.Word(CellAddress(page, column, row));
}

void TTextVideo::SetCell(uint8_t page, int column, int row, uint8_t character, uint8_t attribute) {
  Memory_.SetWord(CellAddress(page, column, row), static_cast<uint16_t>(attribute << 8 | character));
}

void TTextVideo::SetCharacter(uint8_t page, int column, int row, uint8_t character) {
  Memory_.SetByte(CellAddress(page, column, row), character);
}

// Only the right and bottom edges are clipped to the screen; the caller must pass a top and left
// that are not negative.
void TTextVideo::Scroll(bool up, int lines, uint8_t attribute, TTextWindow w, uint8_t page) {
  int columns = Columns();
  w.Right = std::min(w.Right, columns - 1);
  w.Bottom = std::min(w.Bottom, kTextRows - 1);
  if (w.Top > w.Bottom || w.Left > w.Right) return;
  int height = w.Bottom - w.Top + 1;
  if (lines <= 0 || lines > height) lines = height;
  const size_t rowBytes = static_cast<size_t>(w.Right - w.Left + 1) * 2;
  for (int i = 0; i < height; ++i) {
    // Rows are handled starting from the edge they move towards, so each source row is copied
    // before it is overwritten. Scrolling rows 0 to 24 up by 1 copies row 1 to 0, then 2 to 1, up
    // to 24 to 23, and blanks row 24.
    int row = up ? w.Top + i : w.Bottom - i;
    int from = up ? row + lines : row - lines;
    if (i < height - lines) {
      Memory_.Move(CellAddress(page, w.Left, row), CellAddress(page, w.Left, from), rowBytes);
    } else {
      for (int column = w.Left; column <= w.Right; ++column) SetCell(page, column, row, ' ', attribute);
    }
  }
}

void TTextVideo::Teletype(uint8_t page, uint8_t character, int attribute) {
  uint16_t cursor = Cursor(page);
  int column = cursor & 0xFF, row = cursor >> 8;
  int columns = Columns();
  switch (character) {
    case 0x07: return;
    // Returns at once, leaving the cursor word unwritten.
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0A: ++row; break;
    case 0x0D: column = 0; break;
    default:
      if (attribute < 0) SetCharacter(page, column, row, character);
      else SetCell(page, column, row, character, static_cast<uint8_t>(attribute));
      // The wrap happens right after the last column is written, not before the next character, so
      // a character in the bottom right corner scrolls the page immediately.
      if (++column >= columns) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row >= kTextRows) {
    // The new row takes the colour of the cell the cursor stood on.
    uint8_t blank = static_cast<uint8_t>(Cell(page, std::min(column, columns - 1), kTextRows - 1) >> 8);
    // The colour has to be read before this call, because scrolling moves the bottom row up and
    // blanks it.
    Scroll(true, 1, blank, {0, 0, kTextRows - 1, columns - 1}, page);
    row = kTextRows - 1;
  }
  SetCursor(page, column, row);
}

TTextScreen TTextVideo::Snapshot() const {
  TTextScreen screen;
  screen.Columns = Columns();
  uint8_t page = ActivePage();
  screen.Cells.resize(static_cast<size_t>(screen.Columns * kTextRows));
  for (int row = 0; row < kTextRows; ++row)
    for (int column = 0; column < screen.Columns; ++column)
      screen.Cells[static_cast<size_t>(row * screen.Columns + column)] = Cell(page, column, row);
  uint16_t cursor = Cursor(page);
  screen.CursorX = cursor & 0xFF;
  screen.CursorY = cursor >> 8;
  uint16_t shape = CursorShape();
  // Besides the hide bit, a start line below the end line makes the cursor invisible: 0607h shows
  // it, 0706h does not. So does a position outside the screen, which a program can store.
  screen.CursorVisible = !(shape & kCursorHidden) && ((shape >> 8) & 0x1F) <= (shape & 0x1F) &&
                         screen.CursorX < screen.Columns && screen.CursorY < kTextRows;
  return screen;
}
