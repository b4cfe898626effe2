#include <gtest/gtest.h>

#include <random>

#include "editor/editor_commands.h"
#include "editor/editor_dialog.h"
#include "editor/search_options.h"
#include "editor_view_fixture.h"

namespace {

using EditorEventsTest = EditorViewTest;

TEvent PasteEvent(const std::string& text) {
  TEvent event = CommandEvent(cmPasteText);
  event.Message.InfoPtr = const_cast<std::string*>(&text);
  return event;
}

// Typing the same lines would indent each one again after Enter; a paste
// keeps them as they are and undoes in one step.
TEST_F(EditorEventsTest, PastedTextGoesInAsItCameAndUndoesAsOne) {
  Load("    first\r\n");
  Send(KeyDownEvent(kbCtrlEnd));
  Send(KeyDownEvent(kbUp));
  Send(KeyDownEvent(kbEnd));
  ASSERT_TRUE(Editor->AutoIndent);
  std::string pasted;
  for (int i = 0; i < 300; ++i) pasted += std::string(i % 4 * 2, ' ') + "mov ax,^Q" + std::to_string(i) + "\r\n";
  TEvent after = Send(PasteEvent(pasted));
  EXPECT_EQ(after.What, evNothing);
  EXPECT_EQ(Text(), "    first" + pasted + "\r\n");
  EXPECT_TRUE(HoldsInvariants(*Editor));
  Send(CommandEvent(cmUndo));
  EXPECT_EQ(Text(), "    first\r\n");
}

TEST_F(EditorEventsTest, APasteWithoutRoomIsRefusedWhole) {
  DialogRecorder dialogs;
  Load("text");
  // The plain editor of this fixture holds 8,192 bytes.
  for (size_t size : {size_t{8189}, size_t{70000}}) {
    SCOPED_TRACE(size);
    dialogs.Cases.clear();
    Send(PasteEvent(std::string(size, 'x')));
    EXPECT_EQ(Text(), "text");
    EXPECT_EQ(dialogs.Cases, std::vector<int16_t>{edBufferFull});
  }
  Send(PasteEvent(std::string(8188, 'x')));
  EXPECT_EQ(Editor->TextLen, 8192);
}

TEST_F(EditorEventsTest, KeysOfTheMapsReachTheEditorsCommands) {
  Load("alpha beta\r\ngamma");
  struct {
    std::initializer_list<uint16_t> keys;
    uint16_t caret;
  } cases[] = {
      {{kbCtrlF}, 6},                 // word right
      {{kbCtrlQ, 'd'}, 10},           // Ctrl+Q D: line end
      {{kbCtrlX}, 17},                // line down
      {{kbCtrlQ, kbCtrlR}, 0},        // Ctrl+Q Ctrl+R: text home
      {{kbCtrlQ, 'C'}, 17},           // text end
      {{kbCtrlQ, 's'}, 12},           // line home
      {{kbCtrlE}, 0},                 // line up
      {{kbCtrlD, kbCtrlD}, 2},        // char right twice
      {{kbCtrlS}, 1},                 // char left
  };
  for (auto& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(Editor->Caret, c.caret) << std::hex << *c.keys.begin();
  }
}

TEST_F(EditorEventsTest, SearchKeysBecomeCommandsForTheSearch) {
  for (uint16_t second : {uint16_t{'f'}, uint16_t{'F'}, uint16_t{kbCtrlF}}) {
    Key(kbCtrlQ);
    TEvent event = KeyDownEvent(second);
    Editor->ConvertEvent(event);
    EXPECT_EQ(event.What, evCommand) << second;
    EXPECT_EQ(event.Message.Command, cmFind) << second;
  }
}

// Any editor, not only a file editor, carries out the search commands.
TEST_F(EditorEventsTest, PlainEditorSearchesAgainWithCtrlL) {
  std::string savedText = FindText;
  uint16_t savedOptions = EditorOptions;
  FindText = "DEF";
  EditorOptions = eoBackupFiles;
  Load("abc def def");
  TEvent event = Key(kbCtrlL);
  EXPECT_EQ(event.What, evNothing);
  EXPECT_EQ(Editor->SelStart, 4);
  EXPECT_EQ(Editor->SelEnd, 7);
  Key(kbCtrlL);
  EXPECT_EQ(Editor->SelStart, 8);
  FindText = savedText;
  EditorOptions = savedOptions;
}

// A key outside the prefix's map ends the prefix and is not looked up
// again: typed when printable, passed on otherwise.
TEST_F(EditorEventsTest, UnknownSecondKeyIsTypedOrPassedOn) {
  Load("abc");
  Key(kbCtrlQ);
  Key('x');
  EXPECT_EQ(Text(), "xabc");
  Key(kbCtrlK);
  TEvent left = Key(kbLeft);
  EXPECT_EQ(left.What, evKeyDown);
  EXPECT_EQ(Editor->Caret, 1);
}

TEST_F(EditorEventsTest, ShiftedKeypadSevenSelectsToLineStart) {
  Load("abc def");
  Command(cmLineEnd);
  Key(0x4737, kbLeftShift);
  EXPECT_EQ(Text(), "abc def");
  EXPECT_EQ(Editor->SelStart, 0);
  EXPECT_EQ(Editor->SelEnd, 7);
  EXPECT_EQ(Editor->Caret, 0);
}

TEST_F(EditorEventsTest, TabAndCtrlITypeATab) {
  Key(kbTab);
  Key(kbCtrlI);
  EXPECT_EQ(Text(), "\t\t");
  EXPECT_EQ(Editor->CaretPos.X, 16);
}

TEST_F(EditorEventsTest, OverwriteReplacesButNeverALineEnd) {
  Load("ab\r\ncd");
  Key(kbIns);
  EXPECT_TRUE(Editor->OverwriteMode);
  EXPECT_TRUE(Editor->GetState(sfCursorIns));
  Type("XYZ");  // X and Y replace a and b, Z goes in before the CR
  EXPECT_EQ(Text(), "XYZ\r\ncd");
  Editor->SetSelection(5, 6, false);  // "c" selected
  Type("Q");
  EXPECT_EQ(Text(), "XYZ\r\nQd");
  Key(kbIns);
  EXPECT_FALSE(Editor->GetState(sfCursorIns));
  Type("i");
  EXPECT_EQ(Text(), "XYZ\r\nQid");
}

TEST_F(EditorEventsTest, NewLineCopiesTheIndentationLeftOfTheCaret) {
  // The selection runs from anchor to caret; Enter replaces it, and the
  // new line takes the blanks in front of where the line break goes.
  struct {
    const char* text;
    uint16_t anchor, caret;
    const char* expected;
  } cases[] = {
      {"  \tmov ax", 9, 9, "  \tmov ax\r\n  \t"},
      {"  \tmov ax", 5, 5, "  \tmo\r\n  \tv ax"},
      {"  \tmov ax", 1, 1, " \r\n  \tmov ax"},  // inside the indentation
      {"mov", 3, 3, "mov\r\n"},
      {"    abcd", 2, 6, "  \r\n  cd"},
      {"    abcd", 6, 2, "  \r\n  cd"},
      {"  ab\r\n    cd", 3, 10, "  a\r\n  cd"},
  };
  for (auto& c : cases) {
    Load(c.text);
    Editor->SetSelection(std::min(c.anchor, c.caret), std::max(c.anchor, c.caret), c.caret < c.anchor);
    Key(kbEnter);
    EXPECT_EQ(Text(), c.expected) << c.text << " from " << c.anchor << " to " << c.caret;
  }
  Load("    x");
  Command(cmLineEnd);
  Key(kbCtrlO);
  Key(kbEnter);
  EXPECT_EQ(Text(), "    x\r\n");
}

TEST_F(EditorEventsTest, VerticalMovesStopAtTheEndsOfTheText) {
  Load("one\r\ntwo\r\nthree");
  Key(kbRight);
  Keys({kbDown, kbDown});
  EXPECT_EQ(Editor->Caret, 11);
  Key(kbDown);  // on the last line: to the end of the text
  EXPECT_EQ(Editor->Caret, 15);
  Key(kbPgUp);  // fewer lines above than a page: offset 0
  EXPECT_EQ(Editor->Caret, 0);
}

TEST_F(EditorEventsTest, DeleteCommandsWorkAroundTheCaret) {
  struct {
    uint16_t command;
    uint16_t caret;
    const char* expected;
  } cases[] = {
      {cmBackspace, 5, "onetwo three\r\nx"},  // CR LF counts as one
      {cmBackspace, 6, "one\r\nwo three\r\nx"},
      {cmDeleteChar, 3, "onetwo three\r\nx"},
      {cmDeleteWord, 5, "one\r\nthree\r\nx"},
      {cmDeleteWord, 9, "one\r\ntwo x"},  // over the line end to the next word
      {cmDeleteToLineStart, 7, "one\r\no three\r\nx"},
      {cmDeleteToLineEnd, 7, "one\r\ntw\r\nx"},
      {cmDeleteLine, 7, "one\r\nx"},
  };
  for (auto& c : cases) {
    Load("one\r\ntwo three\r\nx");
    Editor->SetSelection(c.caret, c.caret, false);
    Command(c.command);
    EXPECT_EQ(Text(), c.expected) << c.command << " at " << c.caret;
  }
}

// Deleting the byte between a lone CR and a lone LF leaves the caret
// between the two, where the line start lies behind the caret.
TEST_F(EditorEventsTest, DeletingToTheLineStartBetweenCrAndLf) {
  for (uint16_t command : {cmDeleteToLineStart, cmDeleteLine}) {
    Load("a\rX\nb\r\nc");
    Editor->SetSelection(3, 3, false);
    Command(cmBackspace);
    ASSERT_EQ(Text(), "a\r\nb\r\nc");
    Command(command);
    EXPECT_EQ(Text(), command == cmDeleteLine ? "a\rc" : "a\r\nb\r\nc") << command;
    EXPECT_TRUE(HoldsInvariants(*Editor));
  }
}

TEST_F(EditorEventsTest, BackspaceAndDeleteTakeTheSelectionFirst) {
  Load("abcdef");
  Editor->SetSelection(1, 4, false);
  Command(cmBackspace);
  EXPECT_EQ(Text(), "aef");
  Editor->SetSelection(1, 2, true);
  Command(cmDeleteChar);
  EXPECT_EQ(Text(), "af");
}

TEST_F(EditorEventsTest, BlockSelectionExtendsEveryMove) {
  Load("abc def");
  Key(kbRight);
  Keys({kbCtrlK, 'b'});
  EXPECT_TRUE(Editor->Selecting);
  Keys({kbRight, kbCtrlF});
  EXPECT_EQ(SelectedText(*Editor), "bc ");
  Keys({kbCtrlK, 'h'});
  EXPECT_FALSE(Editor->Selecting);
  EXPECT_FALSE(Editor->HasSelection());
  EXPECT_EQ(Editor->Caret, 4);
}

TEST_F(EditorEventsTest, ClickPlacesTheCaretAndFirstClickOnlyActivates) {
  Load("first\r\n\tsecond\r\nthird");
  Click(10, 1);
  EXPECT_EQ(Editor->Caret, 10);  // column 10 is the 'c' after the tab
  Click(30, 2);  // beyond the line's end
  EXPECT_EQ(Editor->Caret, 21);

  // A second window in front takes the focus; a click back into the
  // editor's window only brings it forward.
  auto* other = new TWindow(TRect(50, 0, 70, 10), "Other", wnNoNumber);
  Desk.Insert(other);
  other->Select();
  EXPECT_FALSE(Editor->GetState(sfActive));
  Click(0, 0);
  EXPECT_TRUE(Editor->GetState(sfActive));
  EXPECT_EQ(Editor->Caret, 21);
  Click(0, 0);
  EXPECT_EQ(Editor->Caret, 0);
  Desk.Delete(other);
  TView::Destroy(other);
}

TEST_F(EditorEventsTest, DoubleClickSelectsWholeLinesAndDragExtendsThem) {
  Load("one\r\ntwo\r\nthree\r\nfour");
  Click(1, 1, true);
  EXPECT_EQ(SelectedText(*Editor), "two\r\n");
  EXPECT_EQ(Editor->Caret, 10);
  Click(1, 1, true, {MouseAt(evMouseMove, Left + 2, Top + 2)});
  EXPECT_EQ(SelectedText(*Editor), "two\r\nthree\r\n");
  Click(2, 2, true, {MouseAt(evMouseMove, Left + 0, Top + 0)});
  EXPECT_EQ(Editor->SelStart, 0);
  EXPECT_EQ(Editor->Caret, 0);
}

TEST_F(EditorEventsTest, ShiftClickAndDragExtendTheSelection) {
  Load("0123456789");
  Click(2, 0, false, {MouseAt(evMouseMove, Left + 5, Top), MouseAt(evMouseMove, Left + 7, Top)});
  EXPECT_EQ(Editor->SelStart, 2);
  EXPECT_EQ(Editor->SelEnd, 7);
  Desk.Pending.clear();
  Send(MouseAt(evMouseDown, Left + 9, Top, false, kbLeftShift));
  EXPECT_EQ(Editor->SelStart, 2);
  EXPECT_EQ(Editor->SelEnd, 9);
}

TEST_F(EditorEventsTest, DraggingBelowTheViewScrollsIt) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  Load(text);
  TEvent held = MouseAt(evMouseAuto, Left + 2, Top + Height + 3);
  Click(2, 5, false, {MouseAt(evMouseMove, Left + 2, Top + Height + 3), held, held, held});
  EXPECT_EQ(Editor->ScrollPos.Y, 3);
  EXPECT_EQ(Editor->CaretPos.Y, 3 + Height - 1);
  EXPECT_EQ(Editor->SelStart, Editor->LineMove(0, 5) + 2);  // from the click at column 2
  EXPECT_EQ(Editor->Caret, Editor->SelEnd);
}

