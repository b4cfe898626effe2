#include "editor/asm_lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/asm_words.h"

namespace {

// One letter per byte: c comment, s string, n number, m mnemonic,
// r register, d directive, l label; plain bytes are "." and plain blanks
// stay blank.
std::string Classes(std::string_view line) {
  std::string letters;
  for (char c : line) letters += c == ' ' || c == '\t' ? ' ' : '.';
  std::vector<TAsmSpan> spans(line.size());
  size_t count = LexAsmLine(line, spans.data());
  uint16_t last = 0;
  for (size_t k = 0; k < count; ++k) {
    const TAsmSpan& s = spans[k];
    EXPECT_TRUE(s.Start >= last && s.Start < s.End && s.End <= line.size()) << line;
    last = s.End;
    for (size_t i = s.Start; i < s.End; ++i) letters[i] = ".csnmrdl"[static_cast<int>(s.Kind)];
  }
  return letters;
}

struct TLexCase {
  const char* Line;
  const char* Expected;
};

TEST(AsmLexerTest, ClassifiesEveryByteOfALine) {
  const TLexCase cases[] = {
      // TASM/MASM
      {"start:  mov  ax, 0FFh ; Akku", "llllll  mmm  rr. nnnn cccccc"},
      {"msg db 'Hi$', 13, 10", "lll dd sssss. nn. nn"},
      {"\t.model small", " dddddd ....."},
      {"main proc near", "llll dddd dddd"},
      {"\tassume cs:code, ds:code", " dddddd rr...... rr....."},
      {"\tmov dx, offset msg", " mmm rr. dddddd ..."},
      {"\tmov byte ptr [bx+si], 1010b", " mmm dddd ddd .rr.rr.. nnnnn"},
      {"\tadd ax, 17o + 17q - 42", " mmm rr. nnn . nnn . nn"},
      {"\tend start", " ddd ....."},
      // NASM
      {"section .text", "ddddddd ....."},
      {"bits 16", "dddd nn"},
      {"\ttimes 510-($-$$) db 0", " ddddd nnn....... dd n"},
      {"%define ZEILEN 25", "ddddddd ...... nn"},
      {"%include \"dos.inc\"", "dddddddd sssssssss"},
      {"%ifdef DEBUG", "dddddd ....."},
      {"\tmov eax, 0x1F", " mmm rrr. nnnn"},
      {".loop:  dec cx", "llllll  mmm rr"},
      {"\tmov ax, $0FF", " mmm rr. nnnn"},
      // Labels: a colon makes one of the first word, column 0 any word
      // that is no keyword.
      {"  weiter: ret", "  lllllll mmm"},
      {"weiter ret", "llllll mmm"},
      {"  weiter ret", "  ...... mmm"},
      {"MOV ax, bx", "mmm rr. rr"},
      // Quotes and semicolons: the first quote opens, its twin closes.
      {"  db \"a;b\", 'c\"d', ';'", "  dd sssss. sssss. sss"},
      {"  db 'It''s'", "  dd sssssss"},
      {"  db 'offen ; kein Kommentar", "  dd sssssssssssssssssssssss"},
      {"  db `x'y`", "  dd sssss"},
      {"; nur Kommentar 'mit' \"Zitat\"", "ccccccccccccccccccccccccccccc"},
      // Keywords are whole words only.
      {"  mov axe, max", "  mmm .... ..."},
      {"  ax_1 dx1 nop", "  .... ... mmm"},
      {"", ""},
  };
  for (const TLexCase& c : cases) EXPECT_EQ(Classes(c.Line), c.Expected) << c.Line;
}

// Binary bytes are plain and end nothing; a line of any length is read
// to its end.
TEST(AsmLexerTest, BinaryBytesAndLongLines) {
  std::string binary("mov\x01" "ax\xff\x00" "1", 9);
  EXPECT_EQ(Classes(binary), "mmm.rr..n");
  std::string comment = "  ; " + std::string(65000, 'x');
  EXPECT_EQ(Classes(comment), "  " + std::string(comment.size() - 2, 'c'));
  std::string open = "db '" + std::string(300, ';');
  EXPECT_EQ(Classes(open), "dd " + std::string(301, 's'));
}

// A line edited anywhere, by a typed or deleted byte, reads again to the
// same tokens as when it is lexed anew: keeping the tokens before the
// change and moving those after it changes no colour.
TEST(AsmLexerTest, RelexedLineEqualsLexedLine) {
  auto lexed = [](std::string_view line) {
    std::vector<TAsmSpan> spans(line.size());
    spans.resize(LexAsmLine(line, spans.data()));
    return spans;
  };
  auto relexed = [](std::string_view before, const std::vector<TAsmSpan>& tokens, std::string_view line) {
    size_t head = 0, shorter = std::min(before.size(), line.size());
    while (head < shorter && before[head] == line[head]) ++head;
    size_t tail = 0;
    while (head + tail < shorter && before[before.size() - 1 - tail] == line[line.size() - 1 - tail]) ++tail;
    std::vector<TAsmSpan> spans(line.size());
    spans.resize(RelexAsmLine(line, {before.size(), head, tail}, tokens.data(), tokens.size(), spans.data()));
    return spans;
  };
  auto same = [](const std::vector<TAsmSpan>& a, const std::vector<TAsmSpan>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TAsmSpan& x, const TAsmSpan& y) {
      return x.Start == y.Start && x.End == y.End && x.Kind == y.Kind;
    });
  };
  const char* lines[] = {"start:  mov  ax, 0FFh ; Akku", "msg db 'Hi$', 13, 10", "  weiter: ret",
                         "weiter ret", "\tmov byte ptr [bx+si], 1010b", "  db \"a;b\", 'c\"d', ';'", ""};
  for (std::string_view before : lines) {
    const std::vector<TAsmSpan> tokens = lexed(before);
    for (size_t at = 0; at <= before.size(); ++at) {
      std::vector<std::string> edits;
      for (char c : std::string_view(" :;'x1\t")) edits.push_back(std::string(before).insert(at, 1, c));
      if (at < before.size()) edits.push_back(std::string(before).erase(at, 1));
      for (const std::string& line : edits)
        EXPECT_TRUE(same(relexed(before, tokens, line), lexed(line))) << before << " -> " << line;
    }
  }
}

// The words come from the help text's indexes, each with its topic.
TEST(AsmWordsTest, WordsOfTheHelpIndexesInAnyCase) {
  const TAsmWord* mov = FindAsmWord("mov");
  ASSERT_NE(mov, nullptr);
  EXPECT_EQ(mov->Kind, TAsmToken::Mnemonic);
  EXPECT_EQ(FindAsmWord("JC")->Kind, TAsmToken::Mnemonic);
  EXPECT_NE(FindAsmWord("JC")->HelpContext, FindAsmWord("JMP")->HelpContext);
  EXPECT_EQ(FindAsmWord("Ax")->Kind, TAsmToken::Register);
  EXPECT_EQ(FindAsmWord(".Model")->Kind, TAsmToken::Directive);
  EXPECT_EQ(FindAsmWord("%DEFINE")->Kind, TAsmToken::Directive);
  for (const char* none : {"", "movx", "Datentransport", "CS:", "a-very-long-word-indeed"})
    EXPECT_EQ(FindAsmWord(none), nullptr) << none;
}

}  // namespace
