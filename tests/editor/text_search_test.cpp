#include "editor/text_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "buffer_fixture.h"
#include "editor/search_options.h"

namespace {

struct TSearchCase {
  std::string Text;
  uint16_t Caret;
  std::string Pattern;
  uint16_t Options;
  std::optional<uint16_t> Found;
};

TEST(TextSearch, FindsFromTheCaretUnderTheOptions) {
  const TSearchCase cases[] = {
      {"aab", 0, "ab", 0, 1},
      {"aab", 0, "ab", eoCaseSensitive, 1},
      {"mov AX,1", 0, "MOV", 0, 0},
      {"mov AX,1", 0, "MOV", eoCaseSensitive, std::nullopt},
      // Whole words: the underscore and digits are word characters.
      {"EAX AX_1", 0, "AX", eoWholeWords, std::nullopt},
      {"EAX [AX]", 0, "AX", eoWholeWords, 5},
      {"EAX,AX", 0, "AX", eoWholeWords, 4},  // at the very end of the text
      {"AX1 AX", 0, "ax", eoWholeWords, 4},
      // Never before the caret and never round to the start.
      {"ab ab", 1, "ab", 0, 3},
      {"ab ab", 4, "ab", 0, std::nullopt},
      {"ab", 2, "ab", 0, std::nullopt},
      {"abc", 0, "", 0, std::nullopt},
      // The match may lie partly before the gap: only the start counts.
      {"xABy", 2, "AB", 0, std::nullopt},
  };
  for (const TSearchCase& c : cases) {
    SCOPED_TRACE("text '" + c.Text + "' pattern '" + c.Pattern + "' caret " +
                 std::to_string(c.Caret));
    TEditorBuffer editor(MakeGrowingStorage());
    ASSERT_TRUE(LoadText(editor, c.Text));
    editor.SetSelection(c.Caret, c.Caret, false);
    EXPECT_EQ(FindMatch(editor, c.Pattern, c.Options), c.Found);
  }
}

TEST(TextSearch, RejectedWholeWordIsRetriedOneByteLater) {
  // The rejected candidate at 1 overlaps the accepted one at 3; a retry
  // behind the candidate would miss it.
  TEditorBuffer editor(MakeGrowingStorage());
  ASSERT_TRUE(LoadText(editor, "bA-A-A "));
  EXPECT_EQ(FindMatch(editor, "A-A", eoWholeWords), 3);
}

}  // namespace
