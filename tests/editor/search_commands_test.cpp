/*
 * Runs the find, replace, search-again and go-to-position commands on an untitled editor, with
 * scripted dialogs in place of the user. A scripted answer fills the dialog's record, the command
 * copies it into the global search text and options, and search again works from those globals
 * alone. The tests then compare the text, selection and caret with the expected result and check
 * which dialogs came up, since a failed search and a full buffer are reported that way.
 */
#include "editor/search_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buffer_fixture.h"
#include "dialog_script.h"
#include "editor/editor_commands.h"
#include "editor/file_editor.h"
#include "editor/search_options.h"

namespace {

// Fills a find or replace dialog's record as the user would.
std::function<void(void*)> FindFor(std::string text, uint16_t options) {
  // The values are captured by copy because the dialog runs long after this function has returned.
  return [=](void* info) {
    auto* record = static_cast<TFindRecord*>(info);
    record->Find.Set(text);
    record->Options = options;
  };
}
std::function<void(void*)> ReplaceFor(std::string find, std::string replace, uint16_t options) {
  return [=](void* info) {
    auto* record = static_cast<TReplaceRecord*>(info);
    record->Find.Set(find);
    record->Replace.Set(replace);
    record->Options = options;
  };
}

class SearchCommandsTest : public testing::Test {
 protected:
  // The search texts and options are globals that outlive a test, so each test starts from the
  // same state and the options are put back afterwards.
  void SetUp() override {
    SavedOptions_ = EditorOptions;
    FindText.clear();
    ReplaceText.clear();
    EditorOptions = eoPromptReplace | eoBackupFiles;
  }
  void TearDown() override { EditorOptions = SavedOptions_; }

  void Load(const std::string& text) { ASSERT_TRUE(LoadText(Editor, text)); }
  std::string Text() const { return TextOf(Editor); }
  void Command(uint16_t command) {
    TEvent event;
    event.What = evCommand;
    event.Message.Command = command;
    Editor.HandleEvent(event);
    // A cleared event shows that the editor took the command itself.
    EXPECT_EQ(event.What, evNothing);
  }

  TDialogScript Dialogs;
  TFileEditor Editor{TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, ""};

