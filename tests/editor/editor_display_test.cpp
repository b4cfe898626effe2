#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/editor_commands.h"
#include "editor_view_fixture.h"

namespace {

using EditorDisplayTest = EditorViewTest;

TEST_F(EditorDisplayTest, LinesShowTabsAndControlBytesAsGlyphs) {
  Load("a\tb\ncd\x01\r\nnext");
  // The tab fills columns 1 to 7, so b lands in column 8. The lone LF ends no line and takes a
  // cell of its own, as byte 01 does. That makes 13 cells, and the CR leaves the rest of the row
  // blank.
  EXPECT_EQ(Row(0), std::string("a       b\ncd\x01") + std::string(Width - 13, ' '));
  EXPECT_EQ(Row(1).substr(0, 5), "next ");
  EXPECT_EQ(Row(2), std::string(Width, ' '));
  EXPECT_EQ(AttrAt(0, 0), NormalAttr());
  // If both colours were equal, the attribute checks of the next test would prove nothing.
  EXPECT_NE(NormalAttr(), SelectedAttr());
}

TEST_F(EditorDisplayTest, SelectedLineEndPaintsToTheRightEdge) {
  Load("ab\r\ncd\r\nef");
  // Which end of the selection holds the caret must make no difference to the colours.
  for (bool caretAtStart : {true, false}) {
    Editor->SetSelection(1, 5, caretAtStart);  // "b", the line end and "c"
    EXPECT_EQ(AttrAt(0, 0), NormalAttr());
    // The CR at offset 2 is selected, so its colour fills the row from column 2 to the edge.
    for (int x = 1; x < Width; ++x) ASSERT_EQ(AttrAt(x, 0), SelectedAttr()) << x;
    EXPECT_EQ(AttrAt(0, 1), SelectedAttr());
    EXPECT_EQ(AttrAt(1, 1), NormalAttr());
    // The selection ends before d at offset 5. The CR behind d is outside it and blanks the row in
    // the normal colour.
    EXPECT_EQ(AttrAt(Width - 1, 1), NormalAttr());
  }
}

// Columns from 256 on never show, but the text there is edited as usual.
TEST_F(EditorDisplayTest, LongLineScrollsNoFurtherThanColumn256) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
  Load(line);
  Command(cmLineEnd);
  EXPECT_EQ(Editor->CaretPos.X, 300);
  EXPECT_EQ(Editor->ScrollPos.X, 256 - Width);
  EXPECT_EQ(Row(0), line.substr(256 - Width, Width));
  // The caret stands at column 300 while the scroll stops at 256 - Width, so the cursor is set to
  // Width + 44, outside the view.
  EXPECT_EQ(Editor->Cursor.x, 300 - (256 - Width));
  Type("!");
  EXPECT_EQ(Text(), line + "!");
  Command(cmLineHome);
  EXPECT_EQ(Editor->ScrollPos.X, 0);
  EXPECT_EQ(Row(0), line.substr(0, Width));
}

// On a terminal wider than a draw buffer the rows stop at its end.
TEST(EditorWideScreen, RowsWiderThanTheDrawBufferAreCut) {
  constexpr int Wide = TDrawBuffer::kMaxWidth + 40;
  TScreenBuffer screen{Wide + 2, 5};
  TView::ScreenBuffer = &screen;
  TTestDesk desk(TRect(0, 0, Wide + 2, 5));
  desk.SetState(sfExposed, true);
  auto* window = new TWindow(TRect(0, 0, Wide + 2, 5), "Wide", wnNoNumber);
  auto* editor = new TEditor(TRect(1, 1, Wide + 1, 4), nullptr, nullptr, nullptr, 1024);
  window->Insert(editor);
  desk.Insert(window);
  window->Select();
  ASSERT_TRUE(LoadText(*editor, std::string(300, 'x')));
  EXPECT_EQ(screen.At(300, 1).Char, 'x');
  EXPECT_EQ(screen.At(301, 1).Char, ' ');
  desk.Delete(window);
  TView::Destroy(window);
  TView::ScreenBuffer = nullptr;
}

