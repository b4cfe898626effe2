/*
 * Checks an editor window on a desk drawn into an 80 by 25 character buffer: where its scroll bars
 * and indicator sit, what the frame prints and what closing does. SetUp points TView's static
 * screen and command set at the fixture before a window is inserted, and TearDown empties the desk
 * before it takes the screen away. The tests call the window and its editor directly, answer the
 * editor's questions through the scripted dialog hook, and then read properties or screen cells
 * back. Clipboard is a global that the code under test reads too, so a test that sets it leaves
 * the clearing to TearDown.
 */
#include "editor/edit_window.h"

#include <gtest/gtest.h>

#include <string>

#include "buffer_fixture.h"
#include "dialog_script.h"
#include "editor/editor_commands.h"
#include "editor/indicator.h"
#include "platform/term/cp437.h"
#include "platform/ui/scroll_bar.h"
#include "support/temp_dir.h"
#include "test_desk.h"

namespace {

class EditWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    TView::ScreenBuffer = &Screen;
    TView::CurCommandSet = TCommandSet::All();
    Desk.SetState(sfExposed, true);
  }
  void TearDown() override {
    // Cleared first, so that no window left on the desk is torn down while its editor still counts
    // as the clipboard.
    Clipboard = nullptr;
    while (Desk.First()) TView::Destroy(Desk.First());
    TView::ScreenBuffer = nullptr;
  }
  TEditWindow* Insert(TEditWindow* window) {
    Desk.Insert(window);
    window->Select();
    return window;
  }
  std::string ScreenRow(int y) const {
    std::string row;
    for (int x = 0; x < Screen.Width(); ++x) row += static_cast<char>(Screen.At(x, y).Char);
    return row;
  }
  // Compares addresses only and never follows view, so it may be asked about a window that Close
  // has already destroyed.
  bool OnDesk(TView* view) const {
    return Desk.FirstThat([&](TView* p) { return p == view; }) != nullptr;
  }

  TScreenBuffer Screen{80, 25};
  TTestDesk Desk;
  TTempDir Dir;
  TDialogScript Dialogs;
};

TEST_F(EditWindowTest, ScrollBarsAndIndicatorSitOnTheFrameWhileActive) {
  auto* window = new TEditWindow(TRect(0, 0, 60, 20), "", 3);
  TFileEditor* editor = window->Editor;
  EXPECT_EQ(window->Number, 3);
  EXPECT_TRUE(window->Options & ofTileable);
  EXPECT_EQ(editor->GetBounds(), TRect(1, 1, 59, 19));
  ASSERT_NE(editor->HorzScrollBar, nullptr);
  ASSERT_NE(editor->VertScrollBar, nullptr);
  ASSERT_NE(editor->Indicator, nullptr);
  TView* indicator = editor->Indicator->LinkedView();
  // Right and bottom edges are exclusive. In a 60 by 20 window the last row is 19, where the
  // indicator takes columns 2 to 15 and the horizontal bar 18 to 57, so the two never overlap.
  EXPECT_EQ(editor->HorzScrollBar->GetBounds(), TRect(18, 19, 58, 20));
  EXPECT_EQ(editor->VertScrollBar->GetBounds(), TRect(59, 1, 60, 19));
  EXPECT_EQ(indicator->GetBounds(), TRect(2, 19, 16, 20));
  for (TView* view : {static_cast<TView*>(editor->HorzScrollBar),
                      static_cast<TView*>(editor->VertScrollBar), indicator}) {
    EXPECT_FALSE(view->GetState(sfVisible));
  }

  Insert(window);
  for (TView* view : {static_cast<TView*>(editor->HorzScrollBar),
                      static_cast<TView*>(editor->VertScrollBar), indicator}) {
    EXPECT_TRUE(view->GetState(sfVisible));
  }
  // The indicator keeps to the bottom line when the window grows.
  window->Locate(TRect(0, 0, 70, 24));
  EXPECT_EQ(indicator->GetBounds(), TRect(2, 23, 16, 24));

  TPoint min, max;
  window->SizeLimits(min, max);
  EXPECT_EQ(min.x, 23);
}

TEST_F(EditWindowTest, TitleIsClipboardUntitledOrTheFullPath) {
  std::string path = Dir.Write("PROG.ASM", "x");
  auto* named = new TEditWindow(TRect(0, 0, 60, 20), path, 1);
  auto* untitled = new TEditWindow(TRect(0, 0, 60, 20), "", 2);
  auto* clip = new TEditWindow(TRect(0, 0, 60, 20), "", 0);
  // Set after the windows are built: the title follows the global at the time of the call, not the
  // window number 0.
  Clipboard = clip->Editor;
  EXPECT_EQ(named->GetTitle(80), path);
  EXPECT_EQ(untitled->GetTitle(80), "Untitled");
  EXPECT_EQ(clip->GetTitle(80), "Clipboard");
  EXPECT_EQ(untitled->GetTitle(4), "Unti");
  // These windows were never inserted, so TearDown would not find them on the desk.
  for (TEditWindow* w : {named, untitled, clip}) TView::Destroy(w);
}

