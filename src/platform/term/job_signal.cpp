#include "platform/term/job_signal.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gStop = 0, gContinued = 0;
struct sigaction gFoundStop;
bool gCaught = false;

void Wake() {
  int savedErrno = errno;
  char b = 1;
  // A full pipe already says enough.
  [[maybe_unused]] ssize_t n = write(gPipe[1], &b, 1);
  errno = savedErrno;
}

void OnStop(int) {
  gStop = 1;
  Wake();
}

void OnContinue(int) {
  gContinued = 1;
  Wake();
}

void Install(int sig, void (*handler)(int), struct sigaction* old) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, old);
}

}  // namespace

int JobSignalFd() {
  if (gPipe[0] >= 0) return gPipe[0];
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    gPipe[0] = gPipe[1] = -1;
    return -1;
  }
  Install(SIGCONT, OnContinue, nullptr);
  return gPipe[0];
}

void CatchStopSignal() {
  if (gCaught || JobSignalFd() < 0) return;
  struct sigaction found{};
  sigaction(SIGTSTP, nullptr, &found);
  if (found.sa_handler == SIG_IGN) return;
  gFoundStop = found;
  Install(SIGTSTP, OnStop, nullptr);
  gCaught = true;
}

void ReleaseStopSignal() {
  if (!gCaught) return;
  sigaction(SIGTSTP, &gFoundStop, nullptr);
  gCaught = false;
}

TJobSignals TakeJobSignals() {
  TJobSignals signals;
  if (gPipe[0] < 0) return signals;
  char buf[64];
  while (read(gPipe[0], buf, sizeof buf) > 0) {}
  if ((signals.Stop = gStop)) gStop = 0;
  if ((signals.Continued = gContinued)) gContinued = 0;
  return signals;
}

void StopProcess() {
  struct sigaction byDefault{}, was{};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &was);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &was, nullptr);
}
