#pragma once
// Directory listing and the current directory, as the file and
// change-directory dialogs see them. Names are the bytes the file system
// holds; the dialogs show them unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDirEntry {
  std::string Name;
  int64_t Size = 0;
  int64_t Time = 0;  // modification time, seconds since 1970
  bool Directory = false;
};

class TDirectoryService {
 public:
  virtual ~TDirectoryService() = default;
  // Every entry of dir except "." and ".." (unsorted). Returns 0 or a DOS
  // error code; entries is empty on failure.
  virtual int ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries) = 0;
  // The absolute current directory, always ending in "/".
  virtual std::string CurrentDirectory() = 0;
  // 0 or a DOS error code.
  virtual int ChangeDirectory(const std::string& dir) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
};

// The service in use: the POSIX one unless a test has put its own in place.
TDirectoryService& DirectoryService();
// Replaces the service (null restores the POSIX one); returns the previous.
TDirectoryService* SetDirectoryService(TDirectoryService* service);

// DOS wildcard test, without regard to case: "*" matches any run of
// characters, "?" one character. A pattern with a dot matches the name
// part and the extension (after the name's last dot) separately, so "*.*"
// also matches a name without extension and "*." only such names. As in
// the shell, a hidden name (leading dot) needs a pattern with a leading dot.
bool MatchWildcard(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view name);

// Directories before files, ".." first of all, each group by name without
// regard to case.
void SortDirEntries(std::vector<TDirEntry>& entries);

// name made absolute against dir (which ends in "/"), with "\" read as
// "/", "." and ".." resolved and repeated separators dropped. A directory
// keeps a trailing "/" only when name had one or it is the root.
std::string ExpandPath(std::string_view name, std::string_view dir);
