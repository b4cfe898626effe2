/*
 * Checks that breakpoints and the next-instruction mark stay with their lines while the text is
 * edited, and that they are drawn in their colours. Anchor ties the marks to the line numbers of a
 * build; later edits shift them, and Now and Built translate between the two numberings. The edit
 * tests start from the same six marked lines, make one replacement and compare the marks, while
 * the drawing test reads cells from a screen buffer.
 */
#include "editor/line_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/edit_window.h"
#include "editor_view_fixture.h"

namespace {

// The marks of each line as the text is now: '.' none, 'B' a breakpoint,
// 'E' the next instruction.
std::string MarksOf(const TEditorBuffer& editor) {
  std::string marks;
  for (int line = 0; line < editor.Extent.Y; ++line) {
    TLineMark mark = editor.LineMarks.At(line);
    marks += mark == TLineMark::Execution ? 'E' : mark == TLineMark::Breakpoint ? 'B' : '.';
  }
  return marks;
}

uint16_t OffsetOf(const std::string& text, int line, int column) {
  size_t at = 0;
  for (int l = 0; l < line; ++l) at = text.find('\n', at) + 1;
  return static_cast<uint16_t>(at + column);
}

class LineMarksTest : public EditorViewTest {
 protected:
  static constexpr const char* kText = "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5";
  // Gives the pattern "..BEB.". The load comes first because a new text drops its marks.
  void Mark() {
    Load(kText);
    Editor->LineMarks.Anchor(Editor->Extent.Y);
    Editor->LineMarks.SetBreakpoint(2, true);
    Editor->LineMarks.SetBreakpoint(4, true);
    Editor->LineMarks.SetExecution(3);
  }
  // Replaces the text from (line, column) to (toLine, toColumn) with text.
  void Replace(int line, int column, int toLine, int toColumn, const std::string& text) {
    // Offsets are computed from kText, not from the current text, so only the first replacement
    // after Mark() hits the intended place.
    Editor->SetSelection(OffsetOf(kText, line, column), OffsetOf(kText, toLine, toColumn), false);
    Editor->InsertText(text.data(), static_cast<uint16_t>(text.size()), false);
  }
};

TEST_F(LineMarksTest, MarksFollowTheirLinesThroughEdits) {
  struct {
    const char* What;
    int Line, Column, ToLine, ToColumn;
    const char* Text;
    const char* Marks;
  } rows[] = {
      {"a line above", 0, 0, 0, 0, "neu\r\n", "...BEB."},
      {"a break at the start of a marked line takes the line along", 2, 0, 2, 0, "\r\n", "...BEB."},
      {"a break at the end of a marked line leaves it", 2, 2, 2, 2, "\r\n", "..B.EB."},
      {"a line above removed", 1, 0, 2, 0, "", ".BEB."},
      {"a marked line removed", 2, 0, 3, 0, "", "..EB."},
      {"a marked line joined to the one above loses its mark", 2, 2, 3, 0, "", "..BB."},
      {"typing within a line", 3, 1, 3, 1, "xyz", "..BEB."},
      {"lines replaced by fewer", 1, 1, 4, 1, "z\r\nw", "...."},
  };
  for (const auto& row : rows) {
    Mark();
    Replace(row.Line, row.Column, row.ToLine, row.ToColumn, row.Text);
    EXPECT_EQ(MarksOf(*Editor), row.Marks) << row.What;
    EXPECT_EQ(Editor->LineMarks.Moved(), std::string(row.What) != "typing within a line") << row.What;
  }
}

TEST_F(LineMarksTest, BuiltLinesAndLinesNowAnswerEachOther) {
  Mark();
  Replace(1, 0, 1, 0, "neu\r\n");
  const TLineMarks& marks = Editor->LineMarks;
  // Now goes from a line of the build to its present place, Built goes back; -1 means there is no
  // counterpart.
  EXPECT_EQ(marks.Now(1), 2);
  EXPECT_EQ(marks.Built(2), 1);
  EXPECT_EQ(marks.Built(1), -1);  // added since the build
  EXPECT_EQ(marks.Now(99), -1);
  // A new text has no marks.
  Load("x");
  EXPECT_TRUE(Editor->LineMarks.Empty());
  EXPECT_FALSE(Editor->LineMarks.Anchored());
}

TEST_F(LineMarksTest, AnchoringAgainKeepsTheMarksOnTheirLinesNow) {
  Mark();
  Replace(0, 0, 0, 0, "neu\r\n");
  Editor->LineMarks.Anchor(Editor->Extent.Y);
  EXPECT_FALSE(Editor->LineMarks.Moved());
  // The inserted line moved 2 and 4 to 3 and 5; these now count as the built lines.
  EXPECT_EQ(Editor->LineMarks.Breakpoints(), (std::set<int>{3, 5}));
  EXPECT_EQ(Editor->LineMarks.Execution(), 4);
}

// An edit window whose palette reaches the application's mark colours.
class TMarkDesk : public TTestDesk {
 public:
  const TPalette& GetPalette() const override {
    // Pads the standard palette so that the two added colours land on entries
    // kEditWindowMarkColors and the one after it, counted from 1: 0x30 for the next instruction,
    // 0x4F for a breakpoint.
    static const TPalette palette = [] {
      TPalette p = StandardAppPalette(apColor);
      while (p.Size() < kEditWindowMarkColors - 1) p = p + TPalette{0};
      return p + TPalette{0x30, 0x4F};
    }();
    return palette;
  }
};

TEST(LineMarksDrawing, MarkedRowsTakeTheirColourAcrossTheWindowAndTheSelectionStays) {
  TScreenBuffer screen{80, 25};
  TView::ScreenBuffer = &screen;
  TView::CurCommandSet = TCommandSet::All();
  TMarkDesk desk;
  desk.SetState(sfExposed, true);
  auto* window = new TEditWindow(TRect(0, 0, 30, 8), "", 1);
  desk.Insert(window);
  window->Select();
  TFileEditor& editor = *window->Editor;
  ASSERT_TRUE(LoadText(editor, "mov ax, 1\r\nint 21h\r\nret\r\n"));
  editor.LineMarks.Anchor(editor.Extent.Y);
  editor.LineMarks.SetExecution(1);
  editor.LineMarks.SetBreakpoint(2, true);
  // Selects just the "r" of "ret", so one row shows both the selection and the breakpoint colour.
  editor.SetSelection(OffsetOf("mov ax, 1\r\nint 21h\r\nret\r\n", 2, 0), OffsetOf("mov ax, 1\r\nint 21h\r\nret\r\n", 2, 1),
                      false);
  editor.DrawView();
  const uint8_t normal = editor.GetColor(1), selected = editor.GetColor(2);
  // The frame takes row and column 0, so text line n is on screen row n + 1.
  EXPECT_EQ(screen.At(1, 1).Attr, normal);
  for (int x : {1, 5, 28}) EXPECT_EQ(screen.At(x, 2).Attr, 0x30) << x;  // the whole row, past the text too
  EXPECT_EQ(screen.At(1, 3).Attr, selected);
  EXPECT_EQ(screen.At(2, 3).Attr, 0x4F);
  // The window leaves the desk before it is destroyed, and the global pointer is cleared because
  // the screen is a local of this test.
  desk.Delete(window);
  TView::Destroy(window);
  TView::ScreenBuffer = nullptr;
}

}  // namespace
