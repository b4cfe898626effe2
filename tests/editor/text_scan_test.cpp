#include "editor/text_scan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/term/cp437.h"

namespace {

struct TScanCase {
  std::string Text;
  std::string Pattern;
  std::optional<size_t> Exact;
  std::optional<size_t> Folded;
};

std::optional<size_t> Exact(const std::string& text, const std::string& pattern) {
  return ScanExact(reinterpret_cast<const uint8_t*>(text.data()), text.size(), pattern);
}
std::optional<size_t> Folded(const std::string& text, const std::string& pattern) {
  return ScanFolded(reinterpret_cast<const uint8_t*>(text.data()), text.size(), pattern);
}

TEST(TextScan, FindsTheFirstPlaceInBothModes) {
  const std::string umlautSmall = ToCp437("ä"), umlautCapital = ToCp437("Ä");
  const TScanCase cases[] = {
      {"aab", "ab", 1, 1},                  // a failed candidate is retried one byte later
      {"mov ax,1", "MOV", std::nullopt, 0},
      {"Mov ax,1", "mOV", std::nullopt, 0},
      {"xx MOV", "MOV", 3, 3},
      {"abc", "", std::nullopt, std::nullopt},
      {"", "a", std::nullopt, std::nullopt},
      {"ab", "abc", std::nullopt, std::nullopt},  // must fit entirely
      {"xab", "ab", 1, 1},                        // match flush with the end
      // Only a to z fold: the umlauts and bytes that differ by 0x20 stay apart.
      {umlautSmall + "x", umlautCapital + "X", std::nullopt, std::nullopt},
      {umlautCapital + "x", umlautCapital + "X", std::nullopt, 0},
      {"`a", "@A", std::nullopt, std::nullopt},
      {"[]{}", "{", 2, 2},
      {"zZzZ", "ZZ", std::nullopt, 0},
      {"aAbB", "Ab", 1, 1},
  };
  for (const TScanCase& c : cases) {
    SCOPED_TRACE("text '" + c.Text + "' pattern '" + c.Pattern + "'");
    EXPECT_EQ(Exact(c.Text, c.Pattern), c.Exact);
    EXPECT_EQ(Folded(c.Text, c.Pattern), c.Folded);
  }
}

TEST(TextScan, FoldedInterleavesBothSpellingsOfTheFirstLetter) {
  // Candidates of both spellings alternate, and the real match comes after
  // many of each.
  std::string text;
  for (int i = 0; i < 200; ++i) text += i % 2 ? "mX" : "Mx";
  text += "mOv";
  EXPECT_EQ(Folded(text, "MOV"), 400u);
  EXPECT_EQ(Exact(text, "mOv"), 400u);
  EXPECT_EQ(Exact(text, "MOV"), std::nullopt);
}

}  // namespace
