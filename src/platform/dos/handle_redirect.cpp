#include "platform/dos/handle_redirect.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int RedirectHandle(int handle, const std::string& path) {
  // What the IDE's own stdio still holds belongs to the old handle.
  std::fflush(nullptr);
  int saved = fcntl(handle, F_DUPFD_CLOEXEC, 3);
  if (saved < 0) return -1;
  // Not blocking: a FIFO without a reader would keep the IDE waiting in
  // the open. The child gets a blocking handle all the same.
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (file < 0 || fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) < 0) {
    if (file >= 0) close(file);
    close(saved);
    return -1;
  }
  bool moved = dup2(file, handle) >= 0;
  close(file);
  if (!moved) {
    close(saved);
    return -1;
  }
  return saved;
}

void RestoreHandle(int handle, int saved) {
  if (saved < 0) return;
  std::fflush(nullptr);
  dup2(saved, handle);
  close(saved);
}
