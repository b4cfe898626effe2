/*
 * Repeats read and write until all bytes are moved, since one call may transfer fewer than asked.
 * When false comes back, some bytes may already have been transferred and the descriptor's
 * position moved.
 */
#include "platform/dos/file_handle.h"

#include "platform/dos/system_call.h"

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
