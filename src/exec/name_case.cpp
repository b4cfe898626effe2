/*
 * Finds names regardless of case. FindEntry tries the exact name before it lists the directory;
 * MatchPathCase applies it to one component after another, looking each up in the part of the path
 * already matched.
 */
#include "exec/name_case.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <vector>

int FindEntry(TFileSystem& fileSystem, const std::string& dir, const std::string& name,
              std::string& actualName, TFileInfo& info) {
  int error = fileSystem.Stat(dir + name, info);
  if (error != ENOENT) {
    if (error == 0) actualName = name;
    return error;
  }
  std::vector<std::string> entries;
  if (fileSystem.ListDirectory(dir.empty() ? "." : dir, entries) != 0) return ENOENT;
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries) {
    if (strcasecmp(entry.c_str(), name.c_str()) != 0) continue;
    // An entry that cannot be examined, such as a dangling link, is passed over for the next
    // match.
    if (fileSystem.Stat(dir + entry, info) == 0) {
      actualName = entry;
      return 0;
    }
  }
  return ENOENT;
}

std::string MatchPathCase(TFileSystem& fileSystem, const std::string& path) {
  TFileInfo info;
  if (path.empty() || fileSystem.Stat(path, info) == 0) return path;
  std::string matched = path[0] == '/' ? "/" : "";
  size_t start = matched.size();
  bool matching = true;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    std::string actual;
    // For "/TMP/x/y" where only "/tmp" exists, the first round gives "/tmp/"; "x" then fails, and
    // it and "y" are copied as written.
    if (matching && !component.empty() && component != "." && component != "..") {
      // Past the first component that matches in no case, the rest cannot exist.
      matching = FindEntry(fileSystem, matched, component, actual, info) == 0;
      if (matching) component = actual;
    }
    matched += component;
    if (end < path.size()) matched += '/';
    start = end + 1;
  }
  return matched;
}
