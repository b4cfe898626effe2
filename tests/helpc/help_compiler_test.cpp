/*
 * Runs help source text through the parser and the compiler and checks both outcomes: compiled
 * bytes are opened again as a help file and followed link by link, and faulty sources must fail
 * with the right file, line and message. Compile passes the parsed topics and one TDiagnostics
 * from the first stage to the second, so the mistakes of both end up in the same list.
 */
#include "help_compiler.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "help/help_file.h"
#include "help_source.h"
#include "platform/term/cp437.h"

namespace {

std::optional<std::string> Compile(const std::string& source, TDiagnostics& diag) {
  std::vector<TSourceTopic> topics;
  ParseHelpSource("probe.txt", source, topics, diag);
  // Runs even when parsing has reported mistakes, since link mistakes must come out of the same
  // run.
  return CompileHelp(topics, diag);
}

std::vector<std::string> Lines(THelpTopic& topic, int width) {
  topic.SetWidth(width);
  std::vector<std::string> lines;
  for (int n = 1; n <= topic.NumLines(); ++n) lines.push_back(topic.GetLine(n));
  return lines;
}

// Text lines are joined and re-flowed, while lines that begin with a blank are kept. 0x9C40 is
// 40000, so XCHG, which gives no number, gets 40001. The tab after the 10 characters of "
// Tabelle:" advances to column 16, six blanks; doubled braces stand for single ones and make no
// reference.
const char* const SmallSource =
    "\xEF\xBB\xBF# Kommentar, nach einer Byte-Order-Mark\r\n"
    "@topic Inhalt 10000\n"
    "Willkommen bei der Hilfe. Siehe {Befehle|mov} und\n"
    "{Hilfe}.\n"
    "\n"
    "  Tabelle:\tSpalte\n"
    "  {{geschweift}}  {MOV}\n"
    "\n"
    "@topic Hilfe 2\n"
    "Zurück zum {Inhalt}.\n"
    "@topic MOV 0x9C40\n"
    "Überträgt Daten.\n"
    "@topic XCHG\n"
    "Tauscht. {Inhalt}\n";

TEST(HelpCompilerTest, CompiledTopicsReadBackAndEveryCrossRefResolves) {
  TDiagnostics diag;
  auto bytes = Compile(SmallSource, diag);
  ASSERT_TRUE(bytes) << diag.Errors().front().Message;
  RegisterHelpTypes();
  THelpFile file(std::make_unique<TMemoryStream>(*bytes));
  ASSERT_EQ(file.Stream().Status, stOk);
  EXPECT_EQ(file.Index().Contexts(), (std::vector<uint16_t>{2, 10000, 40000, 40001}));

  auto contents = file.GetTopic(10000);
  EXPECT_EQ(Lines(*contents, 76),
            (std::vector<std::string>{"Willkommen bei der Hilfe. Siehe Befehle und Hilfe.", "",
                                      "  Tabelle:      Spalte", "  {geschweift}  MOV"}));
  // Re-flowed at a narrow width, the fixed lines stay as they are.
  EXPECT_EQ(Lines(*contents, 20).back(), "  {geschweift}  MOV");

  EXPECT_EQ(Lines(*file.GetTopic(40000), 76), std::vector<std::string>{ToCp437("Überträgt Daten.")});

  int followed = 0;
  for (uint16_t context : file.Index().Contexts()) {
    auto topic = file.GetTopic(context);
    topic->SetWidth(76);
    for (int i = 1; i <= topic->GetNumCrossRefs(); ++i) {
      THelpCrossRefPlace ref = topic->GetCrossRef(i);
      EXPECT_GT(file.Index().Position(ref.Ref), 0) << context << " -> " << ref.Ref;
      const std::string shown = topic->GetLine(ref.Line).substr(ref.Column, ref.Length);
      EXPECT_TRUE(shown == "Befehle" || shown == "Hilfe" || shown == "MOV" || shown == "Inhalt")
          << shown;
      ++followed;
    }
  }
  // Three in Inhalt, one in Hilfe and one in XCHG; a lower count would mean that the loops above
  // checked less than they seem to.
  EXPECT_EQ(followed, 5);
  auto mov = file.GetTopic(10000);
  mov->SetWidth(76);
  EXPECT_EQ(mov->GetCrossRef(1).Ref, 40000);  // {Befehle|mov}: names ignore case
  EXPECT_EQ(mov->GetCrossRef(2).Ref, 2);
}

struct MistakeCase {
  const char* name;
  std::string source;
  int line;
  std::string message;  // a part of the expected message
};

class HelpMistakeTest : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(HelpMistakeTest, IsReportedWithFileAndLine) {
  const MistakeCase& c = GetParam();
  TDiagnostics diag;
  EXPECT_FALSE(Compile(c.source, diag));
  ASSERT_FALSE(diag.Empty());
  const TDiagnostic& d = diag.Errors().front();
  EXPECT_EQ(d.File, "probe.txt");
  EXPECT_EQ(d.Line, c.line);
  EXPECT_NE(d.Message.find(c.message), std::string::npos) << d.Message;
}

// An automatic number is the previous topic's plus one: C after B 4 gets 5, which A already has.
// The glyphs ♪ and ← exist in code page 437, but at 0x0D and 0x1B, so they are refused as control
// characters, while € has no code at all. The 300 x's follow a blank, which makes them a kept line
// that can't be broken; the 40000 x's without one may flow, so the topic limit reports them, on
// the @topic line.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpMistakeTest,
    ::testing::Values(
        MistakeCase{"UnknownTarget", "@topic A 1\nText\nsiehe {B}\n", 3, "unbekannte Thema \"B\""},
        MistakeCase{"DuplicateName", "@topic A 1\n@topic a 2\n", 2, "\"a\" gibt es schon (probe.txt:1)"},
        MistakeCase{"DuplicateNumber", "@topic A 1\n@topic B 0x1\n", 2,
                    "Kontextnummer 1 hat schon das Thema \"A\""},
        MistakeCase{"DuplicateByAutoNumber", "@topic A 5\n@topic B 4\n@topic C\n", 3,
                    "Kontextnummer 5"},
        MistakeCase{"NotInCodePage437", "@topic A 1\nPreis: 5 €\n", 2, "\"€\" (U+20AC)"},
        MistakeCase{"GlyphOfCarriageReturn", "@topic A 1\nNote ♪\n", 2, "U+266A"},
        MistakeCase{"GlyphOfEscape", "@topic A 1\n  ← links\n", 2, "auf einem Steuerzeichen"},
        MistakeCase{"ControlCharacter", "@topic A 1\nBell \a\n", 2, "Steuerzeichen U+0007"},
        MistakeCase{"InvalidUtf8", "@topic A 1\nKaputt \xC3(\n", 2, "UTF-8"},
        MistakeCase{"UnclosedCrossRef", "@topic A 1\n{A\n", 2, "nicht geschlossen"},
        MistakeCase{"CrossRefWithoutText", "@topic A 1\n{|A}\n", 2, "keinen Text"},
        MistakeCase{"BadTargetName", "@topic A 1\n{x|A B}\n", 2, "ungültiges Ziel"},
        MistakeCase{"TextBeforeTopic", "\nHallo\n@topic A 1\n", 2, "vor dem ersten @topic"},
        MistakeCase{"FirstTopicWithoutNumber", "@topic A\n", 1, "braucht eine Kontextnummer"},
        MistakeCase{"BadNumber", "@topic A 70000\n", 1, "ungültige Kontextnummer"},
        MistakeCase{"ReservedNumber", "@topic A 0xEEEE\n", 1, "0xEEEE"},
        MistakeCase{"BadName", "@topic A/B 1\n", 1, "ungültiger Themenname"},
        MistakeCase{"UnknownDirective", "@topic A 1\n@titel X\n", 2, "unbekannte Anweisung \"@titel\""},
        MistakeCase{"KeptLineTooLong", "@topic A 1\n " + std::string(300, 'x') + "\n", 2,
                    "länger als 255"},
        MistakeCase{"TopicTooLong", "@topic A 1\n" + std::string(40000, 'x') + "\n", 1, "zu lang"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpCompilerTest, AllMistakesOfARunAreReported) {
  TDiagnostics diag;
  EXPECT_FALSE(Compile("@topic A 1\n{X}\n{Y}\n@topic A 2\n", diag));
  // X and Y have no topic, and the second A repeats a name.
  EXPECT_EQ(diag.Errors().size(), 3u);
  std::ostringstream out;
  diag.Print(out);
  EXPECT_NE(out.str().find("probe.txt:2: Fehler: "), std::string::npos) << out.str();

  // Mistakes of the source and of the topics' links, from one run.
  TDiagnostics mixed;
  EXPECT_FALSE(Compile("@topic A 1\nPreis 5 \xE2\x82\xAC\n{X}\n@topic B 1\n", mixed));
  ASSERT_EQ(mixed.Errors().size(), 3u);
  EXPECT_EQ(mixed.Errors()[0].Line, 2);
  EXPECT_EQ(mixed.Errors()[1].Line, 4);
  EXPECT_EQ(mixed.Errors()[2].Line, 3);

  // The body of a rejected topic adds no mistakes of its own.
  TDiagnostics skipped;
  EXPECT_FALSE(Compile("@topic A/B 1\nText\n@topic C 2\nText\n", skipped));
  // Text under the rejected A/B isn't taken for text before the first topic, though no valid topic
  // came earlier.
  EXPECT_EQ(skipped.Errors().size(), 1u);

  TDiagnostics empty;
  // A source without topics is a failure too, not an empty help file.
  EXPECT_FALSE(Compile("# nichts\n", empty));
  EXPECT_FALSE(empty.Empty());
}

}  // namespace
