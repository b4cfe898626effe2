/*
 * Checks the buffer's arithmetic on offsets, columns and lines without any view. Tables give a
 * starting offset and the expected result, and most tests move the gap through the text by way of
 * SetSelection, since the answers must not depend on it. Further tests cover the empty text, tab
 * stops, vertical moves and columns too large for 16 bits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "buffer_fixture.h"
#include "platform/term/cp437.h"

namespace {

using StepFn = uint16_t (TEditorBuffer::*)(uint16_t) const;

// One call of a step function: fn is called with offset p on a buffer holding text and must return
// expected. The member pointer lets one table cover all eight functions.
struct StepCase {
  const char* name;
  std::string text;
  StepFn fn;
  uint16_t p;
  uint16_t expected;
};

// a b CR LF c d CR e LF f: a CR LF pair, a lone CR, a lone LF.
const std::string Mixed = "ab\r\ncd\re\nf";
// The conversion makes Ä a single byte, so it sits at offset 18, b at 19, and the text is 20 bytes
// long. In UTF-8 the later offsets would be off by one.
const std::string Words = ToCp437("mov ax, [bx_1]\r\n  Äb");

// The texts are copied into the table, so both strings must be defined above it. Offset 3 of Mixed
// lies between CR and LF, and LineStart answers 4 there: a line start can lie behind the offset
// asked for. In Words, Ä is no word character, so NextWord from 9 passes over it to the b at 19.
const StepCase StepCases[] = {
    {"LineStart at 0", Mixed, &TEditorBuffer::LineStart, 0, 0},
    {"LineStart before CR", Mixed, &TEditorBuffer::LineStart, 2, 0},
    {"LineStart between CR and LF", Mixed, &TEditorBuffer::LineStart, 3, 4},
    {"LineStart at line start", Mixed, &TEditorBuffer::LineStart, 4, 4},
    {"LineStart at lone CR", Mixed, &TEditorBuffer::LineStart, 6, 4},
    {"LineStart after lone CR", Mixed, &TEditorBuffer::LineStart, 7, 7},
    {"LineStart past lone LF", Mixed, &TEditorBuffer::LineStart, 10, 7},
    {"LineEnd first line", Mixed, &TEditorBuffer::LineEnd, 0, 2},
    {"LineEnd at CR", Mixed, &TEditorBuffer::LineEnd, 2, 2},
    {"LineEnd second line", Mixed, &TEditorBuffer::LineEnd, 4, 6},
    {"LineEnd lone LF is no end", Mixed, &TEditorBuffer::LineEnd, 7, 10},
    {"NextChar plain", Mixed, &TEditorBuffer::NextChar, 1, 2},
    {"NextChar over CR LF", Mixed, &TEditorBuffer::NextChar, 2, 4},
    {"NextChar lone CR", Mixed, &TEditorBuffer::NextChar, 6, 7},
    {"NextChar lone LF", Mixed, &TEditorBuffer::NextChar, 8, 9},
    {"NextChar at end", Mixed, &TEditorBuffer::NextChar, 10, 10},
    {"PrevChar at 1", Mixed, &TEditorBuffer::PrevChar, 1, 0},
    {"PrevChar over CR LF", Mixed, &TEditorBuffer::PrevChar, 4, 2},
    {"PrevChar into CR LF", Mixed, &TEditorBuffer::PrevChar, 3, 2},
    {"PrevChar lone CR", Mixed, &TEditorBuffer::PrevChar, 7, 6},
    {"PrevChar lone LF", Mixed, &TEditorBuffer::PrevChar, 9, 8},
    {"NextLine first", Mixed, &TEditorBuffer::NextLine, 0, 4},
    {"NextLine lone CR", Mixed, &TEditorBuffer::NextLine, 5, 7},
    {"NextLine last line", Mixed, &TEditorBuffer::NextLine, 8, 10},
    {"PrevLine from third", Mixed, &TEditorBuffer::PrevLine, 7, 4},
    {"PrevLine from second", Mixed, &TEditorBuffer::PrevLine, 4, 0},
    {"PrevLine first line", Mixed, &TEditorBuffer::PrevLine, 1, 0},
    {"NextLine before final CR LF", "ab\r\n", &TEditorBuffer::NextLine, 1, 4},
    {"LineStart after final CR LF", "ab\r\n", &TEditorBuffer::LineStart, 4, 4},
    {"PrevLine from empty last line", "ab\r\n", &TEditorBuffer::PrevLine, 4, 0},
    {"NextWord over word and blanks", Words, &TEditorBuffer::NextWord, 0, 4},
    {"NextWord over punctuation", Words, &TEditorBuffer::NextWord, 4, 9},
    {"NextWord underscore and accent", Words, &TEditorBuffer::NextWord, 9, 19},
    {"NextWord last word", Words, &TEditorBuffer::NextWord, 19, 20},
    {"PrevWord from end", Words, &TEditorBuffer::PrevWord, 20, 19},
    {"PrevWord over accent and line end", Words, &TEditorBuffer::PrevWord, 19, 9},
    {"PrevWord inside word", Words, &TEditorBuffer::PrevWord, 11, 9},
    {"PrevWord from word start", Words, &TEditorBuffer::PrevWord, 9, 4},
    {"PrevWord first word", Words, &TEditorBuffer::PrevWord, 2, 0},
};

// Every search runs with the gap at the start, inside and at the end of
// the text, since each scans the two halves around it separately.
TEST(EditorPosition, StepFunctionsWhereverTheGapIs) {
  for (const StepCase& c : StepCases) {
    TEditorBuffer editor(MakeFixedStorage(256));
    ASSERT_TRUE(LoadText(editor, c.text));
    // Placing the gap at p itself makes the search begin right at the edge between the two halves.
    for (uint16_t gap : {uint16_t{0}, c.p, static_cast<uint16_t>(c.text.size() / 2),
                         static_cast<uint16_t>(c.text.size())}) {
      editor.SetSelection(gap, gap, false);
      EXPECT_EQ((editor.*c.fn)(c.p), c.expected) << c.name << ", gap at " << gap;
    }
  }
}

TEST(EditorPosition, EmptyTextGivesZeroEverywhere) {
  TEditorBuffer editor(MakeFixedStorage(16));
  // A text without any line end still counts as one line.
  EXPECT_EQ(editor.Extent.Y, 1);
  for (StepFn fn : {&TEditorBuffer::LineStart, &TEditorBuffer::LineEnd, &TEditorBuffer::NextChar,
                    &TEditorBuffer::PrevChar, &TEditorBuffer::NextLine, &TEditorBuffer::PrevLine,
                    &TEditorBuffer::NextWord, &TEditorBuffer::PrevWord}) {
    EXPECT_EQ((editor.*fn)(0), 0);
  }
  EXPECT_EQ(editor.ColumnOf(0, 0), 0);
  EXPECT_EQ(editor.OffsetAtColumn(0, 5), 0);
  // With no line to go to, moves down and up both stay at 0.
  EXPECT_EQ(editor.LineMove(0, 3), 0);
  EXPECT_EQ(editor.LineMove(0, -3), 0);
}

TEST(EditorPosition, TabsReachTheNextMultipleOfEight) {
  // Tab at column 5 spans 5..7; tab at column 7 spans only 7.
  TEditorBuffer editor(MakeFixedStorage(64));
  // The tabs are at offsets 5, 7 and 17, the CR at 9, and the second line starts at 10. The tab at
  // 7 stands in column 9 and reaches to 16, which puts y at offset 8 in that column.
  ASSERT_TRUE(LoadText(editor, "abcde\tx\ty\rabcdefg\tz"));
  struct {
    uint16_t p;
    int16_t column;
  } columns[] = {{5, 5}, {6, 8}, {7, 9}, {8, 16}, {9, 17}};
  // Columns are counted over both sides of the gap.
  for (uint16_t gap : {0, 3, 6, 8, 13, 18, 19}) {
    editor.SetSelection(gap, gap, false);
    for (auto c : columns) EXPECT_EQ(editor.ColumnOf(0, c.p), c.column) << c.p << ", gap at " << gap;
    EXPECT_EQ(editor.ColumnOf(10, 17), 7) << gap;
    EXPECT_EQ(editor.ColumnOf(10, 18), 8) << gap;
  }
  // The reverse lookups run with the gap back at the start of the text.
  editor.SetSelection(0, 0, false);

  struct {
    uint16_t start;
    int16_t column;
    uint16_t offset;
  } offsets[] = {
      {0, 5, 5}, {0, 6, 5}, {0, 7, 5}, {0, 8, 6}, {0, 9, 7}, {0, 12, 7}, {0, 16, 8},
      {0, 100, 9},  // never past the line's CR
      {10, 7, 17}, {10, 8, 18}, {10, 100, 19},
  };
  // A column inside a tab gives the tab's own offset: columns 5 to 7 all give 5, and 12 gives 7. A
  // column past the line gives its CR, or the end of the text on the last line, here 19.
  for (auto c : offsets) {
    EXPECT_EQ(editor.OffsetAtColumn(c.start, c.column), c.offset) << c.start << ":" << c.column;
  }
}

TEST(EditorPosition, CarriageReturnGetsNoColumnTreatment) {
  TEditorBuffer editor(MakeFixedStorage(16));
  ASSERT_TRUE(LoadText(editor, "ab\rcd"));
  // The CR counts as one column like any other byte and does not start the count again. A caller
  // that wants the column within a line must therefore pass that line's start.
  EXPECT_EQ(editor.ColumnOf(0, 4), 4);
}

TEST(EditorPosition, LineMoveKeepsTheCurrentColumnOnly) {
  // "long line" / "ab" / "longer line"
  TEditorBuffer editor(MakeFixedStorage(64));
  // The lines start at 0, 11 and 15, their ends are at 9, 13 and 26.
  ASSERT_TRUE(LoadText(editor, "long line\r\nab\r\nlonger line"));
  struct {
    uint16_t p;
    int16_t count;
    uint16_t expected;
  } cases[] = {
      {8, 1, 13},    // into the shorter line: lands on its CR
      {13, 1, 17},   // the next move uses the shorter column
      {17, -2, 2},
      {20, 1, 26},   // down from the last line: end of text
      {8, 5, 26},
      {3, -1, 0},    // up from the first line: offset 0
      {5, 0, 5},
      {11, 1, 15},
      {26, -1, 13},
  };
  // The column is worked out afresh from p at each call. Going down from 8 lands on 13, which is
  // column 2, so the next move gives 15 + 2 = 17 and not column 8 of the third line. Too large a
  // count stops at the end of the text, or at 0 going up.
  for (auto c : cases) EXPECT_EQ(editor.LineMove(c.p, c.count), c.expected) << c.p << " by " << c.count;
}

// Columns are 16-bit: on a line wider than that the column stays at the
// largest value instead of turning negative, and moves still land on
// offsets inside the text.
TEST(EditorPosition, ColumnsOfVeryLongLinesStopAtTheLargest16BitValue) {
  TEditorBuffer editor(MakeGrowingStorage());
  const std::string text = "ab\r\n" + std::string(40000, 'x') + "\r\n" + std::string(5000, '\t');
  ASSERT_TRUE(LoadText(editor, text));
  // The long line runs from 4 to 40004 and the tabs from 40006 to 45006. These offsets still fit
  // in 16 unsigned bits, while the columns, 40000 on both lines, exceed the signed maximum of
  // 32767.
  const uint16_t longEnd = 40004, tabsEnd = static_cast<uint16_t>(text.size());
  EXPECT_EQ(editor.ColumnOf(4, longEnd), INT16_MAX);
  EXPECT_EQ(editor.ColumnOf(40006, tabsEnd), INT16_MAX);
  // The line above is only "ab", so even the largest column ends on its CR at offset 2.
  EXPECT_EQ(editor.LineMove(longEnd, -1), 2);
  // Going up from the tabs uses the capped column, which gives 4 + 32767 = 32771, well before the
  // real end of that line.
  EXPECT_EQ(editor.LineMove(tabsEnd, -1), 4 + INT16_MAX);
  editor.SetSelection(longEnd, longEnd, false);
  EXPECT_EQ(editor.CaretPos.X, INT16_MAX);
}

TEST(EditorPosition, WordCharactersAreAsciiOnly) {
  // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end. From
  // 128 on no value counts as a word character, accented letters included.
  for (int c = 0; c < 256; ++c) {
    bool expected = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    EXPECT_EQ(IsWordChar(static_cast<uint8_t>(c)), expected) << c;
  }
}

}  // namespace
