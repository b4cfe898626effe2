/*
 * Turns SIGTSTP and SIGCONT into flags plus a wake-up on one shared pipe, which TakeJobSignals
 * empties.
 */
#include "platform/term/job_signal.h"

#include "platform/term/signal_pipe.h"

namespace {

TSignalPipe gPipe;
volatile sig_atomic_t gStop = 0, gContinued = 0;
struct sigaction gFoundStop;
bool gCaught = false;

void OnStop(int) {
  gStop = 1;
  gPipe.Wake();
}

void OnContinue(int) {
  gContinued = 1;
  gPipe.Wake();
}

}  // namespace

int JobSignalFd() { return gPipe.OpenFor(SIGCONT, OnContinue, SA_RESTART); }

void CatchStopSignal() {
  if (gCaught || JobSignalFd() < 0) return;
  gCaught = CatchSignal(SIGTSTP, OnStop, SA_RESTART, &gFoundStop);
}

void ReleaseStopSignal() {
  if (!gCaught) return;
  sigaction(SIGTSTP, &gFoundStop, nullptr);
  gCaught = false;
}

TJobSignals TakeJobSignals() {
  TJobSignals signals;
  // Drained before the flags are read, so a signal landing later wakes the next wait again.
  gPipe.Drain();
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
  // Were SIGTSTP still blocked, raise would leave it pending instead of stopping here.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Runs after the process continues, bringing OnStop back if it was installed.
  sigaction(SIGTSTP, &was, nullptr);
}
