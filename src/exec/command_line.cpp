/*
 * Splits command tails into arguments and quotes words for a shell.
 */
#include "exec/command_line.h"

#include "platform/dos/dos_text.h"

size_t FirstCharOf(std::string_view s, std::string_view set) {
  size_t index = s.find_first_of(set);
  // Adding 1 frees 0 to mean none: for ";" in "a;b" the result is 2.
  return index == std::string_view::npos ? 0 : index + 1;
}

std::string QuotedForShell(std::string_view path) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-,:@%";
  // An empty path goes on to become '', as it would otherwise vanish from the command.
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string_view::npos) return std::string(path);
  std::string quoted = "'";
  // A single quote ends the quoted run, adds an escaped quote and opens a new run: it's becomes
  // 'it'\''s'.
  for (char c : path) quoted += c == '\'' ? "'\\''" : std::string(1, c);
  return quoted + "'";
}

std::vector<std::string> SplitCommandTail(std::string_view tail, bool forCommandProcessor) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (true) {
    while (i < tail.size() && kBlankAndTab.find(tail[i]) != std::string_view::npos) ++i;
    if (i == tail.size()) break;
    size_t start = i;
    std::string word;
    bool quoted = false;
    for (; i < tail.size(); ++i) {
      char c = tail[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && kBlankAndTab.find(c) != std::string_view::npos) {
        break;
      } else {
        word += c;
      }
    }
    // Compares the text as typed, so "/c" inside double quotes is an ordinary word, and so is
    // "/cx".
    bool batchSwitch = i - start == 2 && (tail.substr(start, 2) == "/c" || tail.substr(start, 2) == "/C");
    if (forCommandProcessor && batchSwitch) {
      arguments.emplace_back("-c");
      // The rest keeps its quotes and inner blanks; it is an empty argument when nothing follows.
      arguments.emplace_back(TrimLeading(tail.substr(i)));
      break;
    }
    // A pair of quotes with nothing inside still yields an empty argument.
    arguments.push_back(std::move(word));
  }
  return arguments;
}

std::string QuotedForShellWords(std::string_view tail) {
  std::string words;
  for (const std::string& word : SplitCommandTail(tail, false)) {
    if (!words.empty()) words += ' ';
    words += QuotedForShell(word);
  }
  return words;
}
