#pragma once
// Scratch directories, environment guards, handle 1 sent into a file (as
// a build sends it into INFO.DPA) and configurable file systems for the
// runner's tests.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

// A fresh directory, removed with everything in it at the end.
class TScratchDir {
 public:
  TScratchDir() {
    char pattern[] = "/tmp/varno-exec-XXXXXX";
    Path_ = std::string(mkdtemp(pattern)) + "/";
  }
  ~TScratchDir() { std::filesystem::remove_all(Path_); }

  // Ends in "/".
  const std::string& Path() const { return Path_; }

  std::string Write(const std::string& name, const std::string& content, mode_t mode = 0644) const {
    std::string path = Path_ + name;
    std::ofstream(path, std::ios::binary) << content;
    chmod(path.c_str(), mode);
    return path;
  }
  std::string Script(const std::string& name, const std::string& body) const {
    return Write(name, "#!/bin/sh\n" + body + "\n", 0755);
  }
  std::string MakeDir(const std::string& name) const {
    std::filesystem::create_directories(Path_ + name);
    return Path_ + name + "/";
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path_ + name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path_ + name); }
  std::set<std::string> Entries(const std::string& dir = "") const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path_ + dir))
      names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::string Path_;
};

// Handle 1 goes into path, or to what handle refers to, while the object
// lives.
class TStandardOutputToFile {
 public:
  explicit TStandardOutputToFile(const std::string& path) {
    int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Redirect(handle);
    close(handle);
  }
  explicit TStandardOutputToFile(int handle) { Redirect(handle); }
  ~TStandardOutputToFile() {
    std::fflush(stdout);
    dup2(Saved_, 1);
    close(Saved_);
  }
  TStandardOutputToFile(const TStandardOutputToFile&) = delete;
  TStandardOutputToFile& operator=(const TStandardOutputToFile&) = delete;

 private:
  void Redirect(int handle) {
    std::fflush(stdout);
    Saved_ = dup(1);
    dup2(handle, 1);
  }
  int Saved_;
};

// A file-size limit stands in for a full disk. SIGXFSZ keeps its default
// action, which ends the process: the runner must survive writing past the
// limit and see the write fail.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Old_);
    OldSignal_ = signal(SIGXFSZ, SIG_DFL);
    rlimit limit = {bytes, Old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Old_);
    signal(SIGXFSZ, OldSignal_);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit Old_;
  sighandler_t OldSignal_;
};

// The real file system, except that chosen directories read as not
// writable and chosen paths (and everything below them) cannot be read:
// the tests run as root, for whom permission bits change nothing.
class TRestrictedFileSystem : public TFileSystem {
 public:
  void ReadOnly(const std::string& dir) { ReadOnly_.insert(Trimmed(dir)); }
  void Unreadable(const std::string& path) { Unreadable_.push_back(Trimmed(path)); }

  int CurrentDirectory(std::string& dir) override { return PosixFileSystem().CurrentDirectory(dir); }
  int Stat(const std::string& path, TFileInfo& info) override {
    if (IsUnreadable(path)) return EACCES;
    int error = PosixFileSystem().Stat(path, info);
    std::string canonical;
    if (error == 0 && PosixFileSystem().RealPath(path, canonical) == 0 && ReadOnly_.count(canonical))
      info.Writable = false;
    return error;
  }
  int RealPath(const std::string& path, std::string& resolved) override {
    if (IsUnreadable(path)) return EACCES;
    return PosixFileSystem().RealPath(path, resolved);
  }
  int ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    if (IsUnreadable(dir)) return EACCES;
    return PosixFileSystem().ListDirectory(dir, names);
  }

 private:
  static std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }
  bool IsUnreadable(const std::string& path) const {
    for (const auto& prefix : Unreadable_)
      if (path == prefix || path.starts_with(prefix + "/")) return true;
    return false;
  }
  std::set<std::string> ReadOnly_;
  std::vector<std::string> Unreadable_;
};