// Typing that adds no line redraws only the caret's line, a plain move
// nothing, a selection only its lines; other changes redraw the view once.
TEST_F(EditorDisplayTest, EachCommandRedrawsAtMostOnce) {
  Load("one\r\ntwo\r\nthree");
  struct {
    const char* what;
    std::function<void()> act;
    int draws;
  } cases[] = {
      {"typing", [&] { Type("x"); }, 0},
      {"plain move", [&] { Key(kbDown); }, 0},
      {"backspace", [&] { Key(kbBack); }, 0},
      {"delete char", [&] { Key(kbCtrlG); }, 0},
      {"new line", [&] { Key(kbEnter); }, 1},
      {"extending", [&] { Key(kbDown, kbLeftShift); }, 0},
      {"collapsing", [&] { Key(kbRight); }, 0},
      {"line up", [&] { Key(kbUp); }, 0},
      {"delete line", [&] { Key(kbCtrlY); }, 1},
      {"text end", [&] { Key(kbCtrlPgDn); }, 0},
  };
  for (auto& c : cases) {
    Editor->Draws = 0;
    c.act();
    EXPECT_EQ(Editor->Draws, c.draws) << c.what;
  }
  Type("y");  // the line redraw reaches the screen
  EXPECT_EQ(Row(Editor->CaretPos.Y)[Editor->CaretPos.X - 1], 'y');
}

// A selection moved to other lines (the next match of a search) leaves
// the lines it covered in their own colour and paints its new ones,
// without drawing the rest.
TEST_F(EditorDisplayTest, AMovedSelectionRedrawsTheLinesItLeftAndTakes) {
  Load("one\r\ntwo\r\nthree\r\nfour\r\nfive");
  Editor->SetSelection(5, 8, false);  // "two"
  ASSERT_EQ(AttrAt(0, 1), SelectedAttr());
  Editor->Draws = 0;
  Editor->SetSelection(17, 21, false);  // "four"
  EXPECT_EQ(Editor->Draws, 0);
  for (int y : {0, 1, 2, 4}) EXPECT_EQ(AttrAt(0, y), NormalAttr()) << y;
  EXPECT_EQ(AttrAt(0, 3), SelectedAttr());
  EXPECT_EQ(AttrAt(4, 3), NormalAttr());
}

TEST_F(EditorDisplayTest, CommandCentersACaretThatWasOffScreen) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\r\n";
  Load(text);
  Editor->SetSelection(300, 300, false);  // line 50, off screen
  ASSERT_EQ(Editor->ScrollPos.Y, 0);
  Key(kbRight);
  EXPECT_EQ(Editor->ScrollPos.Y, 50 - Height / 2);
  Key(kbDown);  // visible now: scrolls only as far as needed
  EXPECT_EQ(Editor->ScrollPos.Y, 50 - Height / 2);
  for (int i = 0; i < Height; ++i) Key(kbDown);
  EXPECT_EQ(Editor->ScrollPos.Y, 51 + Height - (Height - 1));
  EXPECT_EQ(Editor->Cursor.y, Height - 1);
}

TEST_F(EditorDisplayTest, LinkedViewsFollowTheEditor) {
  // Stands in for the real indicator and records the last values it was given. Its View lets the
  // test see the editor show and hide the linked view.
  struct TFakeIndicator : TIndicatorLink {
    TView* LinkedView() override { return &View; }
    void SetValue(TEditorPoint position, bool modified) override {
      Position = position;
      Modified = modified;
      ++Calls;
    }
    TView View{TRect(0, 0, 1, 1)};
    TEditorPoint Position;
    bool Modified = false;
    int Calls = 0;
  } indicator;
  Editor->Indicator = &indicator;
  Load("ab\r\ncd");
  Key(kbDown);
  Type("x");
  EXPECT_EQ(indicator.Position, (TEditorPoint{1, 1}));
  EXPECT_TRUE(indicator.Modified);
  Editor->SetState(sfActive, false);
  EXPECT_FALSE(indicator.View.GetState(sfVisible));
  Editor->SetState(sfActive, true);
  EXPECT_TRUE(indicator.View.GetState(sfVisible));
  // The indicator is a local object and the editor outlives it, so the link must be cut before the
  // test returns.
  Editor->Indicator = nullptr;
}

