/*
 * Checks the gap buffer behind the editor: edits, selection, caret position, line count and the
 * single undo level. The fixture tests run short sequences with known offsets and compare text,
 * kept bytes and counters. The model tests apply random operations to a buffer and to a plain
 * string side by side and stop a run at the first difference. Loading, reading back and the
 * invariant check come from the buffer fixture, which joins the bytes on both sides of the gap.
 */
#include "editor/editor_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <type_traits>
#include <utility>

#include "buffer_fixture.h"

namespace {

// Only the buffer changes its state; the view and everyone else read it.
template <typename Field>
constexpr bool kReadOnly = !std::is_assignable_v<Field, std::remove_cvref_t<Field>>;
// The doubled parentheses make decltype yield an lvalue reference. Without them a plain integer
// member would give a bare integer type, which is never assignable, and the check would pass for a
// writable field.
#define VARNO_READ_ONLY(field) static_assert(kReadOnly<decltype((std::declval<TEditorBuffer&>().field))>, #field)
VARNO_READ_ONLY(Buffer);
VARNO_READ_ONLY(SelStart);
VARNO_READ_ONLY(SelEnd);
VARNO_READ_ONLY(Caret);
VARNO_READ_ONLY(GapLen);
VARNO_READ_ONLY(TextLen);
VARNO_READ_ONLY(CaretPos);
VARNO_READ_ONLY(ScrollPos);
VARNO_READ_ONLY(Modified);
VARNO_READ_ONLY(UndoEnabled);
#undef VARNO_READ_ONLY

class EditorBufferTest : public testing::Test {
 protected:
  TEditorBuffer Editor{MakeGrowingStorage()};

