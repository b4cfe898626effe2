#include "platform/dos/drive_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/system_call.h"

namespace {

template <typename Call>
auto Checked(Call call) -> decltype(call()) {
  auto result = RetriedOnInterrupt(call);
  return result < 0 ? -errno : result;
}

class TPosixDriveFiles final : public TDriveFiles {
 public:
  int Open(const std::string& path, TDriveAccess access) override {
    int flags = access == TDriveAccess::Read ? O_RDONLY : access == TDriveAccess::Write ? O_WRONLY : O_RDWR;
    return OpenPlain(path, flags, 0);
  }

  int Create(const std::string& path) override { return OpenPlain(path, O_RDWR | O_CREAT | O_TRUNC, 0666); }

  ssize_t Read(int handle, void* data, size_t length) override {
    return Checked([&] { return read(handle, data, length); });
  }

  ssize_t Write(int handle, const void* data, size_t length) override {
    TFileSizeSignalIgnored fileSizeSignalIgnored;
    return Checked([&] { return write(handle, data, length); });
  }

  int64_t Seek(int handle, int64_t offset, int origin) override {
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    off_t at = lseek(handle, static_cast<off_t>(offset), whence);
    return at < 0 ? -errno : at;
  }

  int Truncate(int handle) override {
    off_t at = lseek(handle, 0, SEEK_CUR);
    if (at < 0) return -errno;
    TFileSizeSignalIgnored fileSizeSignalIgnored;
    return Checked([&] { return ftruncate(handle, at); });
  }

  int Close(int handle) override { return close(handle) == 0 || errno == EINTR ? 0 : -errno; }

  int Facts(const std::string& path, TDriveFacts& facts) override {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return -errno;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return -EACCES;
    facts.Directory = S_ISDIR(info.st_mode);
    facts.ReadOnly = access(path.c_str(), W_OK) != 0;
    facts.Size = info.st_size;
    facts.Time = info.st_mtime;
    return 0;
  }

  int SetReadOnly(const std::string& path, bool readOnly) override {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return -errno;
    mode_t mode = info.st_mode & 07777;
    mode = readOnly ? mode & ~static_cast<mode_t>(0222) : mode | S_IWUSR;
    return chmod(path.c_str(), mode) == 0 ? 0 : -errno;
  }

  int Remove(const std::string& path) override { return unlink(path.c_str()) == 0 ? 0 : -errno; }

  int Rename(const std::string& from, const std::string& to) override {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -errno;
    // A file system without the flag: the check and the rename are two steps.
    struct stat info;
    if (lstat(to.c_str(), &info) == 0) return -EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
  }

  int MakeDirectory(const std::string& path) override { return mkdir(path.c_str(), 0777) == 0 ? 0 : -errno; }
  int RemoveDirectory(const std::string& path) override { return rmdir(path.c_str()) == 0 ? 0 : -errno; }

 private:
  // Opened without waiting (a FIFO would wait for a writer), then checked
  // to be a plain file.
  static int OpenPlain(const std::string& path, int flags, mode_t mode) {
    int handle = Checked([&] { return open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode); });
    if (handle < 0) return handle;
    struct stat info;
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(handle);
      return -EACCES;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
  }
};

}  // namespace

TDriveFiles& PosixDriveFiles() {
  static TPosixDriveFiles files;
  return files;
}
