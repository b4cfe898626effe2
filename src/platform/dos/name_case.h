#pragma once
// File names are matched as DOS would: the exact name first and, when it
// is absent, an entry of the same name in another case.
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"

// Looks names up in one directory, reading its entries at most once.
class TDirectoryMatcher {
 public:
  // dir is empty (the current directory) or ends in "/".
  TDirectoryMatcher(TFileSystem& fileSystem, std::string dir) : FileSystem_(fileSystem), Dir_(std::move(dir)) {}

  // 0 with the entry's real name and its facts, or an errno value. Of
  // several matches in other cases the first in byte order is taken.
  int Find(const std::string& name, std::string& actualName, TFileInfo& info);

 private:
  TFileSystem& FileSystem_;
  std::string Dir_;
  std::optional<std::vector<std::string>> Entries_;
};

inline int FindEntry(TFileSystem& fileSystem, const std::string& dir, const std::string& name,
                     std::string& actualName, TFileInfo& info) {
  return TDirectoryMatcher(fileSystem, dir).Find(name, actualName, info);
}

// path with every component that is missing as written replaced by its
// match in another case, as far as such matches exist.
std::string MatchPathCase(TFileSystem& fileSystem, const std::string& path);
