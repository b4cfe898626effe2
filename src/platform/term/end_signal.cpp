#include "platform/term/end_signal.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "platform/term/terminal_restore.h"

namespace {

constexpr int kOrderlySignals[] = {SIGHUP, SIGTERM, SIGQUIT};

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gPending = 0;
volatile sig_atomic_t gHold = 0, gHeld = 0;
bool gInstalled = false;

void OnEndSignal(int sig) {
  if (gPending && gHold) gHeld = sig;
  else if (gPending) EmergencyEnd(sig);
  if (!gPending) gPending = sig;
  int savedErrno = errno;
  char b = 1;
  [[maybe_unused]] ssize_t n = write(gPipe[1], &b, 1);
  errno = savedErrno;
}

}  // namespace

void InstallOrderlyEnd() {
  if (gInstalled) return;
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) gPipe[0] = gPipe[1] = -1;
  gInstalled = true;
  for (int sig : kOrderlySignals) {
    struct sigaction old{};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction sa{};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a blocking wait for a child comes back and can pass
    // the signal on.
    sigaction(sig, &sa, nullptr);
  }
}

bool OrderlyEndInstalled() { return gInstalled; }

int EndSignalFd() { return gPipe[0]; }

int PendingEndSignal() { return gPending; }

void HoldEmergencyEnd(bool hold) {
  gHold = hold;
  // A signal that comes from here on finds the hold released itself.
  if (!hold && gHeld) EmergencyEnd(gHeld);
}
