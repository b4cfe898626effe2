#include "platform/term/interrupt_signal.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gPending = 0;
struct sigaction gFound;
bool gCaught = false;

void OnInterrupt(int) {
  gPending = 1;
  int savedErrno = errno;
  char b = 1;
  [[maybe_unused]] ssize_t n = write(gPipe[1], &b, 1);
  errno = savedErrno;
}

void Forget() {
  char buf[64];
  while (read(gPipe[0], buf, sizeof buf) > 0) {}
  gPending = 0;
}

}  // namespace

int InterruptSignalFd() {
  if (gPipe[0] < 0 && pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) gPipe[0] = gPipe[1] = -1;
  return gPipe[0];
}

void CatchInterrupt() {
  if (InterruptSignalFd() < 0) return;
  Forget();
  if (gCaught) return;
  struct sigaction found{};
  sigaction(SIGINT, nullptr, &found);
  if (found.sa_handler == SIG_IGN) return;
  gFound = found;
  struct sigaction sa{};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a blocking call comes back and looks.
  sigaction(SIGINT, &sa, nullptr);
  gCaught = true;
}

void ReleaseInterrupt() {
  if (!gCaught) return;
  sigaction(SIGINT, &gFound, nullptr);
  gCaught = false;
  Forget();
}

bool InterruptPending() { return gPending; }
