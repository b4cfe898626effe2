/*
 * Turns a signal into a byte in a pipe, to be noticed later outside the handler.
 */
#include "platform/term/signal_pipe.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool TSignalPipe::Open() {
  // O_NONBLOCK keeps Wake from hanging in a handler when the pipe is full, and lets the read loop
  // in Drain end once it is empty.
  if (Fds_[0] < 0 && pipe2(Fds_, O_CLOEXEC | O_NONBLOCK) != 0) Fds_[0] = Fds_[1] = -1;
  return Fds_[0] >= 0;
}

int TSignalPipe::OpenFor(int sig, void (*handler)(int), int flags) {
  // The pipe comes before the handler, so Wake has a descriptor to write to.
  if (Fds_[0] < 0 && Open()) CatchSignal(sig, handler, flags);
  return Fds_[0];
}

void TSignalPipe::Wake() {
  int savedErrno = errno;
  char b = 1;
  [[maybe_unused]] ssize_t n = write(Fds_[1], &b, 1);
  errno = savedErrno;
}

bool TSignalPipe::Drain() {
  if (Fds_[0] < 0) return false;
  bool any = false;
  char buf[64];
  while (read(Fds_[0], buf, sizeof buf) > 0) any = true;
  return any;
}

bool CatchSignal(int sig, void (*handler)(int), int flags, struct sigaction* found) {
  struct sigaction old{};
  sigaction(sig, nullptr, &old);
  if (found) *found = old;
  if (old.sa_handler == SIG_IGN) return false;
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
  return true;
}
