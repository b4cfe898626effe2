#pragma once
// File-system queries for name lookup: what a path is, its canonical form,
// a directory's entries and the current directory. Failures are errno
// values, 0 is success.
#include <string>
#include <string_view>
#include <vector>

struct TFileInfo {
  bool IsDirectory = false;
  bool IsRegular = false;
  bool Writable = false;    // this user may write it
  bool Executable = false;  // a regular file this user may execute
};

class TFileSystem {
 public:
  virtual ~TFileSystem() = default;
  virtual int CurrentDirectory(std::string& dir) = 0;
  // Follows symbolic links.
  virtual int Stat(const std::string& path, TFileInfo& info) = 0;
  // Absolute path without ".", ".." or symbolic links; the path must exist.
  virtual int RealPath(const std::string& path, std::string& resolved) = 0;
  // Entry names without "." and "..".
  virtual int ListDirectory(const std::string& dir, std::vector<std::string>& names) = 0;
};

TFileSystem& PosixFileSystem();

// The first entry of searchPath (entries separated by ":") that holds
// program as a file this user may execute; empty when none does.
std::string FindExecutable(TFileSystem& fileSystem, std::string_view searchPath, std::string_view program);