TEST_F(EditWindowTest, FrameShowsAUtf8NameInCodePage437AndTheTitleKeepsItsBytes) {
  // The name's bytes as the file system holds them: UTF-8.
  std::string path = Dir.Write("Prüfung€.ASM", "x");
  auto* window = Insert(new TEditWindow(TRect(0, 0, 78, 20), path, 1));
  EXPECT_EQ(window->GetTitle(200), path) << "building and printing open it by these bytes";
  EXPECT_EQ(window->FrameTitle(200), ToCp437(Dir.Path() + "/Prüfung") + kNameStandIn + ".ASM");
  // The screen row is code page 437: "ü", not the "├╝" of its UTF-8 bytes.
  EXPECT_NE(ScreenRow(0).find(ToCp437("Prüfung") + kNameStandIn + ".ASM"), std::string::npos);
  EXPECT_EQ(ScreenRow(0).find('\xC3'), std::string::npos);
}

TEST_F(EditWindowTest, SaveAsShowsTheNewTitleAtOnce) {
  auto* window = Insert(new TEditWindow(TRect(0, 0, 60, 20), "", 1));
  EXPECT_NE(ScreenRow(0).find("Untitled"), std::string::npos);
  std::string name = Dir / "N.ASM";
  // The script must be ready before SaveAs, which asks from inside the call; the fill writes the
  // name into the argument before cmOK is returned.
  Dialogs.Expect(edSaveAs, cmOK, ChooseName(name));
  ASSERT_TRUE(window->Editor->SaveAs());
  // A long path is cut by the frame; its start shows.
  EXPECT_NE(ScreenRow(0).find(name.substr(0, 20)), std::string::npos) << ScreenRow(0);
  EXPECT_EQ(ScreenRow(0).find("Untitled"), std::string::npos);
}

TEST_F(EditWindowTest, ClosingTheClipboardOnlyHidesIt) {
  auto* clip = Insert(new TEditWindow(TRect(0, 0, 60, 20), "", 0));
  Clipboard = clip->Editor;
  ASSERT_TRUE(clip->Editor->InsertText("kept", 4, true));
  clip->Close();
  EXPECT_TRUE(OnDesk(clip));
  EXPECT_FALSE(clip->GetState(sfVisible));
  EXPECT_EQ(TextOf(*clip->Editor), "kept");

  auto* other = Insert(new TEditWindow(TRect(0, 0, 60, 20), "", 1));
  // An unmodified window closes without a question; the empty script would have answered cmCancel
  // and kept it on the desk.
  other->Close();
  EXPECT_FALSE(OnDesk(other));
}

TEST_F(EditWindowTest, ModifiedWindowStaysOpenWhenTheQuestionIsCancelled) {
  auto* window = Insert(new TEditWindow(TRect(0, 0, 60, 20), "", 1));
  ASSERT_TRUE(window->Editor->InsertText("x", 1, false));
  Dialogs.Expect(edSaveUntitled, cmCancel);
  window->Close();
  EXPECT_TRUE(OnDesk(window));
  Dialogs.Expect(edSaveUntitled, cmNo);
  window->Close();
  EXPECT_FALSE(OnDesk(window));
}

TEST_F(EditWindowTest, IndicatorShowsLineAndColumnAroundAFixedColon) {
  auto* window = Insert(new TEditWindow(TRect(0, 0, 60, 20), "", 1));
  auto* indicator = static_cast<TIndicator*>(window->Editor->Indicator->LinkedView());
  auto cells = [&] {
    std::string s;
    for (int x = 2; x < 16; ++x) s += static_cast<char>(Screen.At(x, 19).Char);
    return s;
  };
  const std::string dbl(1, '\xCD');
  // The value is column, then line, both from zero, and is shown as line:column from one. Three
  // frame cells, a blank and "123" put the colon in cell 7; below, five cells, a blank and "1" put
  // it there again.
  indicator->SetValue({3, 122}, false);
  EXPECT_EQ(cells(), dbl + dbl + dbl + " 123:4 " + dbl + dbl + dbl + dbl);
  EXPECT_EQ(Screen.At(2 + 7, 19).Char, ':');
  EXPECT_EQ(Screen.At(2, 19).Attr, window->MapColor(2));  // the active frame's colour

  indicator->SetValue({99, 0}, true);
  EXPECT_EQ(cells(), std::string("\x0F") + dbl + dbl + dbl + dbl + " 1:100 " + dbl + dbl);

  // While the window is dragged the frame line is single and so is this.
  window->SetState(sfDragging, true);
  // Column 3 is read because column 2 now holds the modified mark. 0xC4 is the single horizontal
  // line of code page 437, 0xCD the double one.
  EXPECT_EQ(Screen.At(3, 19).Char, 0xC4);
  EXPECT_EQ(Screen.At(3, 19).Attr, window->MapColor(3));
  window->SetState(sfDragging, false);
  EXPECT_EQ(Screen.At(3, 19).Char, 0xCD);

  // Typing reaches the indicator through the editor.
  window->Editor->InsertText("ab", 2, false);
  EXPECT_EQ(indicator->Position, (TEditorPoint{2, 0}));
  EXPECT_TRUE(indicator->Modified);
}

}  // namespace
