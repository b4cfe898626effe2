/*
 * Finds the configuration file, reads it and looks up values by keyword. ReadConfigFile loads the
 * bytes and hands them to ParseConfigText, which keeps the setting lines in a TConfigList;
 * ConfigValue then searches that list and moves its Cursor, the only state that carries over from
 * one lookup to the next.
 */
#include "config/config_file.h"

#include <cerrno>
#include <cstdio>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_names.h"
#include "platform/dos/dos_text.h"

namespace {

constexpr char kCtrlZ = 0x1A;

// Splits the file's bytes into lines of at most 255 characters; the rest of
// a longer line is skipped. CR LF, LF and a lone CR end a line; Ctrl-Z ends
// the text.
template <typename Sink>
void ForEachLine(std::string_view text, Sink&& sink) {
  size_t end = text.find(kCtrlZ);
  if (end != std::string_view::npos) text = text.substr(0, end);
  while (!text.empty()) {
    size_t eol = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, eol);
    sink(CutString(line, kLineLength));
    if (eol == std::string_view::npos) break;
    size_t next = eol + 1;
    // Takes CR LF as one line end: in "A\r\nB" eol is 1 and next goes from 2 to 3, so no empty
    // line appears between A and B.
    if (text[eol] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
  }
}

}  // namespace

std::unique_ptr<TConfigList> ReadConfigFile(const std::string& name, int& dosError) {
  dosError = 0;
  FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) {
    // A missing file is no error: dosError stays 0 and the caller sees only the null list.
    if (errno != ENOENT) dosError = DosErrorFromErrno(errno);
    return nullptr;
  }
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may change errno.
  int readErrno = errno;
  std::fclose(file);
  if (failed) {
    dosError = DosErrorFromErrno(readErrno);
    return nullptr;
  }

  return ParseConfigText(text);
}

std::unique_ptr<TConfigList> ParseConfigText(std::string_view text) {
  auto list = std::make_unique<TConfigList>();
  ForEachLine(text, [&](std::string line) {
    // Trimming comes before the test, so an indented ';' also starts a comment. A ';' further
    // along stays part of the line.
    line = std::string(TrimLeading(line));
    if (line.empty() || line[0] == ';') return;
    list->Lines.push_back(std::move(line));
  });
  return list;
}

// The keyword ends at the first space, a tab does not end it, and case is ignored: "endung:
// *.PAS" looked up as "ENDUNG:" gives "*.PAS". Blanks after the value are kept.
int ConfigValue(std::string& s, TConfigList& list, bool fromStart) {
  s = UpperCase437(s);
  size_t start = fromStart ? 0 : list.Cursor;
  for (size_t i = start; i < list.Lines.size(); ++i) {
    const std::string& line = list.Lines[i];
    size_t blank = line.find(' ');
    // A line without a blank has an empty keyword and never matches.
    std::string keyword = blank == std::string::npos ? std::string() : line.substr(0, blank);
    if (UpperCase437(keyword) != s) continue;
    s = std::string(TrimLeading(std::string_view(line).substr(blank + 1)));
    // After a match on the last line the cursor is npos, so a continued search skips the loop and
    // reports not found.
    list.Cursor = i + 1 < list.Lines.size() ? i + 1 : std::string::npos;
    return 0;
  }
  list.Cursor = std::string::npos;
  return -1;
}

void FreeConfig(std::unique_ptr<TConfigList>& list) { list.reset(); }

std::string LocateConfigFile(std::string_view path) {
  if (IsPlainFile(kConfigFileName)) return ResolveFileName(kConfigFileName);
  for (const std::string& entry : SplitSearchPath(path)) {
    std::string candidate = JoinPath(entry, kConfigFileName);
    if (IsPlainFile(candidate)) return ResolveFileName(candidate);
  }
  return {};
}