// The bar announces its changes to the window, which passes them on.
TEST_F(EditorEventsTest, ScrollBarsAndViewFollowEachOther) {
  auto* bar = new TScrollBar(TRect(Width + 1, 1, Width + 2, Height + 1));
  Window->Insert(bar);
  Editor->VertScrollBar = bar;
  Load(std::string(60, '\r'));
  EXPECT_EQ(bar->Max, 61 - Height);
  EXPECT_EQ(bar->PgStep, Height - 1);
  bar->SetValue(20);
  EXPECT_EQ(Editor->ScrollPos.Y, 20);
  Command(cmTextEnd);
  EXPECT_EQ(bar->Value, 61 - Height);
  Editor->VertScrollBar = nullptr;
}

TEST_F(EditorEventsTest, WheelScrollsWithoutMovingTheCaret) {
  Load(std::string(60, '\r'));
  TEvent wheel = MouseAt(evMouseWheel, Left + 1, Top + 1);
  wheel.Mouse.Buttons = mbWheelDown;
  Send(wheel);
  Send(wheel);
  EXPECT_EQ(Editor->ScrollPos.Y, 6);
  wheel.Mouse.Buttons = mbWheelUp;
  Send(wheel);
  EXPECT_EQ(Editor->ScrollPos.Y, 3);
  EXPECT_EQ(Editor->Caret, 0);
}

