/*
 * Runs copy, cut and paste between two editors by keys and commands, the second one being set as
 * the global Clipboard. A copy replaces the selection in the clipboard editor and leaves the new
 * bytes selected, and a paste takes that selection, not the whole text. The fixture adds its
 * window to the desk of the view fixture, so the base SetUp has to run first and the base TearDown
 * last.
 */
#include <gtest/gtest.h>

#include "editor/editor_commands.h"
#include "editor_view_fixture.h"

namespace {

// The clipboard is a second editor with a growing buffer, as the
// application makes it, in a window of its own behind the editor's.
class EditorClipboardTest : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    ClipWindow = new TWindow(TRect(0, 12, 42, 24), "Clipboard", wnNoNumber);
    ClipEditor = new TClipEditor(TRect(1, 1, 41, 11));
    // Without undo the clipboard editor holds back no deleted bytes, which leaves its buffer to
    // the copied text.
    ClipEditor->SetUndoEnabled(false);
    ClipWindow->Insert(ClipEditor);
    Desk.InsertBefore(ClipWindow, nullptr);
    Clipboard = ClipEditor;
  }
  void TearDown() override {
    // Cleared before the editor it points to is destroyed along with its window.
    Clipboard = nullptr;
    Desk.Delete(ClipWindow);
    TView::Destroy(ClipWindow);
    EditorViewTest::TearDown();
  }
  std::string ClipContent() const { return SelectedText(*ClipEditor); }

  struct TClipEditor : TEditor {
    explicit TClipEditor(const TRect& r) : TEditor(r, nullptr, nullptr, nullptr, MakeGrowingStorage()) {}
  };
  TWindow* ClipWindow = nullptr;
  TClipEditor* ClipEditor = nullptr;
};

TEST_F(EditorClipboardTest, CopyCutAndPasteGoThroughTheClipboardsSelection) {
  Load("alpha beta gamma");
  Editor->SetSelection(6, 10, false);
  Key(kbCtrlIns);
  EXPECT_EQ(ClipContent(), "beta");
  EXPECT_EQ(Text(), "alpha beta gamma");
  Editor->SetSelection(0, 5, true);
  Keys({kbCtrlK, 'y'});  // cut
  EXPECT_EQ(ClipContent(), "alpha");
  EXPECT_EQ(TextOf(*ClipEditor), "alpha");  // the second copy replaced the first
  EXPECT_EQ(Text(), " beta gamma");
  Command(cmTextEnd);
  Key(kbShiftIns);
  EXPECT_EQ(Text(), " beta gammaalpha");
  EXPECT_FALSE(Editor->HasSelection());
  EXPECT_FALSE(ClipEditor->Modified);
  EXPECT_TRUE(TView::CommandEnabled(cmPaste));
}

TEST_F(EditorClipboardTest, CopyWithNothingSelectedEmptiesTheClipboard) {
  Load("text");
  Editor->SetSelection(0, 4, false);
  Keys({kbCtrlK, 'k'});
  ASSERT_EQ(ClipContent(), "text");
  // Copying the empty selection replaces the selected "text" in the clipboard with nothing.
  Editor->SetSelection(2, 2, false);
  Keys({kbCtrlK, 'k'});
  EXPECT_EQ(ClipContent(), "");
  // Pasting nothing deletes the selection.
  Editor->SetSelection(1, 3, false);
  Keys({kbCtrlK, 'c'});
  EXPECT_EQ(Text(), "tt");
}

TEST_F(EditorClipboardTest, CopyGoesWhereTheClipboardsCaretWas) {
  Load("one two");
  Editor->SetSelection(0, 3, false);
  Key(kbCtrlIns);
  // This drops the clipboard's selection, so the next copy has nothing to replace: "two" goes in
  // at 0 before "one" and alone is selected, which is why the paste yields "two" and not "twoone".
  ClipEditor->SetSelection(0, 0, false);  // a click into the clipboard window
  Editor->SetSelection(4, 7, false);
  Key(kbCtrlIns);
  EXPECT_EQ(TextOf(*ClipEditor), "twoone");
  Command(cmTextEnd);
  Key(kbShiftIns);
  EXPECT_EQ(Text(), "one twotwo");
}

TEST_F(EditorClipboardTest, UndoAfterPasteRestoresTheReplacedText) {
  Load("keep old text");
  Editor->SetSelection(0, 4, false);
  Key(kbCtrlIns);
  Editor->SetSelection(5, 8, false);
  Key(kbShiftIns);
  EXPECT_EQ(Text(), "keep keep text");
  Key(kbCtrlU);
  EXPECT_EQ(Text(), "keep old text");
  EXPECT_EQ(SelectedText(*Editor), "old");
}

TEST_F(EditorClipboardTest, ClipboardCannotCopyToOrPasteFromItself) {
  ASSERT_TRUE(LoadText(*ClipEditor, "clip"));
  ClipEditor->SetSelection(0, 4, false);
  // A copy from the clipboard to itself reports failure, and a cut deletes only after a copy that
  // succeeded, so the ClipCut below leaves the text alone.
  EXPECT_FALSE(ClipEditor->ClipCopy());
  ClipEditor->ClipPaste();
  ClipEditor->ClipCut();
  EXPECT_EQ(TextOf(*ClipEditor), "clip");
  ClipEditor->SetSelection(4, 4, false);
  ClipEditor->InsertText("x", 1, false);
  EXPECT_EQ(ClipEditor->UndoInserted + ClipEditor->UndoDeleted, 0);
  ClipEditor->Undo();
  EXPECT_EQ(TextOf(*ClipEditor), "clipx");
  EXPECT_FALSE(ClipEditor->Modified);
}

TEST_F(EditorClipboardTest, FailedCopyDeletesNothingInACut) {
  DialogRecorder dialogs;
  Load(std::string(8000, 'a'));
  ASSERT_TRUE(LoadText(*ClipEditor, std::string(60000, 'c')));
  // Copying 6000 bytes behind or before the 60000 would make 66000, more than a 16-bit length can
  // count. The insertion is refused with one edBufferFull question.
  Editor->SetSelection(0, 6000, false);
  Key(kbShiftDel);
  EXPECT_EQ(dialogs.Cases, std::vector<int16_t>{edBufferFull});
  EXPECT_EQ(Editor->TextLen, 8000);
  EXPECT_EQ(ClipEditor->TextLen, 60000);
  EXPECT_EQ(ClipContent(), "");
}

TEST_F(EditorClipboardTest, NoClipboardMeansNothingHappens) {
  Clipboard = nullptr;
  Load("abc");
  Editor->SetSelection(0, 3, false);
  // With nowhere to copy to, a cut that still deleted would lose the text; the paste must not
  // delete the selection either.
  Key(kbShiftDel);
  Key(kbShiftIns);
  EXPECT_EQ(Text(), "abc");
}

}  // namespace
