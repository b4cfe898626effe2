/*
 * Turns window size signals into pipe bytes that a poll can wait for; draining the pipe merges all
 * resizes since the last call into one answer.
 */
#include "platform/term/resize_signal.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};

void OnResize(int) {
  int savedErrno = errno;
  char b = 1;
  // A full pipe already says enough.
  [[maybe_unused]] ssize_t n = write(gPipe[1], &b, 1);
  errno = savedErrno;
}

}  // namespace

int ResizeSignalFd() {
  if (gPipe[0] >= 0) return gPipe[0];
  // Non-blocking at both ends: the handler cannot stall on a full pipe, and the draining loop ends
  // when it is empty.
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    gPipe[0] = gPipe[1] = -1;
    return -1;
  }
  struct sigaction sa{};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  return gPipe[0];
}

bool TakeResizeSignal() {
  if (gPipe[0] < 0) return false;
  bool any = false;
  char buf[64];
  while (read(gPipe[0], buf, sizeof buf) > 0) any = true;
  return any;
}
