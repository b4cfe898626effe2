/*
 * Checks how a help topic breaks its paragraphs into numbered lines, where its cross references
 * land on those lines, and what is left of a topic after a stream round trip or from a damaged
 * record. The wrapping tests build a topic in memory, set a width and read the lines back; the
 * reference and stream tests load one from record bytes. Lines depend on the width, so SetWidth
 * comes before lines or reference places are compared. Lines and references are counted from 1,
 * columns from 0.
 */
#include "help/help_topic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.h"
#include "help_fixture.h"

namespace {

std::vector<std::string> AllLines(THelpTopic& topic) {
  std::vector<std::string> lines;
  for (int n = 1; n <= topic.NumLines(); ++n) lines.push_back(topic.GetLine(n));
  return lines;
}

std::string Rep(int n, char c) { return std::string(n, c); }

struct WrapCase {
  const char* name;
  bool wrap;
  int width;
  std::string text;
  std::vector<std::string> lines;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksIntoTheExpectedLines) {
  const WrapCase& c = GetParam();
  THelpTopic topic;
  topic.AddParagraph(c.text, c.wrap);
  topic.SetWidth(c.width);
  EXPECT_EQ(AllLines(topic), c.lines);
  EXPECT_EQ(topic.GetLine(topic.NumLines() + 1), "");
}

// In the wrapped cases the blank at the break belongs to the line before it, so 76 letters and
// that blank make a line of 77 characters. A closing \r ends its line without opening another:
// "eins\rzwei\r" is two lines, while "\r\r" in the fixed text yields an empty one. The 255 limit
// cuts inside a word: of 260 w's, 5 go on to share the next line with " z".
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        // 100 characters: the break follows the last blank at or before
        // position 76, and the blank stays on the first line.
        WrapCase{"HundredCharacters", true, 76, Rep(70, 'a') + " " + Rep(29, 'b'),
                 {Rep(70, 'a') + " ", Rep(29, 'b')}},
        WrapCase{"BlankAtPosition76", true, 76, Rep(76, 'a') + " " + Rep(23, 'b'),
                 {Rep(76, 'a') + " ", Rep(23, 'b')}},
        // A word wider than the view is not split.
        WrapCase{"LongWordToNextBlank", true, 76, Rep(80, 'x') + " " + Rep(5, 'y'),
                 {Rep(80, 'x') + " ", Rep(5, 'y')}},
        WrapCase{"LongWordToEnd", true, 76, "ab " + Rep(90, 'x'), {"ab ", Rep(90, 'x')}},
        WrapCase{"ShortLinesKeepTheirBreaks", true, 76, "eins\rzwei\r", {"eins", "zwei"}},
        WrapCase{"FixedLinesAsWritten", false, 10, "  mov ax,bx   ; lang\r\rnop",
                 {"  mov ax,bx   ; lang", "", "nop"}},
        // Lines longer than 255 characters go on in the next line; nothing
        // is lost.
        WrapCase{"FixedLineOf255", false, 76, Rep(255, 'c') + "\rd", {Rep(255, 'c'), "d"}},
        WrapCase{"FixedLineOver255", false, 76, Rep(300, 'c'), {Rep(255, 'c'), Rep(45, 'c')}},
        WrapCase{"WrappedWordOver255", true, 76, Rep(260, 'w') + " z",
                 {Rep(255, 'w'), Rep(5, 'w') + " z"}},
        // A width of 0 must still make progress.
        WrapCase{"WidthZero", true, 0, "ab c", {"ab ", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpTopicTest, GetLineGivesTheSameLinesInAnyOrderAndAfterAWidthChange) {
  THelpTopic topic;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Wort" + std::to_string(i) + " ";
  topic.AddParagraph(text, true);
  topic.AddParagraph("fest\rzeilen\r", false);
  topic.SetWidth(30);
  const std::vector<std::string> forward = AllLines(topic);
  ASSERT_GT(forward.size(), 4u);
  EXPECT_EQ(forward.back(), "zeilen");
  // The order jumps back, to the end, back again, repeats a line and then skips one, so a result
  // that depended on the previous call would show.
  for (int n : {3, 1, static_cast<int>(forward.size()), 2, 2, 4}) {
    EXPECT_EQ(topic.GetLine(n), forward[n - 1]) << n;
  }

  topic.GetLine(2);  // leaves a line cached at width 30
  topic.SetWidth(50);
  THelpTopic fresh;
  fresh.AddParagraph(text, true);
  fresh.AddParagraph("fest\rzeilen\r", false);
  fresh.SetWidth(50);
  EXPECT_EQ(topic.GetLine(3), fresh.GetLine(3));
  EXPECT_EQ(AllLines(topic), AllLines(fresh));
}

std::unique_ptr<THelpTopic> LoadTopic(const std::string& record, int* status = nullptr) {
  RegisterHelpTypes();
  TMemoryStream s(record);
  auto topic = s.GetAs<THelpTopic>();
  if (status) *status = s.Status;
  return topic;
}

TEST(HelpTopicTest, CrossRefsInColumnZeroAndAfterWrappedLines) {
  // Paragraph 1 (fixed): "Siehe\r" then "MOV\r": MOV starts line 2.
  // Paragraph 2 (wrapped at 76): 70 a's and a blank fill line 3; line 4 is
  // "bbbbbbbbb cc XCHG". Paragraph 3: "JMP" at the start of line 5.
  const std::string wrapped = Rep(70, 'a') + " bbbbbbbbb cc XCHG";
  // Each reference is given as target, position and length, the position counted from 1 through
  // all paragraphs together. The first paragraph has 10 characters with both \r, so MOV is at 7;
  // XCHG is character 85 of the 88 in the second, and JMP follows at 10 + 89.
  auto topic = LoadTopic(TopicRecord({{0, "Siehe\rMOV\r"}, {1, wrapped}, {0, "JMP"}},
                                     {{101, 7, 3}, {102, 10 + 85, 4}, {103, 10 + 89, 3}}));
  ASSERT_TRUE(topic);
  topic->SetWidth(76);
  ASSERT_EQ(topic->GetNumCrossRefs(), 3);
  EXPECT_EQ(topic->GetLine(4), "bbbbbbbbb cc XCHG");

  struct Place {
    int Column, Line, Length, Ref;
  };
  const Place expected[] = {{0, 2, 3, 101}, {13, 4, 4, 102}, {0, 5, 3, 103}};
  for (int i = 1; i <= 3; ++i) {
    THelpCrossRefPlace p = topic->GetCrossRef(i);
    const Place& e = expected[i - 1];
    EXPECT_EQ(p.Column, e.Column) << i;
    EXPECT_EQ(p.Line, e.Line) << i;
    EXPECT_EQ(p.Length, e.Length) << i;
    EXPECT_EQ(p.Ref, e.Ref) << i;
    EXPECT_EQ(topic->GetLine(p.Line).substr(p.Column, p.Length),
              std::string(i == 1 ? "MOV" : i == 2 ? "XCHG" : "JMP"));
  }
  EXPECT_EQ(topic->GetCrossRef(0).Line, 0);
  EXPECT_EQ(topic->GetCrossRef(4).Line, 0);
}

TEST(HelpTopicTest, StoreWritesTheBytesThatLoadReads) {
  // The reference covers "eins", 4 characters from position 6.
  const std::string record = TopicRecord({{1, "Text eins\r"}, {0, "zwei"}}, {{5, 6, 4}});
  auto topic = LoadTopic(record);
  ASSERT_TRUE(topic);
  TMemoryStream out;
  out.Put(topic.get());
  EXPECT_EQ(out.Bytes(), record);
}

struct DamagedCase {
  const char* name;
  std::string record;
  size_t paragraphs;  // what is kept
  int crossRefs;
};

class DamagedTopicTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTopicTest, KeepsOnlyWhatCouldBeRead) {
  const DamagedCase& c = GetParam();
  int status = stOk;
  auto topic = LoadTopic(c.record, &status);
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->Paragraphs().size(), c.paragraphs);
  EXPECT_EQ(topic->GetNumCrossRefs(), c.crossRefs);
  topic->SetWidth(76);
  for (int i = 1; i <= topic->GetNumCrossRefs(); ++i) {
    EXPECT_GE(topic->GetCrossRef(i).Line, 1);
  }
}

