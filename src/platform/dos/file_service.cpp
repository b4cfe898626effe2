#include "platform/dos/file_service.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos/system_call.h"

namespace {

// Retries a call that a signal interrupted; returns its result or -errno.
template <typename Call>
auto Checked(Call call) -> decltype(call()) {
  auto result = RetriedOnInterrupt(call);
  return result < 0 ? -errno : result;
}

bool IsNetworkFileSystemType(long type) {
  switch (static_cast<unsigned long>(type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x01021997:  // 9P
    case 0x5346414F:  // AFS
    case 0x73757245:  // Coda
    case 0x00C36400:  // Ceph
      return true;
    default:
      return false;
  }
}

class TPosixFileService final : public TFileService {
 public:
  int Open(const std::string& path, TOpenMode mode) override {
    int flags = O_CLOEXEC;
    mode_t permissions = 0666;
    switch (mode) {
      case TOpenMode::Read: flags |= O_RDONLY; break;
      case TOpenMode::Append: flags |= O_WRONLY | O_APPEND; break;
      case TOpenMode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
      case TOpenMode::CreateExclusive:
        flags |= O_RDWR | O_CREAT | O_EXCL;
        permissions = 0600;
        break;
    }
    // Without waiting: a FIFO with nobody at the other end, or a device
    // that waits for a line, must not hang the IDE. Its reads and writes
    // block as usual afterwards.
    int handle = Checked([&] { return open(path.c_str(), flags | O_NONBLOCK, permissions); });
    if (handle >= 0) fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
  }

  int CreateUnique(const std::string& directory, std::string& path) override {
    std::string name = directory + "varno-swap-XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    int handle = Checked([&] { return mkostemp(buffer.data(), O_CLOEXEC); });
    if (handle >= 0) path = buffer.data();
    return handle;
  }

  ssize_t Write(int handle, const void* data, size_t length) override {
    TFileSizeSignalIgnored fileSizeSignalIgnored;
    return Checked([&] { return write(handle, data, length); });
  }

  ssize_t Read(int handle, void* data, size_t length) override {
    return Checked([&] { return read(handle, data, length); });
  }

  int Reserve(int handle, off_t length) override {
    // The room is checked and the size set, but no blocks are claimed:
    // claimed blocks make deleting the file wait until the device has
    // discarded them, longer than the rest of a child run, and a write
    // that still finds the disk full fails before anything is given up.
    // Writing one byte at the end instead would check nothing.
    struct statvfs room;
    if (fstatvfs(handle, &room) != 0) return -errno;
    if (static_cast<unsigned long long>(length) > static_cast<unsigned long long>(room.f_bavail) * room.f_frsize)
      return -ENOSPC;
    TFileSizeSignalIgnored fileSizeSignalIgnored;
    return Checked([&] { return ftruncate(handle, length); });
  }

  bool IsRemote(int handle) override {
    struct statfs info;
    return fstatfs(handle, &info) == 0 && IsNetworkFileSystemType(info.f_type);
  }

  int Close(int handle) override {
    // The descriptor is gone even when close reports EINTR.
    return close(handle) == 0 || errno == EINTR ? 0 : -errno;
  }

  int Remove(const std::string& path) override {
    return unlink(path.c_str()) == 0 ? 0 : -errno;
  }
};

}  // namespace

TFileService& PosixFileService() {
  static TPosixFileService service;
  return service;
}

bool IsTerminal(int handle) { return isatty(handle) == 1; }

bool WriteAll(TFileService& files, int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = files.Write(handle, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}
