/*
 * Shows a character grid and a line describing the chosen character. The table's cursor is the
 * state: row times 32 plus column gives the code. Keys and mouse both end in MoveTo, which sets
 * the cursor first and then broadcasts through the owner; the report line answers by reading the
 * code back from the table and redrawing.
 */
#include "gadgets/ascii_chart.h"

#include <cstdio>

TAsciiTable::TAsciiTable(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask |= evMouseMove;
  BlockCursor();
  ShowCursor();
}

void TAsciiTable::MoveTo(int character) {
  character &= 0xFF;
  SetCursor(character % kColumns, character / kColumns);
  DrawView();
  Message(Owner, evBroadcast, cmCharFocused, this);
}

void TAsciiTable::Draw() {
  uint8_t normal = static_cast<uint8_t>(GetColor(6));
  uint8_t marked = static_cast<uint8_t>(GetColor(7));
  for (int y = 0; y < Size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    if (y < kRows)
      for (int x = 0; x < kColumns && x < Size.x; ++x) {
        b.PutChar(x, static_cast<uint8_t>(y * kColumns + x));
        if (x == Cursor.x && y == Cursor.y) b.PutAttribute(x, marked);
      }
    WriteLine(0, y, Size.x, 1, b);
  }
}

void TAsciiTable::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // The cursor follows the mouse while the button is held.
    do {
      TPoint at = MakeLocal(event.Mouse.Where);
      // Outside the grid the cursor stays where it was while the drag goes on. Column 1 of row 2
      // gives 2 * 32 + 1 = 65, "A".
      if (at.x >= 0 && at.x < kColumns && at.y >= 0 && at.y < kRows) MoveTo(at.y * kColumns + at.x);
    } while (MouseEvent(event, evMouseMove));
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    int c = Current();
    switch (event.KeyDown.KeyCode) {
      case kbLeft: c -= 1; break;
      case kbRight: c += 1; break;
      case kbUp: c -= kColumns; break;
      case kbDown: c += kColumns; break;
      case kbHome: c -= Cursor.x; break;
      case kbEnd: c += kColumns - 1 - Cursor.x; break;
      case kbPgUp: c = Cursor.x; break;
      case kbPgDn: c = (kRows - 1) * kColumns + Cursor.x; break;
      default:
        // A typed character is looked up; Tab, Enter, Esc and the keys
        // without a character stay with the window.
        if (event.KeyDown.CharCode() < ' ') return;
        c = event.KeyDown.CharCode();
    }
    // Adding 256 first keeps the remainder from going negative, so moves wrap around: Up from 5
    // gives -27, then 229, the same column in the last row.
    MoveTo((c + 256) % 256);
    ClearEvent(event);
  }
}

TAsciiReport::TAsciiReport(const TRect& bounds) : TView(bounds) { EventMask |= evBroadcast; }

void TAsciiReport::Draw() {
  char text[64];
  // Code 0 would end the string at %c, so a space stands in until PutChar writes the glyph over
  // column 8, just after the label.
  std::snprintf(text, sizeof text, "  Char: %c Decimal: %3d Hex: %02X", Character ? Character : ' ',
                Character, Character);
  TDrawBuffer b;
  uint8_t color = static_cast<uint8_t>(GetColor(6));
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveStr(0, text, color);
  // The glyph itself, also for the control characters.
  b.PutChar(8, Character);
  WriteLine(0, 0, Size.x, 1, b);
}

void TAsciiReport::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmCharFocused) {
    // The cast relies on the sender passing a TAsciiTable, as MoveTo does.
    Character = static_cast<TAsciiTable*>(event.Message.InfoPtr)->Current();
    DrawView();
  }
}

TAsciiChart::TAsciiChart() : TWindow(TRect(0, 0, 34, 12), "ASCII Chart", wnNoNumber) {
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
  Options |= ofCentered | ofFirstClick;
  GrowMode = 0;
  Report = new TAsciiReport(TRect(1, 10, 33, 11));
  Insert(Report);
  Table = new TAsciiTable(TRect(1, 1, 33, 10));  // its last line stays blank
  Insert(Table);
}