 private:
  uint16_t SavedOptions_ = 0;
};

TEST_F(SearchCommandsTest, FindSelectsTheMatchAndRemembersTextAndOptions) {
  Load("mov ax,1\r\nMOV bx,2\r\n");
  FindText = "old";
  Dialogs.Expect(edFind, cmOK, [](void* info) {
    auto* record = static_cast<TFindRecord*>(info);
    // The dialog opens with the last text and options.
    EXPECT_EQ(record->Find.Get(), "old");
    uint16_t options = record->Options;  // a packed field binds to no reference
    EXPECT_EQ(options, eoPromptReplace | eoBackupFiles);
    record->Find.Set("MOV");
    // eoDoReplace is passed on purpose, to show that the find command strips it.
    record->Options = eoCaseSensitive | eoDoReplace | eoBackupFiles;
  });
  Command(cmFind);
  EXPECT_EQ(FindText, "MOV");
  EXPECT_EQ(EditorOptions, eoCaseSensitive | eoBackupFiles);  // a find never replaces
  // The first line takes 10 bytes with its CR LF, and the case-sensitive search passes over the
  // "mov" at 0.
  EXPECT_EQ(Editor.SelStart, 10);
  EXPECT_EQ(Editor.SelEnd, 13);
  EXPECT_EQ(Editor.Caret, 13);

  // Search again goes on from the caret and never wraps.
  Command(cmSearchAgain);
  EXPECT_EQ(Dialogs.Cases.back(), edSearchFailed);
  EXPECT_EQ(Editor.SelStart, 10);
  EXPECT_EQ(Editor.SelEnd, 13);
}

TEST_F(SearchCommandsTest, CancelledDialogsChangeNothing) {
  Load("abc");
  Dialogs.Expect(edFind, cmCancel, FindFor("b", 0));
  Command(cmFind);
  // The script fills the record even when it cancels, so this shows that the command ignores the
  // record unless the answer is OK.
  Dialogs.Expect(edReplace, cmCancel, ReplaceFor("b", "x", eoReplaceAll));
  Command(cmReplace);
  EXPECT_EQ(FindText, "");
  EXPECT_EQ(EditorOptions, eoPromptReplace | eoBackupFiles);
  EXPECT_EQ(Dialogs.Cases, (std::vector<int16_t>{edFind, edReplace}));
  EXPECT_EQ(Text(), "abc");
}

TEST_F(SearchCommandsTest, ReplaceAllOfAByAaTerminates) {
  Load("a-a\r\na");
  Dialogs.Expect(edReplace, cmOK, ReplaceFor("a", "aa", eoReplaceAll | eoBackupFiles));
  Command(cmReplace);
  // The run goes on behind the inserted text; searching inside it would find the new "a" again
  // without end.
  EXPECT_EQ(Text(), "aa-aa\r\naa");
  EXPECT_EQ(Dialogs.Cases, std::vector<int16_t>{edReplace});  // ends silently
  EXPECT_TRUE(Editor.Modified);
  EXPECT_TRUE(HoldsInvariants(Editor));

  // Search again repeats the run from the caret: nothing is left.
  Command(cmSearchAgain);
  EXPECT_EQ(Text(), "aa-aa\r\naa");
  // From the start the remembered run applies once more, and each of the two letters in "aa"
  // becomes two.
  Editor.SetSelection(0, 0, false);
  Command(cmSearchAgain);
  EXPECT_EQ(Text(), "aaaa-aaaa\r\naaaa");
}

TEST_F(SearchCommandsTest, PromptedReplaceFollowsTheAnswers) {
  Load("x1 x2 x3 x4");
  // The options leave out eoCaseSensitive, so "X" finds the small x.
  Dialogs.Expect(edReplace, cmOK,
                 ReplaceFor("X", "Y", eoPromptReplace | eoReplaceAll | eoBackupFiles));
  std::vector<TPoint> asked;
  auto where = [&](void* info) { asked.push_back(*static_cast<TPoint*>(info)); };
  Dialogs.Expect(edReplacePrompt, cmYes, where);
  Dialogs.Expect(edReplacePrompt, cmNo, where);
  Dialogs.Expect(edReplacePrompt, cmYes, where);
  // Cancel ends the run but keeps the replacements made so far.
  Dialogs.Expect(edReplacePrompt, cmCancel, where);
  Command(cmReplace);
  EXPECT_EQ(Text(), "Y1 x2 Y3 x4");
  // The question gets the caret's position behind each match.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0], (TPoint{1, 0}));
  // Replacing one byte by one moves nothing, so the fourth match still spans 9 to 10 and the caret
  // stands at 10.
  EXPECT_EQ(asked[3], (TPoint{10, 0}));
  EXPECT_EQ(Editor.SelStart, 9);  // the last match stays selected
  EXPECT_EQ(Editor.SelEnd, 10);
}

TEST_F(SearchCommandsTest, ReplaceWithoutReplaceAllHandlesOneMatch) {
  Load("ab ab");
  Dialogs.Expect(edReplace, cmOK, ReplaceFor("ab", "", eoBackupFiles));
  Command(cmReplace);
  EXPECT_EQ(Text(), " ab");
  EXPECT_EQ(Editor.Caret, 0);
}

TEST_F(SearchCommandsTest, NothingToFindIsReportedAlsoInAReplaceAllRun) {
  Load("abc");
  struct {
    std::string Find;
    uint16_t Options;
  } cases[] = {{"", 0}, {"", eoReplaceAll}, {"zz", eoReplaceAll}, {"ABC", eoCaseSensitive}};
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.Find + "'");
    Dialogs.Cases.clear();
    // A replace-all run ends silently once it has found something, but with no match at all it
    // reports the failure like a single search.
    Dialogs.Expect(edReplace, cmOK, ReplaceFor(c.Find, "x", c.Options));
    Command(cmReplace);
    EXPECT_EQ(Dialogs.Cases, (std::vector<int16_t>{edReplace, edSearchFailed}));
    EXPECT_EQ(Text(), "abc");
  }
}

