/*
 * Notes SIGINT in a flag and wakes a pipe, so a waiter can poll the descriptor and then ask the
 * flag. Catching and releasing both discard earlier signals.
 */
#include "platform/term/interrupt_signal.h"

#include "platform/term/signal_pipe.h"

namespace {

TSignalPipe gPipe;
volatile sig_atomic_t gPending = 0;
struct sigaction gFound;
bool gCaught = false;

void OnInterrupt(int) {
  gPending = 1;
  gPipe.Wake();
}

void Forget() {
  gPipe.Drain();
  gPending = 0;
}

}  // namespace

int InterruptSignalFd() {
  gPipe.Open();
  return gPipe.Fd();
}

void CatchInterrupt() {
  if (!gPipe.Open()) return;
  Forget();
  // No SA_RESTART: a blocking call comes back and looks.
  if (!gCaught) gCaught = CatchSignal(SIGINT, OnInterrupt, 0, &gFound);
}

void ReleaseInterrupt() {
  if (!gCaught) return;
  // gFound is meaningful only while gCaught is set.
  sigaction(SIGINT, &gFound, nullptr);
  gCaught = false;
  Forget();
}

bool InterruptPending() { return gPending; }
