#include <gtest/gtest.h>

#include <functional>

#include "editor/editor_commands.h"
#include "editor_view_fixture.h"

namespace {

using EditorDisplayTest = EditorViewTest;

TEST_F(EditorDisplayTest, LinesShowTabsAndControlBytesAsGlyphs) {
  Load("a\tb\ncd\x01\r\nnext");
  EXPECT_EQ(Row(0), std::string("a       b\ncd\x01") + std::string(Width - 13, ' '));
  EXPECT_EQ(Row(1).substr(0, 5), "next ");
  EXPECT_EQ(Row(2), std::string(Width, ' '));
  EXPECT_EQ(AttrAt(0, 0), NormalAttr());
  EXPECT_NE(NormalAttr(), SelectedAttr());
}

TEST_F(EditorDisplayTest, SelectedLineEndPaintsToTheRightEdge) {
  Load("ab\r\ncd\r\nef");
  for (bool caretAtStart : {true, false}) {
    Editor->SetSelection(1, 5, caretAtStart);  // "b", the line end and "c"
    EXPECT_EQ(AttrAt(0, 0), NormalAttr());
    for (int x = 1; x < Width; ++x) ASSERT_EQ(AttrAt(x, 0), SelectedAttr()) << x;
    EXPECT_EQ(AttrAt(0, 1), SelectedAttr());
    EXPECT_EQ(AttrAt(1, 1), NormalAttr());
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
  EXPECT_EQ(Editor->Cursor.x, 300 - (256 - Width));
  Type("!");
  EXPECT_EQ(Text(), line + "!");
  Command(cmLineHome);
  EXPECT_EQ(Editor->ScrollPos.X, 0);
  EXPECT_EQ(Row(0), line.substr(0, Width));
}

// On a terminal wider than a draw buffer the rows stop at its end.
TEST(EditorWideScreen, RowsWiderThanTheDrawBufferAreCut) {
  constexpr int Wide = TDrawBuffer::MaxWidth + 40;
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
// nothing; other changes and selections redraw the view once.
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
      {"extending", [&] { Key(kbDown, kbLeftShift); }, 1},
      {"collapsing", [&] { Key(kbRight); }, 1},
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
  Type("x");
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));
  EXPECT_FALSE(TView::CommandEnabled(cmCut));
  Editor->SetState(sfActive, false);
  for (uint16_t command : {cmUndo, cmFind, cmReplace, cmSearchAgain}) {
    EXPECT_FALSE(TView::CommandEnabled(command));
  }
}

TEST_F(EditorDisplayTest, ResizeKeepsTheScrollInRange) {
  std::string text(30, '\r');
  Load(text);
  Editor->ScrollTo(0, 25);
  EXPECT_EQ(Editor->ScrollPos.Y, 31 - Height);
  Editor->ChangeBounds(TRect(1, 1, Width + 1, 1 + 20));
  EXPECT_EQ(Editor->ScrollPos.Y, 31 - 20);
}

}  // namespace