  // Goes in byte by byte, like keystrokes, so several calls must join into one undo group. A
  // failed assertion leaves only this helper, not the calling test.
  void Type(const std::string& s) {
    for (char c : s) ASSERT_TRUE(Editor.InsertText(&c, 1, false));
  }
  // With a selection, the last argument makes DeleteRange take the selection instead of the range
  // given; RunRandomEdits relies on the same rule.
  void Backspace() { Editor.DeleteRange(Editor.PrevChar(Editor.Caret), Editor.Caret, true); }
  void Delete() { Editor.DeleteRange(Editor.Caret, Editor.NextChar(Editor.Caret), true); }
  void MoveTo(uint16_t p) { Editor.SetSelection(p, p, false); }
};

TEST_F(EditorBufferTest, InsertionReplacesTheSelectionAndTracksLines) {
  ASSERT_TRUE(LoadText(Editor, "one\r\ntwo\r\nthree"));
  Editor.SetSelection(3, 10, false);  // "\r\ntwo\r\n"
  ASSERT_TRUE(Editor.InsertText("-", 1, false));
  EXPECT_EQ(TextOf(Editor), "one-three");
  EXPECT_EQ(Editor.Extent.Y, 1);
  EXPECT_EQ(Editor.Caret, 4);
  EXPECT_FALSE(Editor.HasSelection());
  EXPECT_TRUE(Editor.Modified);
  EXPECT_TRUE(HoldsInvariants(Editor));

  ASSERT_TRUE(Editor.InsertText("\r\n\tx", 4, true));
  EXPECT_EQ(SelectedText(Editor), "\r\n\tx");
  EXPECT_EQ(Editor.Caret, Editor.SelEnd);
  // The tab runs from column 0 to 8 and the x takes column 8, so the caret stands at column 9 of
  // the second line.
  EXPECT_EQ(Editor.CaretPos, (TEditorPoint{9, 1}));
  EXPECT_TRUE(HoldsInvariants(Editor));
}

TEST_F(EditorBufferTest, LoadingResetsTheEditor) {
  Type("abc");
  // A lone CR ends a line too: two of them make three lines.
  ASSERT_TRUE(LoadText(Editor, "x\ry\rz"));
  EXPECT_EQ(Editor.Caret, 0);
  EXPECT_EQ(Editor.Extent.Y, 3);
  EXPECT_EQ(Editor.UndoInserted, 0);
  EXPECT_FALSE(Editor.Modified);
  EXPECT_TRUE(HoldsInvariants(Editor));
}

TEST_F(EditorBufferTest, TypingThenBackspacingKeepsNothing) {
  Type("abc");
  Backspace();
  Backspace();
  // Backspacing over letters typed in the same group only lowers the inserted count, 3 to 1;
  // nothing is kept, as undo has no old text to restore.
  EXPECT_EQ(Editor.UndoInserted, 1);
  EXPECT_EQ(Editor.UndoDeleted, 0);
  Editor.Undo();
  EXPECT_EQ(TextOf(Editor), "");
}

TEST_F(EditorBufferTest, UndoPutsBackTheDeletedLettersSelected) {
  ASSERT_TRUE(LoadText(Editor, "hello"));
  MoveTo(5);
  Backspace();
  Backspace();
  EXPECT_EQ(Editor.UndoDeleted, 2);
  // The second Backspace puts its l before the kept o, so the bytes stay in text order.
  EXPECT_EQ(KeptText(Editor), "lo");
  Type("p");
  EXPECT_EQ(Editor.UndoInserted, 1);
  Editor.Undo();
  EXPECT_EQ(TextOf(Editor), "hello");
  EXPECT_EQ(SelectedText(Editor), "lo");
  EXPECT_EQ(Editor.Caret, 5);
  EXPECT_EQ(Editor.UndoDeleted + Editor.UndoInserted, 0);
  Editor.Undo();  // one level only
  EXPECT_EQ(TextOf(Editor), "hello");
  EXPECT_TRUE(HoldsInvariants(Editor));
}

TEST_F(EditorBufferTest, DeletingBothSidesOfTheCaretIsOneGroup) {
  ASSERT_TRUE(LoadText(Editor, "first\r\nsecond line\r\nthird"));
  MoveTo(10);  // inside "second line"
  // The line spans 7 to 20 and the caret is at 10, so 3 bytes go from before it and 10 from behind
  // it.
  Editor.DeleteRange(Editor.LineStart(Editor.Caret), Editor.NextLine(Editor.Caret), false);
  EXPECT_EQ(TextOf(Editor), "first\r\nthird");
  EXPECT_EQ(KeptText(Editor), "second line\r\n");
  Delete();  // forward deletion appends behind the kept bytes
  EXPECT_EQ(KeptText(Editor), "second line\r\nt");
  Editor.Undo();
  EXPECT_EQ(TextOf(Editor), "first\r\nsecond line\r\nthird");
  EXPECT_EQ(SelectedText(Editor), "second line\r\nt");
  EXPECT_TRUE(HoldsInvariants(Editor));
}

TEST_F(EditorBufferTest, MovingTheCaretEndsTheGroup) {
  Type("ab");
  // Without this move all four letters would be one group and undo would leave an empty text.
  MoveTo(0);
  Type("xy");
  Editor.Undo();
  EXPECT_EQ(TextOf(Editor), "ab");
}

TEST_F(EditorBufferTest, UndoAfterPasteOverSelectionRestoresIt) {
  TEditorBuffer source(MakeGrowingStorage());
  ASSERT_TRUE(LoadText(source, "PASTE"));
  source.SetSelection(0, 5, false);
  ASSERT_TRUE(LoadText(Editor, "keep old text"));
  Editor.SetSelection(5, 8, false);
  ASSERT_TRUE(Editor.InsertFrom(source));
  EXPECT_EQ(TextOf(Editor), "keep PASTE text");
  EXPECT_FALSE(Editor.HasSelection());
  Editor.Undo();
  EXPECT_EQ(TextOf(Editor), "keep old text");
  EXPECT_EQ(SelectedText(Editor), "old");
}

TEST_F(EditorBufferTest, InsertFromCopiesTheSelectionOnEitherSideOfTheGap) {
  TEditorBuffer source(MakeGrowingStorage());
  ASSERT_TRUE(LoadText(source, "0123456789"));
  for (bool caretAtStart : {true, false}) {
    // The gap lies at the caret: at 2 the selected bytes are behind it, at 6 before it.
    source.SetSelection(2, 6, caretAtStart);
    ASSERT_TRUE(LoadText(Editor, ""));
    ASSERT_TRUE(Editor.InsertFrom(source));
    EXPECT_EQ(TextOf(Editor), "2345") << caretAtStart;
  }
}

// Random edits and moves, checked against a plain string after every step;
// undo must give back the text as it was when the group began. Near the
// limit, insertions may be long and may be refused, and so may undo.
struct TRandomEditRun {
  // A fixed seed repeats the same run, so the step number in a failure can be reached again.
  uint32_t Seed;
  std::string Text;   // loaded first
  size_t GrowUntil;   // no insertions once the text is this long
  size_t LongInsert;  // every third insertion up to this long, 0 for none
  int Steps;
};

void RunRandomEdits(const TRandomEditRun& run) {
  std::mt19937 random(run.Seed);
  TEditorBuffer editor(MakeGrowingStorage());
  std::string text = run.Text, groupStart = text;
  ASSERT_TRUE(LoadText(editor, text));
  uint16_t selStart = 0, selEnd = 0, caret = 0;
  const char alphabet[] = "ab \t\r\n_x";
  for (int step = 0; step < run.Steps; ++step) {
    // 0 to 2 select, 3 to 7 insert, 8 is Backspace, 9 is Delete, 10 is undo.
    int op = random() % 11;
    if (op < 3) {
      uint16_t a = random() % (text.size() + 1), b = random() % (text.size() + 1);
      if (a > b) std::swap(a, b);
      bool atStart = random() % 2;
      uint16_t target = atStart ? a : b;
      editor.SetSelection(a, b, atStart);
      // Only a caret that really moves ends the group; a new selection with the caret in the same
      // place leaves the undo target as it was. Must run before the old caret is overwritten
      // below.
      if (target != caret) groupStart = text;
      selStart = a, selEnd = b, caret = target;
    } else if (op < 8) {
      size_t length = run.LongInsert && random() % 3 == 0 ? random() % run.LongInsert : random() % 6;
      std::string bytes;
      while (bytes.size() < length) bytes += alphabet[random() % (sizeof alphabet - 1)];
      // The empty insertion still runs and deletes the selection, if there is one.
      if (text.size() > run.GrowUntil) bytes.clear();
      bool select = random() % 4 == 0;
      // Taken before the call, which changes both counts. Kept undo bytes share the limit with the
      // text, so they count here.
      size_t room = editor.TextLen + editor.UndoDeleted + bytes.size();
      if (editor.InsertText(bytes.data(), static_cast<uint16_t>(bytes.size()), select)) {
        text.replace(selStart, selEnd - selStart, bytes);
        caret = selStart + bytes.size();
        selStart = select ? selStart : caret;
        selEnd = caret;
      } else {
        // Refused only past the limit; the selection collapses at the caret.
        ASSERT_GT(room, kMaxBufferSize) << "step " << step;
        selStart = selEnd = caret;
      }
    } else if (op < 10) {
      // Backspace or Delete: the selection, else one character, where a
      // CR LF pair counts as one.
      bool back = op == 8;
      if (selStart == selEnd) {
        size_t a = caret, b = caret;
        // Behind "a\r\n" at 3 this steps back to 1, but behind a lone LF or CR by one byte.
        if (back && a > 0) a -= a > 1 && text[a - 2] == '\r' && text[a - 1] == '\n' ? 2 : 1;
        if (!back && b < text.size()) b += b + 1 < text.size() && text.compare(b, 2, "\r\n") == 0 ? 2 : 1;
        text.erase(a, b - a);
        caret = a;
      } else {
        text.erase(selStart, selEnd - selStart);
        caret = selStart;
      }
      selStart = selEnd = caret;
      uint16_t p = editor.Caret;
      if (back) editor.DeleteRange(editor.PrevChar(p), p, true);
      else editor.DeleteRange(p, editor.NextChar(p), true);
    } else {
      bool hadGroup = editor.UndoDeleted + editor.UndoInserted > 0;
      // The length undo would produce: inserted bytes leave, kept bytes return. Read beforehand,
      // since Undo clears the counts.
      bool fits = uint32_t{editor.TextLen} - editor.UndoInserted + editor.UndoDeleted <= kMaxBufferSize;
      editor.Undo();
      if (hadGroup && fits) {
        ASSERT_EQ(TextOf(editor), groupStart) << "step " << step;
        text = groupStart;
      }
      // The selection after undo is adopted, not predicted; the fixture tests check it. With one
      // level only, the next group starts from this text.
      selStart = editor.SelStart, selEnd = editor.SelEnd, caret = editor.Caret;
      groupStart = text;
    }
    ASSERT_EQ(TextOf(editor), text) << "step " << step;
    ASSERT_EQ(editor.SelStart, selStart) << "step " << step;
    ASSERT_EQ(editor.SelEnd, selEnd) << "step " << step;
    ASSERT_EQ(editor.Caret, caret) << "step " << step;
    ASSERT_TRUE(HoldsInvariants(editor)) << "step " << step;
    // Holds after deletions and undo as well, so the capacity must shrink as well as grow.
    ASSERT_EQ(editor.Capacity, GrowingCapacityFor(editor.TextLen + editor.UndoDeleted));
  }
}

TEST(EditorBufferModel, RandomEditsKeepTheInvariants) {
  RunRandomEdits({20240611, "", 3000, 0, 20000});
}

TEST(EditorBufferModel, LongEditsNearTheLimitKeepTheInvariants) {
  // Each line has 13 bytes, so the loop ends with 3847 lines, 50011 bytes.
  std::string lines;
  while (lines.size() < 50000) lines += "\tmov ax, bx\r\n";
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // The growth bound equals the limit, so insertions are never emptied and those of up to 7999
    // bytes can run into a refusal.
    RunRandomEdits({seed, lines, kMaxBufferSize, 8000, 1500});
  }
}

}  // namespace
