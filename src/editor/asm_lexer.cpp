#include "editor/asm_lexer.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// Reads line from offset i on (first: no token read before i), writing
// the spans from spans[count] on, until its end or until resync(i) says
// the rest is known; resync is asked at each token boundary after the
// first token. Returns where it stopped.
template <class TResync>
size_t LexFrom(std::string_view line, size_t i, bool first, TAsmSpan* spans, size_t& count, TResync resync) {
  const size_t n = line.size();
  auto emit = [&](size_t start, size_t end, TAsmToken kind) {
    if (kind != TAsmToken::Plain) spans[count++] = {static_cast<uint16_t>(start), static_cast<uint16_t>(end), kind};
  };
  while (i < n) {
    if (!first && resync(i)) return i;
    const uint8_t c = static_cast<uint8_t>(line[i]);
    size_t end = i + 1;
    if (c == ' ' || c == '\t') {
      i = end;
      continue;
    }
    if (c == ';') {
      emit(i, n, TAsmToken::Comment);
      return n;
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
  return n;
}

}  // namespace

bool IsAsmWordChar(uint8_t c) { return kWordChars[c]; }

size_t LexAsmLine(std::string_view line, TAsmSpan* spans) {
  size_t count = 0;
  LexFrom(line, 0, true, spans, count, [](size_t) { return false; });
  return count;
}

size_t RelexAsmLine(std::string_view line, const TAsmEdit& edit, const TAsmSpan* before, size_t beforeCount,
                    TAsmSpan* spans) {
  // A token depends on its own bytes and the one after it (the colon of a
  // label), so those that end before the first changed byte stay, and
  // reading goes on where the last of them ended, after a token.
  size_t kept = 0;
  while (kept < beforeCount && before[kept].End < edit.Head) ++kept;
  std::copy(before, before + kept, spans);
  size_t count = kept;
  // Past the change, at the start of a token of the old line that was not
  // its first, the rest is the old line's, moved by the change.
  const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(line.size()) - static_cast<std::ptrdiff_t>(edit.OldLength);
  const size_t same = line.size() - edit.Tail;
  size_t next = std::max<size_t>(kept, 1);
  auto resync = [&](size_t i) {
    if (i < same) return false;
    while (next < beforeCount && static_cast<std::ptrdiff_t>(before[next].Start) + shift < static_cast<std::ptrdiff_t>(i)) ++next;
    return next < beforeCount && static_cast<std::ptrdiff_t>(before[next].Start) + shift == static_cast<std::ptrdiff_t>(i);
  };
  size_t from = kept ? before[kept - 1].End : 0;
  if (LexFrom(line, from, kept == 0, spans, count, resync) < line.size()) {
    for (size_t k = next; k < beforeCount; ++k)
      spans[count++] = {static_cast<uint16_t>(before[k].Start + shift), static_cast<uint16_t>(before[k].End + shift),
                        before[k].Kind};
  }
  return count;
}