TEST_F(EditorEventsTest, UnknownCommandsAndKeysArePassedOn) {
  EXPECT_EQ(Command(cmSave).What, evCommand);
  EXPECT_EQ(Key(kbF2).What, evKeyDown);
  EXPECT_EQ(Key(kbAltX).What, evKeyDown);
}

class TGrowingEditor : public TEditor {
 public:
  explicit TGrowingEditor(const TRect& r) : TEditor(r, nullptr, nullptr, nullptr, MakeGrowingStorage()) {}
};

// Random keys, prefixes and mouse gestures on a text with every kind of
// line end and a line wider than 16-bit columns, with a clipboard: the
// editors stay sound after every event.
TEST(EditorRandomEvents, KeysAndMouseKeepBothEditorsSound) {
  TScreenBuffer screen{80, 25};
  TView::ScreenBuffer = &screen;
  TView::CurCommandSet = TCommandSet::All();
  TTestDesk desk;
  desk.SetState(sfExposed, true);
  auto* clipWindow = new TWindow(TRect(0, 0, 42, 12), "Clip", wnNoNumber);
  auto* clip = new TGrowingEditor(TRect(1, 1, 41, 11));
  clip->SetUndoEnabled(false);
  clipWindow->Insert(clip);
  desk.Insert(clipWindow);
  auto* window = new TWindow(TRect(0, 0, 42, 12), "Test", wnNoNumber);
  auto* editor = new TGrowingEditor(TRect(1, 1, 41, 11));
  window->Insert(editor);
  desk.Insert(window);
  window->Select();
  Clipboard = clip;
  const std::string text = "  mov\tax, 1\r\nlone\rX\nlf\r\n" + std::string(33000, 'x') + "\r\n\tend";
  ASSERT_TRUE(LoadText(*editor, text));

  const uint16_t keys[] = {'a', ' ', '\t', kbEnter, kbBack, kbDel, kbLeft, kbRight, kbUp, kbDown,
                           kbHome, kbEnd, kbPgUp, kbPgDn, kbCtrlPgUp, kbCtrlPgDn, kbCtrlY, kbCtrlT,
                           kbCtrlU, kbShiftIns, kbShiftDel, kbCtrlIns, kbCtrlDel, kbIns, kbCtrlA,
                           kbCtrlF, kbCtrlO};
  const uint16_t secondKeys[] = {'y', 'h', 'c', 'r', 's', 'd', 'b', 'k'};
  std::mt19937 random(5);
  for (int step = 0; step < 20000; ++step) {
    int kind = random() % 20;
    if (kind < 2) {
      TEvent prefix = KeyDownEvent(kind == 0 ? kbCtrlQ : kbCtrlK);
      desk.HandleEvent(prefix);
      TEvent second = KeyDownEvent(secondKeys[random() % std::size(secondKeys)]);
      desk.HandleEvent(second);
    } else if (kind < 3) {
      desk.Pending.clear();
      for (int n = random() % 4; n > 0; --n) {
        desk.Pending.push_back(MouseAt(random() % 2 ? evMouseMove : evMouseAuto,
                                       static_cast<int>(random() % 60) - 10, static_cast<int>(random() % 20) - 5));
      }
      TEvent click = MouseAt(evMouseDown, 1 + random() % 40, 1 + random() % 10, random() % 3 == 0);
      desk.HandleEvent(click);
    } else {
      TEvent key = KeyDownEvent(keys[random() % std::size(keys)], random() % 4 == 0 ? kbLeftShift : 0);
      desk.HandleEvent(key);
    }
    if (editor->TextLen < 100) ASSERT_TRUE(LoadText(*editor, text));
    ASSERT_TRUE(editor->Caret == editor->SelStart || editor->Caret == editor->SelEnd) << step;
    ASSERT_LE(editor->SelEnd, editor->TextLen) << step;
    if (step % 16 == 0) {
      ASSERT_TRUE(HoldsInvariants(*editor)) << "step " << step;
      ASSERT_TRUE(HoldsInvariants(*clip)) << "step " << step;
    }
  }
  Clipboard = nullptr;
  desk.Delete(window);
  TView::Destroy(window);
  desk.Delete(clipWindow);
  TView::Destroy(clipWindow);
  TView::ScreenBuffer = nullptr;
}

}  // namespace