std::string Cut(const std::string& s, size_t drop) { return s.substr(0, s.size() - drop); }

// Damage drops whole items: a second paragraph with bytes missing leaves one, and two references
// with the last 3 bytes gone leave none. 0x8000 is -32768 as a signed 16-bit count and yields no
// paragraphs. "Text" has positions 1 to 4, so of the references at 0, 4, 5 and -3 only the one at
// 4 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTopicTest,
    ::testing::Values(
        DamagedCase{"SecondParagraphCut", Cut(TopicRecord({{0, "gut\r"}, {0, "abgeschnitten"}}), 6),
                    1, 0},
        DamagedCase{"ParagraphLargerThanFile",
                    TBytes().U16(10000).U16(1).U16(60000).U8(0).Raw("kurz").Str(), 0, 0},
        DamagedCase{"NegativeParagraphCount", TBytes().U16(10000).U16(0x8000).U16(0).Str(), 0, 0},
        DamagedCase{"CrossRefCountBeyondFile",
                    Cut(TopicRecord({{0, "Text"}}, {{1, 1, 1}, {2, 2, 1}}), 3), 1, 0},
        DamagedCase{"CrossRefsOutsideTheText",
                    TopicRecord({{0, "Text"}}, {{1, 0, 1}, {2, 4, 1}, {3, 5, 1}, {4, -3, 1}}), 1,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
