/*
 * Tests a one-line text editor through its text, cursor, scroll offset and selection. MakeLine
 * builds a dialog around a focused line; input is then either sent directly or queued on the
 * terminal and consumed by Exec, whose callback looks at the line while the dialog is still open.
 * Positions in the text count from 0, and a selection runs from SelStart up to but not including
 * SelEnd.
 */
#include "platform/ui/input_line.h"

#include <cstring>

#include "controls_fixture.h"

namespace {

class InputLineTest : public ControlsTest {
 protected:
  // A line of maxLen characters, width + 2 cells wide (arrows), focused.
  TInputLine* MakeLine(int maxLen, int width, std::string_view text = "") {
    MakeDialog(40, 8);
    Line = new TInputLine(TRect(2, 2, 4 + width, 3), maxLen);
    Dialog->Insert(Line);
    Line->SetText(text);
    // Selecting comes last because gaining the focus selects the text present; typing then
    // replaces it unless a key such as Home or End drops the selection first.
    Line->Select();
    return Line;
  }
  TInputLine* Line = nullptr;
};

TEST_F(InputLineTest, TypingStopsAtTheMaximumAndScrollsToTheCursor) {
  MakeLine(8, 5);
  Term.InjectText("0123456789");
  Exec([&] {
    EXPECT_EQ(Line->Data, "01234567");
    EXPECT_EQ(Line->CurPos, 8);
    // The cursor at 8 needs a cell of its own among the five text cells, so they show positions 4
    // to 8.
    EXPECT_EQ(Line->FirstPos, 4);
    // Left arrow for the hidden start, the tail, the cursor after it.
    EXPECT_EQ(Cells(ScreenY(2), 2, 7), "◄4567  ");
    // The line starts at column 2, its arrow takes one cell, and the cursor is 8 - 4 = 4 cells
    // into the text.
    EXPECT_EQ(Term.Screen().CursorX, 2 + 1 + 4);
  });

  // A record is one length byte followed by room for maxLen characters, here 1 + 8. The 0xEE
  // filling would show up in any byte GetData left unwritten.
  std::vector<uint8_t> rec(Line->DataSize(), 0xEE);
  ASSERT_EQ(rec.size(), 9u);
  Line->GetData(rec.data());
  EXPECT_EQ(rec[0], 8);
  EXPECT_EQ(std::string(rec.begin() + 1, rec.end()), "01234567");
}

TEST_F(InputLineTest, EditingKeys) {
  // In "mov ax, bx" the words start at 0, 4 and 8. Two Ctrl+Right from Home therefore reach 8, and
  // a fourth Ctrl+Left from the end stays at 0.
  struct Case {
    const char* start;
    std::vector<TKeyCode> keys;
    const char* typed;  // typed after the keys
    const char* text;
    int cursor;
  } cases[] = {
      {"abc", {kbHome}, "X", "Xabc", 1},
      {"abc", {kbEnd, kbLeft}, "X", "abXc", 3},
      {"abc", {kbEnd, kbBack, kbBack}, "", "a", 1},
      {"abc", {kbHome, kbDel, kbRight, kbDel}, "", "b", 1},
      {"abc", {kbHome, kbBack, kbEnd, kbDel}, "", "abc", 3},  // nothing to delete at either end
      {"abc", {kbHome, kbIns}, "XY", "XYc", 2},                 // overwrite
      {"ab", {kbEnd, kbIns}, "XYZ", "abXYZ", 5},                // overwrite appends at the end
      {"mov ax, bx", {kbHome, kbCtrlRight, kbCtrlRight}, "", "mov ax, bx", 8},
      {"mov ax, bx", {kbEnd, kbCtrlLeft}, "", "mov ax, bx", 8},
      {"mov ax, bx", {kbEnd, kbCtrlLeft, kbCtrlLeft, kbCtrlLeft, kbCtrlLeft}, "", "mov ax, bx", 0},
      {"abc", {kbCtrlY}, "z", "z", 1},
      {"abc", {}, "z", "z", 1},  // the focus selected all: typing replaces it
  };
  for (const Case& c : cases) {
    MakeLine(20, 15, c.start);
    for (TKeyCode k : c.keys) SendKey(k);
    SendText(c.typed);
    EXPECT_EQ(Line->Data, c.text) << c.start << " + " << c.typed;
    EXPECT_EQ(Line->CurPos, c.cursor) << c.start << " + " << c.typed;
    // MakeLine builds a new dialog for the next case, so the old one is destroyed here and the
    // pointer reset.
    TView::Destroy(Dialog);
    Dialog = nullptr;
  }
}

TEST_F(InputLineTest, ShiftSelectsAndTypingReplacesTheSelection) {
  MakeLine(20, 15, "hello world");
  Term.InjectKey(kbHome);
  // With Shift held the cursor goes 0, 6, 7 and back to 6 while the anchor stays at 0, leaving
  // "hello " selected.
  Term.InjectKey(kbCtrlRight, kbLeftShift);
  Term.InjectKey(kbRight, kbLeftShift);
  Term.InjectKey(kbLeft, kbLeftShift);
  Exec([&] {
    EXPECT_EQ(Line->SelStart, 0);
    EXPECT_EQ(Line->SelEnd, 6);
    // The selected cells carry the selection colour.
    uint8_t selected = Term.Attr(3, ScreenY(2));
    // Text position 0 is at column 3, so position 6, the "w", is the first cell outside the
    // selection.
    EXPECT_NE(selected, Term.Attr(3 + 6, ScreenY(2)));
    EXPECT_EQ(selected, Term.Attr(3 + 5, ScreenY(2)));
    Term.InjectText("J");
  });
  EXPECT_EQ(Line->Data, "Jworld");
}

TEST_F(InputLineTest, InsertingIntoAFullLineWithASelectionReplacesIt) {
  MakeLine(5, 10, "abcde");
  // End drops the initial selection and two Shift+Left select "de". Replacing it leaves three of
  // five characters, so X and Y fit and Z is refused.
  Term.InjectKeys({kbEnd});
  Term.InjectKey(kbLeft, kbLeftShift);
  Term.InjectKey(kbLeft, kbLeftShift);
  Term.InjectText("XYZ");
  Exec();
  EXPECT_EQ(Line->Data, "abcXY");  // the selection made room for two
}

TEST_F(InputLineTest, MouseClickPlacesTheCursorAndDraggingSelects) {
  MakeLine(30, 20, "abcdefghij");
  int y = ScreenY(2);
  Term.InjectMouse(2 + 1 + 2, y, mbLeftButton);  // on 'c'
  Term.InjectMouse(2 + 1 + 6, y, mbLeftButton);  // drag to 'g'
  Term.InjectMouse(2 + 1 + 6, y, 0);
  Exec([&] {
    EXPECT_EQ(Line->SelStart, 2);
    EXPECT_EQ(Line->SelEnd, 6);
    EXPECT_EQ(Line->CurPos, 6);
  });
}

TEST_F(InputLineTest, SetDataCutsADamagedLengthAndSelectsAll) {
  MakeLine(4, 10);
  // The length byte claims 200 characters, but the line holds 4; the cut keeps the four that
  // follow.
  uint8_t rec[5] = {200, 'w', 'x', 'y', 'z'};
  Line->SetData(rec);
  EXPECT_EQ(Line->Data, "wxyz");
  EXPECT_EQ(Line->SelStart, 0);
  EXPECT_EQ(Line->SelEnd, 4);
}

}  // namespace
