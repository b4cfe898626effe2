#include "editor/asm_lexer.h"

#include <array>
#include <cstring>

#include "editor/asm_words.h"

namespace {

constexpr std::array<bool, 256> kWordChars = [] {
  std::array<bool, 256> set{};
  for (int c = 0; c < 256; ++c)
    set[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  for (char c : std::string_view("_.%@?$")) set[static_cast<uint8_t>(c)] = true;
  return set;
}();

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

size_t WordEnd(std::string_view line, size_t i) {
  while (i < line.size() && kWordChars[static_cast<uint8_t>(line[i])]) ++i;
  return i;
}

// The class of a word: the help's, else NASM's preprocessor directives,
// which all begin with "%" and a letter.
TAsmToken WordKind(std::string_view word) {
  if (const TAsmWord* listed = FindAsmWord(word)) return listed->Kind;
  return word.size() > 1 && word[0] == '%' && IsLetter(static_cast<uint8_t>(word[1])) ? TAsmToken::Directive
                                                                                      : TAsmToken::Plain;
}

}  // namespace

bool IsAsmWordChar(uint8_t c) { return kWordChars[c]; }

size_t LexAsmLine(std::string_view line, TAsmSpan* spans) {
  const size_t n = line.size();
  size_t count = 0;
  auto emit = [&](size_t start, size_t end, TAsmToken kind) {
    if (kind != TAsmToken::Plain) spans[count++] = {static_cast<uint16_t>(start), static_cast<uint16_t>(end), kind};
  };
  // Until a token has been read, a word may be the line's label.
  bool first = true;
  size_t i = 0;
  while (i < n) {
    const uint8_t c = static_cast<uint8_t>(line[i]);
    size_t end = i + 1;
    if (c == ' ' || c == '\t') {
      i = end;
      continue;
    }
    if (c == ';') {
      emit(i, n, TAsmToken::Comment);
      break;
    }
    if (c == '\'' || c == '"' || c == '`') {
      // A doubled quote inside ('It''s') reads as two strings in a row,
      // which colours the same.
      const void* close = std::memchr(line.data() + end, c, n - end);
      end = close ? static_cast<size_t>(static_cast<const char*>(close) - line.data()) + 1 : n;
      emit(i, end, TAsmToken::String);
    } else if (IsDigit(c) || (c == '$' && end < n && IsDigit(static_cast<uint8_t>(line[end])))) {
      end = WordEnd(line, end);
      emit(i, end, TAsmToken::Number);
    } else if (kWordChars[c]) {
      end = WordEnd(line, end);
      TAsmToken kind = WordKind(line.substr(i, end - i));
      if (first && end < n && line[end] == ':') {
        kind = TAsmToken::Label;
        ++end;
      } else if (first && i == 0 && kind == TAsmToken::Plain) {
        kind = TAsmToken::Label;
      }
      emit(i, end, kind);
    }
    first = false;
    i = end;
  }
  return count;
}
