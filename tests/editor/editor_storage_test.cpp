#include "editor/editor_storage.h"

#include <gtest/gtest.h>

#include <string>

#include "buffer_fixture.h"
#include "editor/file_editor.h"
#include "platform/dos/memory_block.h"
#include "platform/ui/commands.h"

namespace {

TEST(EditorStorage, GrowingCapacityRule) {
  struct {
    uint32_t size;
    uint16_t capacity;
  } cases[] = {{0, 0}, {1, 4096}, {4096, 4096}, {4097, 8192}, {61439, 61440}, {61440, 61440},
               {61441, 65520}, {65520, 65520}};
  for (auto c : cases) EXPECT_EQ(GrowingCapacityFor(c.size), c.capacity) << c.size;
}

TEST(EditorStorage, FileEditorStartsAtZeroAndGrowsOnFirstKey) {
  TEditorBuffer editor(MakeGrowingStorage());
  EXPECT_TRUE(editor.EditorValid);
  EXPECT_EQ(editor.Capacity, 0);
  ASSERT_TRUE(editor.InsertText("x", 1, false));
  EXPECT_EQ(editor.Capacity, 4096);
}

// Growing moves the text behind the gap and the kept undo bytes to the new
// end; shrinking moves them back.
TEST(EditorStorage, GrowthAndShrinkKeepTextAndUndoBytes) {
  TEditorBuffer editor(MakeGrowingStorage());
  std::string text;
  for (int i = 0; i < 4096; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(LoadText(editor, text));
  ASSERT_EQ(editor.Capacity, 4096);
  editor.SetSelection(1000, 1000, false);
  editor.DeleteRange(1000, 1003, false);  // keeps 3 bytes: text plus kept is 4096
  ASSERT_TRUE(editor.InsertText("XYZW", 4, false));
  EXPECT_EQ(editor.Capacity, 8192);
  EXPECT_EQ(TextOf(editor), text.substr(0, 1000) + "XYZW" + text.substr(1003));
  EXPECT_EQ(KeptText(editor), text.substr(1000, 3));
  editor.Undo();
  EXPECT_EQ(TextOf(editor), text);
  EXPECT_TRUE(HoldsInvariants(editor));
  editor.SetSelection(0, 0, false);  // ends the group: the kept bytes are dropped
  EXPECT_EQ(editor.Capacity, 4096);
  EXPECT_EQ(TextOf(editor), text);
}

// Undo drops the inserted bytes before it puts the kept ones back, so the
// text it needs can fall into a smaller capacity step than the buffer has:
// the buffer must not shrink over the kept bytes before they are read.
TEST(EditorStorage, UndoThatNeedsLessThanTheCapacityKeepsTheDeletedBytes) {
  TEditorBuffer editor(MakeGrowingStorage());
  std::string text;
  for (int i = 0; i < 16000; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(LoadText(editor, text));
  editor.SetSelection(2000, 5000, true);
  ASSERT_TRUE(editor.DeleteSelection());
  ASSERT_TRUE(editor.InsertText(std::string(500, '#').data(), 500, false));
  ASSERT_EQ(editor.Capacity, 20480);  // 13,500 text and 3,000 kept bytes
  editor.Undo();
  EXPECT_EQ(TextOf(editor), text);
  EXPECT_EQ(SelectedText(editor), text.substr(2000, 3000));
  EXPECT_EQ(editor.Capacity, 16384);
  EXPECT_TRUE(HoldsInvariants(editor));
}

TEST(EditorStorage, OneByteOverTheLastStepTakesTheWholeSegment) {
  TEditorBuffer editor(MakeGrowingStorage());
  ASSERT_TRUE(LoadText(editor, std::string(61440, 'a')));
  EXPECT_EQ(editor.Capacity, 61440);
  editor.SetSelection(30000, 30000, false);
  ASSERT_TRUE(editor.InsertText("b", 1, false));
  EXPECT_EQ(editor.Capacity, 65520);
  EXPECT_EQ(editor.TextLen, 61441);
  EXPECT_EQ(editor.CharAt(30000), 'b');
  EXPECT_EQ(editor.CharAt(61440), 'a');
}

// The limit counts the kept undo bytes too: 65,519 bytes of text and one
// kept byte leave no room for another.
TEST(EditorStorage, InsertionPastTheLimitIsRefusedUnchanged) {
  TEditorBuffer editor(MakeGrowingStorage());
  TBufferFullRecorder view(editor);
  ASSERT_TRUE(LoadText(editor, std::string(65520, 'a')));
  editor.SetSelection(100, 100, false);
  editor.DeleteRange(99, 100, false);
  ASSERT_EQ(editor.UndoDeleted, 1);
  std::string before = TextOf(editor);

  EXPECT_FALSE(editor.InsertText("x", 1, false));
  editor.SetSelection(90, 99, false);  // the caret stays: still the same group
  EXPECT_FALSE(editor.InsertText("x", 1, false));
  EXPECT_EQ(view.Reports, 2);
  EXPECT_EQ(TextOf(editor), before);
  EXPECT_FALSE(editor.HasSelection());
  EXPECT_EQ(editor.Caret, 99);
  EXPECT_TRUE(HoldsInvariants(editor));
  editor.Undo();  // the group survived the refusals
  EXPECT_EQ(TextOf(editor), std::string(65520, 'a'));
}

TEST(EditorStorage, PlainEditorHasAFixedCapacity) {
  TEditorBuffer editor(MakeFixedStorage(8));
  TBufferFullRecorder view(editor);
  EXPECT_EQ(editor.Capacity, 8);
  EXPECT_TRUE(editor.SetCapacity(8));
  EXPECT_FALSE(editor.SetCapacity(9));
  EXPECT_EQ(editor.Capacity, 8);
  ASSERT_TRUE(editor.InsertText("12345678", 8, false));
  EXPECT_FALSE(editor.InsertText("9", 1, false));
  EXPECT_EQ(TextOf(editor), "12345678");
  EXPECT_EQ(view.Reports, 1);
}

class MemoryBudgetTest : public testing::Test {
 protected:
  void SetUp() override {
    size_t inUse = 0;
    for (TMemoryBlock* block : MemoryBlocks()) inUse += block->Size();
    InUse = inUse;
  }
  void TearDown() override { SetMemoryBlockBudget(Saved); }
  size_t Saved = MemoryBlockBudget();
  size_t InUse = 0;
};

TEST_F(MemoryBudgetTest, NoMemoryForTheBufferLeavesAnInvalidEmptyEditor) {
  DialogRecorder dialogs;
  SetMemoryBlockBudget(InUse);
  TEditorBuffer editor(MakeGrowingStorage());
  EXPECT_FALSE(editor.EditorValid);
  EXPECT_EQ(editor.Capacity, 0);
  EXPECT_EQ(editor.TextLen, 0);
  TBufferFullRecorder view(editor);
  EXPECT_FALSE(editor.InsertText("a", 1, false));
  EXPECT_EQ(editor.TextLen, 0);
  EXPECT_EQ(view.Reports, 1);
  EXPECT_EQ(dialogs.Cases, std::vector<int16_t>{}) << "a bare buffer asks no one";

  // The editor view says so once it stands.
  TFileEditor fileEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, "");
  EXPECT_FALSE(fileEditor.Valid(cmValid));
  EXPECT_EQ(dialogs.Cases, std::vector<int16_t>{edBufferFull});
}

TEST_F(MemoryBudgetTest, BlockThatCannotGrowRefusesTheInsertion) {
  SetMemoryBlockBudget(InUse + 4096);
  TEditorBuffer editor(MakeGrowingStorage());
  TBufferFullRecorder view(editor);
  ASSERT_TRUE(LoadText(editor, std::string(4096, 'a')));
  EXPECT_FALSE(editor.InsertText("b", 1, false));
  EXPECT_EQ(view.Reports, 1);
  EXPECT_EQ(editor.Capacity, 4096);
  EXPECT_EQ(TextOf(editor), std::string(4096, 'a'));
}

}  // namespace
