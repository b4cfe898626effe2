/*
 * Finds the on-disk spelling of names given in another case. An exact match wins at once;
 * otherwise the directory's entries are compared without regard to case. MatchPathCase goes
 * component by component, so each lookup runs in the directory whose spelling is already
 * corrected.
 */
#include "platform/dos/name_case.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <vector>

int TDirectoryMatcher::Find(const std::string& name, std::string& actualName, TFileInfo& info) {
  int error = FileSystem_.Stat(Dir_ + name, info);
  if (error != ENOENT) {
    if (error == 0) actualName = name;
    return error;
  }
  // The listing is kept for later calls; a failed one is kept as an empty list, so it is not tried
  // again here.
  if (!Entries_) {
    Entries_.emplace();
    if (FileSystem_.ListDirectory(Dir_.empty() ? "." : Dir_, *Entries_) != 0) Entries_->clear();
  }
  std::vector<const std::string*> matches;
  for (const auto& entry : *Entries_)
    if (strcasecmp(entry.c_str(), name.c_str()) == 0) matches.push_back(&entry);
  std::sort(matches.begin(), matches.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* entry : matches) {
    // An entry that cannot be examined, such as a dangling link, gives way to the next match in
    // byte order.
    if (FileSystem_.Stat(Dir_ + *entry, info) == 0) {
      actualName = *entry;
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
