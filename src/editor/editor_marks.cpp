// The debugger's line marks on the editor's rows.
#include "editor/editor.h"

// Recolours a marked row with the low byte of marks for execution, otherwise the high byte; cells
// in the selected colour keep it.
void TEditor::MarkRow(TScreenCell* cells, int count, int line, uint16_t colors, uint16_t marks) const {
  TLineMark mark = LineMarks.At(line);
  if (mark == TLineMark::None) return;
  const uint8_t selected = colors >> 8;
  const uint8_t attr = mark == TLineMark::Execution ? marks & 0xFF : marks >> 8;
  for (int i = 0; i < count; ++i)
    if (cells[i].Attr != selected) cells[i].Attr = attr;
}
