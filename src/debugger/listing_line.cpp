/*
 * Splits one listing line into number, offset, byte count and source text, for NASM by fixed
 * columns and for TASM by the gaps between words. The bytes themselves are not kept, only how many
 * there are, which the two byte-count helpers derive from the digits and repeat marks. No state is
 * held between lines: the caller passes in whether the previous TASM line was unfinished. A line
 * of another shape gives nullopt, which lets the caller pass over it.
 */
#include "debugger/listing_line.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/dos_text.h"

namespace {

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// An empty text fails, so a blank column does not pass for a number.
bool AllOf(std::string_view s, bool (*test)(char)) { return !s.empty() && std::all_of(s.begin(), s.end(), test); }

std::optional<uint32_t> ParseDigits(std::string_view digits, int base) {
  // Eight digits are the most that fit 32 bits in base 16, so value cannot overflow below.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int d = IsDigit(c) ? c - '0' : (AsciiUpperCase(static_cast<unsigned char>(c)) - 'A' + 10);
    if (!IsHexDigit(c) || d >= base) return std::nullopt;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  }
  return value;
}

std::optional<uint32_t> ParseHex(std::string_view digits) { return ParseDigits(digits, 16); }

// The bytes of NASM's field: pairs of hex digits (or "?"), brackets
// around relocated values passed over; "<rep N>" repeats what stands
// before it, "<res N>" reserves N bytes.
uint32_t NasmByteCount(std::string_view field) {
  // Digits since the last repeat mark, two to a byte. In "B8[0000]" the brackets are skipped and
  // the six digits make 3 bytes.
  uint32_t digits = 0;
  uint32_t size = 0;
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (IsHexDigit(c) || c == '?') {
      ++digits;
    } else if (c == '<') {
      size_t close = field.find('>', i);
      if (close == std::string_view::npos) break;
      std::string_view inner = field.substr(i + 1, close - i - 1);
      bool reserve = inner.starts_with("res ");
      if (reserve || inner.starts_with("rep ")) {
        // "00<rep 14h>" has one byte before the mark and gives 1 * 20 = 20; "<res Ah>" gives 10 by
        // itself.
        uint32_t count = ParseAsmNumber(inner.substr(4)).value_or(0);
        size += reserve ? count : digits / 2 * count;
        digits = 0;
      }
      // Jumps past the mark, as letters in it such as the "e" of "rep" would otherwise count as
      // hex digits.
      i = close;
    }
  }
  return size + digits / 2;
}

// One of TASM's byte tokens ("B4", "0000r", "48+", "0A*(00)", "????"),
// its size; nothing for a word of the source.
std::optional<uint32_t> TasmByteCount(std::string_view token) {
  if (token.ends_with('+')) token.remove_suffix(1);
  size_t star = token.find("*(");
  if (star != std::string_view::npos) {
    if (!token.ends_with(')')) return std::nullopt;
    auto count = ParseHex(token.substr(0, star));
    // The bracketed part may be a repeat again, hence the recursion. "0A*(00)" gives 10 * 1 = 10
    // bytes.
    auto inner = TasmByteCount(token.substr(star + 2, token.size() - star - 3));
    if (!count || !inner) return std::nullopt;
    return *count * *inner;
  }
  // A relocation letter adds no byte: "0000r" is 2 bytes. An upper-case "E" is not in the set
  // because it is a hex digit.
  if (!token.empty() && std::string_view("rseRS").find(token.back()) != std::string_view::npos)
    token.remove_suffix(1);
  // Lower-case hex digits are refused, which keeps source words such as "db" from passing as
  // bytes. An upper-case "DB" does pass, so the caller must also watch the gap before a word.
  bool hex = AllOf(token, [](char c) { return (IsHexDigit(c) && !std::islower(static_cast<unsigned char>(c))) || c == '?'; });
  if (!hex || token.size() % 2 != 0 || token.size() > 8) return std::nullopt;
  return static_cast<uint32_t>(token.size() / 2);
}

