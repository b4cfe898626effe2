/*
 * Keeps one job's helper files in a directory made by mkdtemp and deletes the whole tree in the
 * destructor. Create sets Path_, which the file operations put before the names they get, so it
 * must have succeeded first: with Path_ empty, a name would start at the root. Failures come back
 * as errno values, except in the destructor, which drops them.
 */
#include "platform/dos/private_dir.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/dos/system_call.h"

TPrivateDir::~TPrivateDir() {
  std::error_code error;
  if (!Path_.empty()) std::filesystem::remove_all(Path_, error);
}

int TPrivateDir::Create(const std::string& parent) {
  std::string pattern = parent;
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  pattern += "varno-XXXXXX";
  // mkdtemp overwrites the six X in place, so it needs a writable, null-terminated copy; /tmp and
  // /tmp/ both give /tmp/varno-XXXXXX.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the directory with mode 0700.
  if (!mkdtemp(buffer.data())) return errno;
  Path_ = buffer.data();
  return 0;
}

int TPrivateDir::MakeDir(const std::string& name) {
  return mkdir((Path_ + "/" + name).c_str(), 0700) == 0 ? 0 : errno;
}

int TPrivateDir::Link(const std::string& name, const std::string& target) {
  return symlink(target.c_str(), (Path_ + "/" + name).c_str()) == 0 ? 0 : errno;
}

int TPrivateDir::Remove(const std::string& name) {
  return unlink((Path_ + "/" + name).c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int TPrivateDir::Rename(const std::string& from, const std::string& to) {
  return rename((Path_ + "/" + from).c_str(), (Path_ + "/" + to).c_str()) == 0 ? 0 : errno;
}

int TPrivateDir::WriteFile(const std::string& name, std::string_view bytes) {
  // O_EXCL also refuses a symbolic link of that name, even a dangling one.
  int handle = RetriedOnInterrupt(
      [&] { return open((Path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
  if (handle < 0) return errno;
  TFileSizeSignalIgnored fileSizeSignalIgnored;
  int error = 0;
  while (!bytes.empty()) {
    ssize_t written = RetriedOnInterrupt([&] { return write(handle, bytes.data(), bytes.size()); });
    if (written < 0) {
      error = errno;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  // A write error is kept over a later one from close.
  if (close(handle) != 0 && !error && errno != EINTR) error = errno;
  return error;
}
