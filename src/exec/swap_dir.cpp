/*
 * Chooses a directory for the swap file and, from a template, a name in it that no existing file
 * bears.
 */
#include "exec/swap_dir.h"

#include "exec/env_var.h"
#include "exec/file_spec.h"

namespace {

bool IsExistingFile(TFileSystem& fileSystem, const std::string& path) {
  TFileInfo info;
  return fileSystem.Stat(path, info) == 0 && !info.IsDirectory;
}

}  // namespace

bool FindSwapDir(TFileSystem& fileSystem, std::string& dir) {
  for (const std::string& candidate : {GetEnvVar("TMP"), GetEnvVar("TEMP"), std::string("./"), std::string("/")}) {
    if (candidate.empty()) continue;
    TFileSpecParts parts;
    // Option 0 lets a directory count as found; a result of 0 or less moves on to the next
    // candidate.
    int flags = ParseFileSpec(fileSystem, candidate, 0, parts);
    if (flags > 0 && (flags & fsIsDirectory) && !(flags & fsReadOnly)) {
      dir = parts.Full;
      return true;
    }
  }
  return false;
}

bool MakeTemplateSwapName(TFileSystem& fileSystem, const std::string& dir, std::string& path) {
  path = dir + "$$AAAAAA.AAA";
  // The counting never reaches the two leading "$" of the template.
  const size_t first = dir.size() + 2;
  size_t k = path.size() - 1;
  while (IsExistingFile(fileSystem, path)) {
    if (path[k] >= 'Z') {
      if (k == first) return false;
      // Letters to the right stay at Z, so nine places of 25 steps give at most 226 names to try.
      --k;
    }
    if (path[k] == '.') --k;
    ++path[k];
  }
  return true;
}