std::string ExpandTabs(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      // Fills up to the next multiple of 8; a tab that already stands on one adds 8 blanks.
      out.append(8 - out.size() % 8, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view Column(std::string_view line, size_t from, size_t count = std::string_view::npos) {
  // substr throws when it starts past the end, and listing lines may stop before their later
  // columns.
  return from < line.size() ? line.substr(from, count) : std::string_view();
}

}  // namespace

std::optional<uint32_t> ParseAsmNumber(std::string_view word) {
  if (word.empty()) return std::nullopt;
  // Prefixes and the "h" suffix decide the base before the decimal reading: "10h" is 16, "10" is
  // 10, and "1Ah" without its "h" is no number.
  if (word.starts_with("0x") || word.starts_with("0X")) return ParseHex(word.substr(2));
  if (word.front() == '$') return ParseHex(word.substr(1));
  if (word.back() == 'h' || word.back() == 'H') return ParseHex(word.substr(0, word.size() - 1));
  return ParseDigits(word, 10);
}

std::optional<TListingLineParts> ParseNasmListingLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::string_view number = TrimLeading(Column(line, 0, 6), " ");
  // The number fills columns 0 to 5 with a blank after it. At most six digits always parse and fit
  // an int, so the result can be dereferenced.
  if (line.size() < 7 || line[6] != ' ' || !AllOf(number, IsDigit) || number.size() > 6) return std::nullopt;
  TListingLineParts parts;
  parts.Number = static_cast<int>(*ParseDigits(number, 10));
  std::string_view offset = Column(line, 7, 8);
  if (AllOf(offset, IsHexDigit) && offset.size() == 8) {
    parts.HasOffset = true;
    parts.Offset = *ParseHex(offset);
  } else if (!Trim(offset, " ").empty()) {
    return std::nullopt;
  }
  std::string_view bytes = Trim(Column(line, 16, 19), " ");
  if (bytes.starts_with('*')) return std::nullopt;
  parts.Continues = bytes.ends_with('-');
  parts.Size = NasmByteCount(bytes);
  std::string_view marker = Trim(Column(line, 35, 5), " ");
  parts.Nested = marker.size() >= 3 && marker.front() == '<' && marker.back() == '>';
  parts.Source = std::string(Column(line, 40));
  return parts;
}

std::optional<TListingLineParts> ParseTasmListingLine(std::string_view raw, bool afterBytes) {
  if (raw.ends_with('\r')) raw.remove_suffix(1);
  if (raw.starts_with('\f')) raw.remove_prefix(1);
  size_t tab = raw.find('\t');
  std::string_view prefix = Trim(raw.substr(0, tab), " ");
  // The prefix is the line number, a nesting digit in front of it.
  size_t blank = prefix.rfind(' ');
  std::string_view number = blank == std::string_view::npos ? prefix : prefix.substr(blank + 1);
  std::string_view level = blank == std::string_view::npos ? std::string_view() : Trim(prefix.substr(0, blank), " ");
  if (!AllOf(number, IsDigit) || number.size() > 6) return std::nullopt;
  // In front of the number only a single digit from 1 to 9 may stand; this turns away other text
  // that happens to end in a number.
  if (!level.empty() && !(level.size() == 1 && level[0] >= '1' && level[0] <= '9')) return std::nullopt;
  TListingLineParts parts;
  parts.Number = static_cast<int>(*ParseDigits(number, 10));
  parts.Nested = !level.empty();
  // A number alone is an empty source line. It is still returned, since the main lines are counted
  // from these results.
  if (tab == std::string_view::npos) return parts;

  std::string line = ExpandTabs(raw);
  // The position just after the first tab, measured in the expanded line, as all columns below
  // are.
  size_t at = ExpandTabs(raw.substr(0, tab + 1)).size();
  auto skipBlanks = [&] {
    size_t from = at;
    while (at < line.size() && line[at] == ' ') ++at;
    return at - from;
  };
  auto token = [&] {
    size_t end = line.find(' ', at);
    return std::string_view(line).substr(at, end == std::string::npos ? std::string::npos : end - at);
  };
  size_t gap = skipBlanks();
  // Continued bytes may stand any distance from the tab, so the gap found is itself allowed.
  // Otherwise up to two blanks are accepted.
  size_t maxGap = afterBytes && gap > 0 ? gap : 2;
  std::string_view first = token();
  if (gap == 0 && (first.size() == 4 || first.size() == 8) && AllOf(first, IsHexDigit)) {
    parts.HasOffset = true;
    parts.Offset = *ParseHex(first);
    at += first.size();
    gap = skipBlanks();
  } else if (gap == 0 && first.starts_with('=')) {  // an EQU's value
    at += first.size();
    gap = skipBlanks();
    // The value of an EQU is not memory; with no gap allowed, what follows is taken as source.
    maxGap = 0;
  }
  parts.Continuation = !parts.HasOffset && afterBytes;
  // Bytes follow one blank apart (the first up to two blanks after the
  // offset); the source stands further off.
  while (at < line.size() && gap <= maxGap) {
    std::string_view word = token();
    auto size = TasmByteCount(word);
    if (!size) break;
    parts.Size += *size;
    parts.Continues = word.ends_with('+');
    at += word.size();
    gap = skipBlanks();
    maxGap = 1;
  }
  // After an unfinished line, one without bytes is an ordinary source line again; left as a
  // continuation it would not be counted.
  if (parts.Continuation && parts.Size == 0) parts.Continuation = false;
  parts.Source = line.substr(std::min(at, line.size()));
  return parts;
}
