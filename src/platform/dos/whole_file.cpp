/*
 * Opens a file, checks and measures it through the open descriptor, asks a callback for memory,
 * then fills that. Both public functions run through ReadWhole, one passing on its caller's
 * callback, the other supplying a string. The size is taken once, before the callback runs.
 */
#include "platform/dos/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/file_handle.h"
#include "platform/dos/system_call.h"

namespace {

TReadStatus ReadWhole(const std::string& path, int flags, const std::function<uint8_t*(uint64_t size)>& place,
                      TFileIdentity* identity) {
  // Non-blocking, so that opening a FIFO or a device cannot hang; reads of
  // a plain file are not affected by it.
  int fd = RetriedOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags); });
  if (fd < 0) return errno == ENOENT ? TReadStatus::Missing : TReadStatus::OpenFailed;
  THandle handle(fd);
  struct stat info;
  // Checked on the descriptor, not the path, so a rename in between cannot swap the file.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return TReadStatus::OpenFailed;
  // Already filled in when place refuses or the read fails.
  if (identity) *identity = TFileIdentity::Of(info);
  uint64_t size = static_cast<uint64_t>(info.st_size);
  uint8_t* to = place(size);
  if (!to) return TReadStatus::Refused;
  return ReadFully(fd, to, size) ? TReadStatus::Read : TReadStatus::ReadFailed;
}

}  // namespace

TReadStatus ReadWholeFile(const std::string& path, const std::function<uint8_t*(uint64_t size)>& place,
                          TFileIdentity* identity) {
  return ReadWhole(path, 0, place, identity);
}

bool ReadFileBytes(const std::string& path, std::string& bytes, bool followLinks) {
  // O_NOFOLLOW concerns only the last path component; a link there gives OpenFailed.
  return ReadWhole(path, followLinks ? 0 : O_NOFOLLOW,
                   [&](uint64_t size) -> uint8_t* {
                     // A failed open leaves bytes untouched; a failed read leaves it resized. For
                     // an empty file data() is still non-null, so it counts as read.
                     bytes.assign(size, '\0');
                     return reinterpret_cast<uint8_t*>(bytes.data());
                   },
                   nullptr) == TReadStatus::Read;
}
