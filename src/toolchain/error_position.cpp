/*
 * Extracts file name and line number from one line of tool output. The tag at the start decides
 * the parser: a line with a Turbo Assembler tag is judged by that form alone, and any other line
 * is tried as a GNU message. Both parsers share ReadNumber and give nothing when a part does not
 * fit.
 */
#include "toolchain/error_position.h"

#include <cctype>

#include "platform/dos/dos_text.h"

namespace {

constexpr int kMaxLine = 99999999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at text[pos...]; false when there are none or too many.
bool ReadNumber(std::string_view text, size_t& pos, int& value) {
  size_t start = pos;
  long long v = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    v = v * 10 + (text[pos++] - '0');
    // Checked after each digit, so v cannot overflow however long the digit run is.
    if (v > kMaxLine) return false;
  }
  value = static_cast<int>(v);
  return pos > start && v > 0;
}

// "FILE(LINE)" after a Turbo Assembler tag.
std::optional<TErrorPosition> ParseTasm(std::string_view rest) {
  rest = TrimLeading(rest);
  size_t open = rest.find('(');
  if (open == 0 || open == std::string_view::npos) return std::nullopt;
  std::string_view file = rest.substr(0, open);
  // A blank before the parenthesis means message text, not a file name.
  if (file.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  size_t pos = open + 1;
  int line = 0;
  if (!ReadNumber(rest, pos, line) || pos >= rest.size() || rest[pos] != ')') return std::nullopt;
  return TErrorPosition{std::string(file), line};
}

// "FILE:LINE[:COLUMN]: KIND:" with KIND error, warning or fatal.
std::optional<TErrorPosition> ParseGnu(std::string_view text) {
  for (size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
    if (colon == 0) continue;
    size_t pos = colon + 1;
    int line = 0, column = 0;
    if (!ReadNumber(text, pos, line) || pos >= text.size() || text[pos] != ':') continue;
    size_t afterLine = pos + 1;
    // Reads on a copy, because ReadNumber moves its position even when it fails; without a column,
    // pos must stay on the colon after the line number.
    if (ReadNumber(text, afterLine, column) && afterLine < text.size() && text[afterLine] == ':') pos = afterLine;
    std::string_view kind = TrimLeading(text.substr(pos + 1));
    for (std::string_view k : {"error:", "warning:", "fatal:", "fatal error:"}) {
      if (kind.substr(0, k.size()) == k) return TErrorPosition{std::string(text.substr(0, colon)), line};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<TErrorPosition> ParseErrorPosition(std::string_view line) {
  line = TrimTrailing(line, "\r\n");
  for (std::string_view tag : {"**Error**", "**Fatal**", "*Warning*"}) {
    if (line.substr(0, tag.size()) == tag) return ParseTasm(line.substr(tag.size()));
  }
  return ParseGnu(line);
}