TEST_F(SearchCommandsTest, ReplacementsThatDoNotFitAreSkippedAndTheRunEnds) {
  // Room for exactly one of the three longer replacements (the replaced
  // byte is kept for undo).
  Load("a" + std::string(65513, '.') + "a.a");
  // The text starts with 65,517 bytes. The first replacement makes it 65,519, and with the one
  // kept byte that fills the 65,520 exactly. Each later one would need 65,521 bytes for the text
  // alone, so both are refused with a dialog and leave their "a" in place.
  Dialogs.Expect(edReplace, cmOK, ReplaceFor("a", "abc", eoReplaceAll | eoBackupFiles));
  Command(cmReplace);
  EXPECT_EQ(Dialogs.Cases, (std::vector<int16_t>{edReplace, edBufferFull, edBufferFull}));
  EXPECT_EQ(Editor.TextLen, 65519);
  EXPECT_EQ(Text().substr(0, 3), "abc");
  EXPECT_EQ(Text().substr(Editor.TextLen - 3), "a.a");
  EXPECT_TRUE(HoldsInvariants(Editor));
}

// Caret is the offset before the command, Line and Column are the strings typed into the dialog,
// and Target is the offset expected afterwards.
struct TGotoCase {
  const char* Name;
  std::string Text;
  uint16_t Caret;
  std::string Line, Column;
  uint16_t Target;
};

TEST_F(SearchCommandsTest, GotoMovesRelativeToTheOldColumn) {
  // The caret first moves by lines, keeping its column, and then steps by the difference between
  // the wanted and the old column, with CR LF as one step. In the last case column 5 falls back to
  // offset 9, the end of "x"; the two steps from 5 to 7 then lead over the line end to 11 and on
  // to 12.
  const TGotoCase cases[] = {
      {"line and column", "abc\r\ndefg\r\nhi", 0, "2", "3", 7},
      {"line 0 counts as 1", "abc\r\ndef", 7, "0", "1", 0},
      {"not a number counts as 0", "abc\r\ndef", 7, "x1", "2", 1},
      {"leading blanks", "abc\r\ndef", 0, "  2", " 2", 6},
      {"beyond the last line", "abc\r\ndef", 0, "9", "1", 8},
      {"column beyond the line end continues", "ab\r\ncd", 0, "1", "5", 5},
      {"a tab is one step", "\tab\r\n", 0, "1", "3", 2},
      // From column 5 of a long line to a short one: the line move stops at
      // its end, and the steps from there cross into the next line.
      {"shorter target line", "abcdef\r\nx\r\nyz", 4, "2", "7", 12},
  };
  for (const TGotoCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Text);
    Editor.SetSelection(c.Caret, c.Caret, false);
    Dialogs.Expect(edGotoPosition, cmOK, [&](void* info) {
      auto* record = static_cast<TGotoRecord*>(info);
      record->Line.Set(c.Line);
      record->Column.Set(c.Column);
    });
    Command(cmGotoPosition);
    EXPECT_EQ(Editor.Caret, c.Target);
    EXPECT_FALSE(Editor.HasSelection());
  }
}

TEST_F(SearchCommandsTest, GotoDialogOpensAtTheCaretAndOnlyOkMoves) {
  Load("a\r\nb\r\nc\r\n\tcd");
  Editor.SetSelection(11, 11, false);  // line 4, column 10 (behind the tab and c)
  Dialogs.Expect(edGotoPosition, cmCancel, [](void* info) {
    auto* record = static_cast<TGotoRecord*>(info);
    EXPECT_EQ(record->Line.Get(), "4");
    // The shown column counts the tab at its full width of 8, so c is in column 9 and the caret in
    // 10, whereas moving by columns takes a tab as one step.
    EXPECT_EQ(record->Column.Get(), "10");
    record->Line.Set("1");
  });
  Command(cmGotoPosition);
  EXPECT_EQ(Editor.Caret, 11);
}

// Leading blanks are skipped, but any other stray character, even a trailing blank, makes the
// result 0. Larger values wrap at 16 bits: 40000 - 65536 is -25536, and 65537 becomes 1.
TEST(GotoNumber, ReadsASigned16BitDecimal) {
  struct {
    const char* Text;
    int16_t Value;
  } cases[] = {{"12", 12}, {"  7", 7}, {"-3", -3}, {"+4", 4}, {"", 0},      {" ", 0},
               {"1a", 0},  {"7 ", 0},  {"-", 0},  {"40000", -25536}, {"65537", 1}};
  for (const auto& c : cases) EXPECT_EQ(ParseGotoNumber(c.Text), c.Value) << c.Text;
}

}  // namespace