TEST_F(EditorDisplayTest, CommandStatesFollowSelectionUndoAndFocus) {
  Load("abc");
  EXPECT_FALSE(TView::CommandEnabled(cmCut));
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  EXPECT_TRUE(TView::CommandEnabled(cmFind));
  Key(kbRight, kbLeftShift);
  for (uint16_t command : {cmCut, cmCopy, cmClear}) EXPECT_TRUE(TView::CommandEnabled(command));
  EXPECT_FALSE(TView::CommandEnabled(cmPaste));  // there is no clipboard
  // The x replaces the selected a, so there is now something to undo and nothing left to cut.
  Type("x");
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));
  EXPECT_FALSE(TView::CommandEnabled(cmCut));
  Editor->SetState(sfActive, false);
  for (uint16_t command : {cmUndo, cmFind, cmReplace, cmSearchAgain}) {
    EXPECT_FALSE(TView::CommandEnabled(command));
  }
}

// The rule of a row, kept plain: from column 0, bytes in the selection in
// the second colour, tabs to the next multiple of 8, a CR blanks to the edge
// in its own colour, every other byte a glyph, the rest blank.
std::vector<TScreenCell> ReferenceRow(const std::string& text, size_t lineStart, size_t selStart,
                                      size_t selEnd, int width, uint8_t normal, uint8_t selected) {
  // Starting from normal blanks covers a line that ends without a CR, and the empty line after a
  // final one.
  std::vector<TScreenCell> cells(static_cast<size_t>(width), TScreenCell{' ', normal});
  int x = 0;
  for (size_t p = lineStart; p < text.size() && x < width; ++p) {
    uint8_t attr = p >= selStart && p < selEnd ? selected : normal;
    auto c = static_cast<uint8_t>(text[p]);
    // x | 7 is the last column of the current group of eight: a tab at column 5 runs to 8, one at
    // column 8 to 16. For an ordinary byte the target is x itself, so the fill loop does nothing.
    int to = c == '\r' ? width : c == '\t' ? (x | 7) + 1 : x;
    for (; x < to && x < width; ++x) cells[x] = {' ', attr};
    if (c == '\r') break;
    if (c != '\t') cells[x++] = {c, attr};
  }
  return cells;
}

// Gives the offset of each line's first byte. CR LF and a lone CR end a line, a lone LF does not:
// "ab\r\ncd" gives 0 and 4. A final CR adds a start equal to the text size, for the empty last
// line.
std::vector<size_t> LineStarts(const std::string& text) {
  std::vector<size_t> starts{0};
  for (size_t p = 0; p < text.size(); ++p) {
    if (text[p] != '\r') continue;
    if (p + 1 < text.size() && text[p + 1] == '\n') ++p;
    starts.push_back(p + 1);
  }
  return starts;
}

