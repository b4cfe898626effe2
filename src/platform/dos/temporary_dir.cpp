/*
 * Chooses a directory for temporary files from the environment, with /tmp last so that there is a
 * result even when no other candidate passes.
 */
#include "platform/dos/temporary_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr const char* kLastResort = "/tmp";

// Creating an entry takes search permission on the directory as well as write permission.
bool IsWritableDirectory(const char* dir) {
  struct stat info;
  return ::stat(dir, &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir, W_OK | X_OK) == 0;
}

}  // namespace

std::vector<std::string> TemporaryDirectoryCandidates() {
  std::vector<std::string> candidates;
  for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
    const char* dir = std::getenv(variable);
    if (dir && *dir) candidates.emplace_back(dir);
  }
  candidates.emplace_back(kLastResort);
  return candidates;
}

std::string TemporaryDirectory(bool (*suits)(std::string_view dir)) {
  // /tmp is accepted by its text alone, before any check, also when TMPDIR names it.
  for (const std::string& dir : TemporaryDirectoryCandidates())
    if (dir == kLastResort || (IsWritableDirectory(dir.c_str()) && (!suits || suits(dir)))) return dir;
  return kLastResort;
}
