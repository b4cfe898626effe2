// Ctrl+K I and Ctrl+K U move the lines of the block in and out by one
// step, as one undo step, and keep the block selected.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_commands.h"
#include "editor_view_fixture.h"

namespace {

using BlockShiftTest = EditorViewTest;

struct TShiftCase {
  const char* What;
  std::string Text;
  uint16_t SelStart, SelEnd;
  TKeyCode Second;  // after Ctrl+K
  std::string Expected;
  uint16_t NewSelEnd;  // the block starts at its first line's start
};

TEST_F(BlockShiftTest, LinesOfTheBlockMoveInAndOut) {
  const TShiftCase cases[] = {
      {"indent from inside a line; empty lines stay empty", "a\r\n  b\r\n\r\nc", 1, 6, 'i',
       "\ta\r\n\t  b\r\n\r\nc", 8},
      {"a block ending at a line start leaves that line", "a\r\nb\r\nc", 0, 3, kbCtrlI, "\ta\r\nb\r\nc", 4},
      {"the last line without a line end", "x\r\ny", 3, 4, 'I', "x\r\n\ty", 5},
      {"outdent: one tab, or up to eight blanks", "\ta\r\n          b\r\n   c\r\n\t\td", 0, 26, 'u',
       "a\r\n  b\r\nc\r\n\td", 13},
      {"outdent takes the tab only when it comes first", "  \tz", 0, 4, kbCtrlU, "\tz", 2},
  };
  for (const TShiftCase& c : cases) {
    SCOPED_TRACE(c.What);
    Load(c.Text);
    Editor->SetSelection(c.SelStart, c.SelEnd, false);
    const uint16_t first = Editor->LineStart(c.SelStart);
    Keys({kbCtrlK, c.Second});
    EXPECT_EQ(Text(), c.Expected);
    EXPECT_EQ(Editor->SelStart, first);
    EXPECT_EQ(Editor->SelEnd, c.NewSelEnd);
    EXPECT_TRUE(Editor->Modified);
    // One undo brings the lines back, selected.
    const auto grown = static_cast<long>(c.Expected.size()) - static_cast<long>(c.Text.size());
    const auto oldLength = static_cast<size_t>(c.NewSelEnd - first - grown);
    Command(cmUndo);
    EXPECT_EQ(Text(), c.Text);
    EXPECT_EQ(SelectedText(*Editor), c.Text.substr(first, oldLength));
  }
}

TEST_F(BlockShiftTest, NothingToShiftChangesNothing) {
  Load("a\r\n b");
  Keys({kbCtrlK, 'i'});  // no block
  Editor->SetSelection(0, 5, false);
  Keys({kbCtrlK, 'u'});  // "a" has no indentation, " b" one blank
  EXPECT_EQ(Text(), "a\r\nb");
  Editor->SetSelection(0, 4, false);
  Editor->SetModified(false);
  Keys({kbCtrlK, 'u'});  // nothing left to take away
  EXPECT_EQ(Text(), "a\r\nb");
  EXPECT_FALSE(Editor->Modified);
}

}  // namespace