// The rows are built from runs on either side of the gap, tested in blocks
// of bytes: the gap, the selection, tabs and control bytes anywhere, also
// on block edges, and columns scrolled off to the left change nothing of
// the rule.
TEST_F(EditorDisplayTest, RowsFollowThePlainRule) {
  std::string ruler;
  for (int i = 0; i < 120; ++i) ruler += static_cast<char>('A' + i % 26);
  // The first line has its tab at byte 15 and its CR at byte 32, the second its tab at byte 31.
  // Both tabs are one column wide.
  std::string edges = ruler.substr(0, 15) + "\t" + ruler.substr(0, 16) + "\r\n" + ruler.substr(0, 31) + "\t!";
  // The literal is split before the a because a hex escape takes in every hex digit that follows
  // it. The tail holds an LF before a CR, which is no pair, and two CRs with an empty line between
  // them.
  std::string controls = std::string("\x01\x1b\n\x0b\x0c\x1f\x7f\xff", 8) + "a\n\rb\r\rc";
  struct {
    const char* what;
    std::string text;
    uint16_t selStart, selEnd;
    bool caretAtStart;
  } cases[] = {
      {"gap inside a line", "abc\tdef ghi\r\nnext line", 6, 6, false},
      {"gap at a line start", "abc\r\ndef\r\n", 5, 5, true},
      {"tabs", "\ta\tbc\tdefghij\tk\t\t" + ruler + "\tz", 9, 9, false},
      {"selection across the gap", ruler + "\r\n" + ruler, 50, 150, true},
      {"selection ending at the gap", ruler + "\t" + ruler, 10, 70, false},
      {"CR inside the selection", "ab\r\ncd\r\nef", 1, 5, false},
      {"selection of a line end only", "ab\r\ncd", 2, 4, true},
      {"block edges", edges, 16, 16, true},
      {"control bytes", controls, 3, 12, false},
      {"no line end", ruler + ruler, 100, 100, true},
  };
  // The low byte is the normal colour and the high byte the selected one, matching the 0x70 and
  // 0x1E passed to ReferenceRow.
  const uint16_t colors = 0x1E70;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.text);
    Editor->SetSelection(c.selStart, c.selEnd, c.caretAtStart);
    std::vector<size_t> starts = LineStarts(c.text);
    for (size_t line : starts) {
      for (int width : {0, 1, 7, 8, 9, 17, 40, 130, 256}) {
        TDrawBuffer cells;
        Editor->FormatLine(cells, static_cast<uint16_t>(line), width, colors);
        auto expected = ReferenceRow(c.text, line, c.selStart, c.selEnd, width, 0x70, 0x1E);
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(cells[x], expected[x]) << "line at " << line << ", width " << width << ", column " << x;
      }
    }
    // On screen, scrolled: the columns from the scroll position on.
    for (int scroll : {0, 1, 7, 8, 15, 16, 33, 100}) {
      Editor->ScrollTo(scroll, 0);
      ASSERT_EQ(Editor->ScrollPos.X, scroll);
      for (size_t row = 0; row < static_cast<size_t>(Height); ++row) {
        // The reference row is built from column 0 and compared from the scroll position on,
        // because tab stops count from the line's start. With "abc\tdef" scrolled by 7, the tab
        // still shows one blank. Rows below the text are blank in the normal colour.
        auto expected =
            row < starts.size()
                ? ReferenceRow(c.text, starts[row], c.selStart, c.selEnd, scroll + Width, NormalAttr(), SelectedAttr())
                : std::vector<TScreenCell>(static_cast<size_t>(scroll + Width), TScreenCell{' ', NormalAttr()});
        for (int x = 0; x < Width; ++x)
          ASSERT_EQ(Screen.At(Left + x, Top + static_cast<int>(row)), expected[static_cast<size_t>(scroll + x)])
              << "scroll " << scroll << ", row " << row << ", column " << x;
      }
    }
  }
}

TEST_F(EditorDisplayTest, ResizeKeepsTheScrollInRange) {
  std::string text(30, '\r');
  Load(text);
  Editor->ScrollTo(0, 25);
  // Thirty CRs make 31 lines, so the largest scroll position is 31 less the view's height, and the
  // requested 25 is cut to that.
  EXPECT_EQ(Editor->ScrollPos.Y, 31 - Height);
  Editor->ChangeBounds(TRect(1, 1, Width + 1, 1 + 20));
  // A taller view leaves less to scroll: with 20 rows the position must drop to 11 without another
  // call to ScrollTo.
  EXPECT_EQ(Editor->ScrollPos.Y, 31 - 20);
}

}  // namespace
