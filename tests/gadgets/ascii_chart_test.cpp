/*
 * Drives the character chart through a simulated terminal and checks its grid, its cursor and its
 * report line. The tests move the cursor by direct call, by key and by mouse, then compare the
 * screen or the table's position with what the report holds. Injected keys and mouse events take
 * effect in Run(), so the checks on them follow it.
 */
#include "gadgets/ascii_chart.h"

#include "platform/ui/desktop.h"
#include "platform/ui/typing_fixture.h"

namespace {

class AsciiChartTest : public TypingUiTest {
 protected:
  TAsciiChart* Open() {
    Start();
    auto* chart = new TAsciiChart;
    DeskTop->Insert(chart);
    return chart;
  }
  // The cell of character c in the grid, in screen coordinates.
  TPoint CellOf(const TAsciiChart* chart, int c) {
    // Column is the remainder and row the quotient: with 32 columns, 'B' (66) lies in column 2 of
    // row 2.
    return chart->Table->MakeGlobal({c % TAsciiTable::kColumns, c / TAsciiTable::kColumns});
  }
};

TEST_F(AsciiChartTest, GridHoldsEveryCharacterAndTheReportItsCodes) {
  TAsciiChart* chart = Open();
  Show();
  EXPECT_EQ(chart->Title, "ASCII Chart");
  for (int c = 0; c < 256; ++c) {
    TPoint at = CellOf(chart, c);
    ASSERT_EQ(Term.Char(at.x, at.y), c) << c;
  }
  struct {
    int Character;
    const char* Report;
  } const cases[] = {
      {0, "Char:   Decimal:   0 Hex: 00"},
      {65, "Char: A Decimal:  65 Hex: 41"},
      {176, "Char: ░ Decimal: 176 Hex: B0"},
      {255, "Char: \u00A0 Decimal: 255 Hex: FF"},
  };
  for (const auto& c : cases) {
    chart->Table->MoveTo(c.Character);
    Show();
    EXPECT_EQ(Trimmed(ViewLine(chart->Report)), c.Report) << c.Character;
    // The text comparison cannot tell character 0 from a blank, so the screen cell with the glyph
    // is read as well.
    TPoint glyph = chart->Report->MakeGlobal({8, 0});
    EXPECT_EQ(Term.Char(glyph.x, glyph.y), c.Character) << "the glyph itself";
    TPoint cell = CellOf(chart, c.Character);
    EXPECT_EQ(Term.Attr(cell.x, cell.y), chart->MapColor(7)) << "the cursor's cell is marked";
  }
}

TEST_F(AsciiChartTest, CursorKeysWrapAroundTheTable) {
  TAsciiChart* chart = Open();
  struct {
    std::initializer_list<TKeyCode> Keys;
    int Expected;
  } const cases[] = {
      {{kbRight}, 1},
      {{kbLeft}, 255},  // before the first comes the last
      {{kbDown, kbDown}, 64},
      {{kbUp}, 224},
      {{kbRight, kbRight, kbRight, kbEnd}, 31},
      {{kbDown, kbRight, kbRight, kbHome}, 32},
      {{kbRight, kbRight, kbPgDn}, 226},
      {{kbDown, kbDown, kbRight, kbPgUp}, 1},
      {{'A'}, 65},  // typing a character finds it
      {{'z', kbRight}, 123},
  };
  // Starting again from 0 keeps the cases independent: Down, Right, Right reaches 34, and Home
  // goes back to 32.
  for (const auto& c : cases) {
    chart->Table->MoveTo(0);
    Term.InjectKeys(c.Keys);
    Run();
    EXPECT_EQ(chart->Table->Current(), c.Expected);
    EXPECT_EQ(chart->Report->Character, c.Expected);
  }
}

TEST_F(AsciiChartTest, MouseMovesTheCursor) {
  TAsciiChart* chart = Open();
  TPoint at = CellOf(chart, 'B');
  Term.Click(at.x, at.y);
  Run();
  EXPECT_EQ(chart->Table->Current(), 'B');
  // Dragging follows the mouse; leaving the grid keeps the last cell.
  TPoint from = CellOf(chart, 176), to = CellOf(chart, 180);
  Term.InjectMouse(from.x, from.y, mbLeftButton);
  Term.InjectMouse(to.x, to.y, mbLeftButton);
  // Character 180 is in row 5 of 0 to 7, so five rows further down is outside the grid.
  Term.InjectMouse(to.x, to.y + 5, mbLeftButton);
  Term.InjectMouse(to.x, to.y + 5, 0);
  Run();
  EXPECT_EQ(chart->Table->Current(), 180);
  EXPECT_EQ(chart->Report->Character, 180);
}

}  // namespace
