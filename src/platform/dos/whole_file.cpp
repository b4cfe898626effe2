#include "platform/dos/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/system_call.h"

namespace {

class THandle {
 public:
  explicit THandle(int fd) : Fd_(fd) {}
  ~THandle() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  int Get() const { return Fd_; }
  // Closes now; a failing close can mean lost data on some file systems.
  bool Close() {
    int fd = Fd_;
    Fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int Fd_;
};

bool ReadFully(int fd, uint8_t* to, uint64_t size) {
  while (size > 0) {
    ssize_t got = RetriedOnInterrupt([&] { return ::read(fd, to, size); });
    if (got <= 0) return false;  // an error, or the file shrank under us
    to += got;
    size -= static_cast<uint64_t>(got);
  }
  return true;
}

bool WriteFully(int fd, std::string_view bytes) {
  TFileSizeSignalIgnored fileSizeSignalIgnored;
  while (!bytes.empty()) {
    ssize_t put = RetriedOnInterrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// The file the name designates, through symbolic links, so that a link
// stays a link after the save.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Keeps the old file under backupPath. Returns true when the file was
// moved there rather than linked, so that a failed save can move it back.
bool KeepBackup(const std::string& target, const std::string& backupPath) {
  ::unlink(backupPath.c_str());
  // A second name leaves the old file in place while the new one is written.
  if (::link(target.c_str(), backupPath.c_str()) == 0) return false;
  return ::rename(target.c_str(), backupPath.c_str()) == 0;
}

}  // namespace

TReadStatus ReadWholeFile(const std::string& path,
                          const std::function<uint8_t*(uint64_t size)>& place) {
  // Non-blocking, so that opening a FIFO or a device cannot hang; reads of
  // a plain file are not affected by it.
  int fd = RetriedOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) return errno == ENOENT ? TReadStatus::Missing : TReadStatus::OpenFailed;
  THandle handle(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return TReadStatus::OpenFailed;
  uint64_t size = static_cast<uint64_t>(info.st_size);
  uint8_t* to = place(size);
  if (!to) return TReadStatus::Refused;
  return ReadFully(fd, to, size) ? TReadStatus::Read : TReadStatus::ReadFailed;
}

TReplaceStatus ReplaceWholeFile(const std::string& path,
                                const std::vector<std::string_view>& parts,
                                const std::string& backupPath) {
  std::string target = ResolvedTarget(path);
  struct stat info;
  bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return TReplaceStatus::CreateFailed;
  }
  std::string temporary = DirectoryPart(target) + ".varno-save-XXXXXX";
  int fd = RetriedOnInterrupt([&] { return ::mkostemp(temporary.data(), O_CLOEXEC); });
  if (fd < 0) return TReplaceStatus::CreateFailed;
  THandle handle(fd);
  // A file that is its own backup name (PROG.BAK) is simply replaced.
  bool backup = exists && !backupPath.empty() && ResolvedTarget(backupPath) != target;
  bool moved = backup && KeepBackup(target, backupPath);

  bool written = ::fchmod(fd, exists ? (info.st_mode & 07777) : NewFileMode()) == 0;
  for (std::string_view part : parts) written = written && WriteFully(fd, part);
  written = written && ::fsync(fd) == 0;
  written = handle.Close() && written;
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return TReplaceStatus::Replaced;
  ::unlink(temporary.c_str());
  if (moved) ::rename(backupPath.c_str(), target.c_str());
  return TReplaceStatus::WriteFailed;
}
