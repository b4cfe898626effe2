/*
 * Answers questions about paths through POSIX calls, filling the output arguments only once the
 * underlying call has succeeded. FindExecutable works on the interface instead of the POSIX class,
 * so it runs with whichever TFileSystem it is handed and asks it about one candidate per
 * directory.
 */
#include "platform/dos/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos/file_names.h"

namespace {

class TPosixFileSystem final : public TFileSystem {
 public:
  int CurrentDirectory(std::string& dir) override {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer)) return errno;
    dir = buffer;
    return 0;
  }

  int Stat(const std::string& path, TFileInfo& info) override {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return errno;
    info.IsDirectory = S_ISDIR(st.st_mode);
    info.IsRegular = S_ISREG(st.st_mode);
    // access judges by the real user and group ids. A directory can pass W_OK too, so Writable
    // alone does not mean a writable file.
    info.Writable = access(path.c_str(), W_OK) == 0;
    // A directory passes X_OK when it may be searched; the regular-file test keeps it from
    // counting as a program.
    info.Executable = info.IsRegular && access(path.c_str(), X_OK) == 0;
    return 0;
  }

  int RealPath(const std::string& path, std::string& resolved) override {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return errno;
    resolved = buffer;
    return 0;
  }

  int ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    DIR* d = opendir(dir.c_str());
    if (!d) return errno;
    names.clear();
    while (dirent* entry = readdir(d)) {
      if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
      names.emplace_back(entry->d_name);
    }
    closedir(d);
    return 0;
  }
};

}  // namespace

TFileSystem& PosixFileSystem() {
  static TPosixFileSystem fileSystem;
  return fileSystem;
}

std::string FindExecutable(TFileSystem& fileSystem, std::string_view searchPath, std::string_view program) {
  for (const std::string& dir : SplitSearchPath(searchPath)) {
    std::string candidate = JoinPath(dir, program);
    TFileInfo info;
    // With "/a:/b" and a directory /a/x, the search for x goes on to /b/x.
    if (fileSystem.Stat(candidate, info) == 0 && info.Executable) return candidate;
  }
  return "";
}
