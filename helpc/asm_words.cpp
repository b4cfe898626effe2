/*
 * Collects the words that the three index topics list as cross references and writes them as
 * initializer lines for a C++ table. Topics are first indexed by capitalised name, which serves
 * both to find the index topics and to resolve where a reference leads. A reference's text is then
 * cut out of the topic by its offset, tested for being a word and entered in a sorted map.
 * Mistakes are reported without stopping the loop, and the table is withheld at the end if there
 * was one.
 */
#include "asm_words.h"

#include <map>

#include "platform/dos/dos_text.h"

namespace {

struct TWordIndex {
  const char* Topic;
  const char* Kind;  // the editor's token class
};

constexpr TWordIndex kWordIndexes[] = {
    {"Obcodes", "TAsmToken::Mnemonic"},
    {"Register", "TAsmToken::Register"},
    {"Direktiven", "TAsmToken::Directive"},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordPunct(char c) {
  return c == '_' || c == '.' || c == '%' || c == '@' || c == '?' || c == '$';
}

// A word as the editor's lexer reads one; "CS:" or "r/m" are not.
bool IsWord(const std::string& text) {
  if (text.empty() || IsDigit(text[0])) return false;
  for (char c : text)
    if (!IsLetter(c) && !IsDigit(c) && !IsWordPunct(c)) return false;
  return true;
}

// The text a cross reference shows when it stands in one of the topic's
// lists (lines kept as written); empty for one in the prose around them.
std::string ListedText(const TSourceTopic& topic, const TSourceRef& ref) {
  // Offset counts from 1 through the paragraphs laid end to end. With paragraphs of 10 and 20
  // bytes, offset 13 gives start 12, which is past the first and becomes 2 in the second.
  size_t start = static_cast<size_t>(ref.Offset - 1);
  for (const TSourceParagraph& p : topic.Paragraphs) {
    if (start < p.Text.size()) return p.Wrap ? std::string() : p.Text.substr(start, static_cast<size_t>(ref.Length));
    start -= p.Text.size();
  }
  return {};
}

struct TWordEntry {
  const char* Kind;
  uint16_t Context;
  std::string Place;
};

}  // namespace

std::optional<std::string> AsmWordTable(const std::vector<TSourceTopic>& topics, TDiagnostics& diag) {
  std::map<std::string, const TSourceTopic*> byName;
  for (const TSourceTopic& t : topics) byName.emplace(AsciiUpperCase(t.Name), &t);

  std::map<std::string, TWordEntry> words;
  bool ok = true;
  for (const TWordIndex& index : kWordIndexes) {
    auto found = byName.find(AsciiUpperCase(index.Topic));
    if (found == byName.end()) {
      diag.Error("helpc", 0, std::string("das Thema \"") + index.Topic + "\" fehlt");
      ok = false;
      continue;
    }
    const TSourceTopic& topic = *found->second;
    for (const TSourceRef& ref : topic.Refs) {
      std::string word = AsciiUpperCase(ListedText(topic, ref));
      auto target = byName.find(AsciiUpperCase(ref.Target));
      // An unknown target is the help compiler's own error.
      if (!IsWord(word) || target == byName.end()) continue;
      TWordEntry entry{index.Kind, target->second->Context, topic.File + ":" + std::to_string(ref.Line)};
      auto [at, added] = words.emplace(word, entry);
      // The same word may recur if kind and context agree; the first entry then stands.
      if (!added && (at->second.Kind != entry.Kind || at->second.Context != entry.Context)) {
        diag.Error(topic.File, ref.Line,
                   "das Wort " + word + " steht schon mit einem anderen Thema in " + at->second.Place);
        ok = false;
      }
    }
  }
  if (!ok) return std::nullopt;
  std::string table = "// Made by helpc from the help text; see helpc/asm_words.h.\n";
  for (const auto& [word, entry] : words)
    table += "{\"" + word + "\", " + entry.Kind + ", " + std::to_string(entry.Context) + "},\n";
  return table;
}
