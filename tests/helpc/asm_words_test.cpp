#include "asm_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::optional<std::string> Table(const std::string& source, TDiagnostics& diag) {
  std::vector<TSourceTopic> topics;
  ParseHelpSource("probe.txt", source, topics, diag);
  return AsmWordTable(topics, diag);
}

const char* const kIndexes =
    "@topic Obcodes 100\n"
    " {MOV}  {jc|JB}  {CS:|SEG}  {r/m|MOV}  {MOV}\n"
    "In der Prosa zählt ein Querverweis nicht: {Schreibweisen|SEG}.\n"
    "@topic Register 200\n"
    " {AX|Allzweck}\n"
    "@topic Direktiven 300\n"
    " {.MODEL|Modell}  {%define|Modell}\n"
    "@topic MOV 1000\nx\n@topic JB\nx\n@topic SEG\nx\n@topic Allzweck\nx\n@topic Modell\nx\n";

// Words of the lists only, in capitals, sorted, each with its topic;
// texts that are no word and the prose around the lists are left out,
// and a word listed twice with the same topic counts once.
TEST(AsmWordsTableTest, ListsTheWordsOfTheThreeIndexes) {
  TDiagnostics diag;
  auto table = Table(kIndexes, diag);
  ASSERT_TRUE(table) << diag.Errors().front().Message;
  EXPECT_EQ(table->substr(table->find('\n') + 1),
            "{\"%DEFINE\", TAsmToken::Directive, 1004},\n"
            "{\".MODEL\", TAsmToken::Directive, 1004},\n"
            "{\"AX\", TAsmToken::Register, 1003},\n"
            "{\"JC\", TAsmToken::Mnemonic, 1001},\n"
            "{\"MOV\", TAsmToken::Mnemonic, 1000},\n");
}

TEST(AsmWordsTableTest, AWordWithTwoMeaningsOrAMissingIndexIsAnError) {
  TDiagnostics diag;
  std::string source = kIndexes;
  source.replace(source.find(" {AX|Allzweck}"), 14, " {MOV|Allzweck}");
  EXPECT_FALSE(Table(source, diag));
  ASSERT_EQ(diag.Errors().size(), 1u);
  EXPECT_NE(diag.Errors()[0].Message.find("MOV"), std::string::npos);

  TDiagnostics missing;
  EXPECT_FALSE(Table("@topic Obcodes 1\n {MOV}\n@topic MOV\nx\n", missing));
  EXPECT_EQ(missing.Errors().size(), 2u) << "Register and Direktiven";
}

}  // namespace
