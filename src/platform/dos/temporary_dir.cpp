#include "platform/dos/temporary_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsWritableDirectory(const char* dir) {
  struct stat info;
  return ::stat(dir, &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir, W_OK | X_OK) == 0;
}

}  // namespace

std::string TemporaryDirectory(bool (*suits)(std::string_view dir)) {
  for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
    const char* dir = std::getenv(variable);
    if (dir && *dir && IsWritableDirectory(dir) && (!suits || suits(dir))) return dir;
  }
  return "/tmp";
}
