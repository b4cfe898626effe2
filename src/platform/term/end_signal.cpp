#include "platform/term/end_signal.h"

#include "platform/term/signal_pipe.h"
#include "platform/term/terminal_restore.h"

namespace {

constexpr int kOrderlySignals[] = {SIGHUP, SIGTERM, SIGQUIT};

TSignalPipe gPipe;
volatile sig_atomic_t gPending = 0;
volatile sig_atomic_t gHold = 0, gHeld = 0;
bool gInstalled = false;

void OnEndSignal(int sig) {
  if (gPending && gHold) gHeld = sig;
  else if (gPending) EmergencyEnd(sig);
  if (!gPending) gPending = sig;
  gPipe.Wake();
}

}  // namespace

void InstallOrderlyEnd() {
  if (gInstalled) return;
  gPipe.Open();
  gInstalled = true;
  // No SA_RESTART: a blocking wait for a child comes back and can pass
  // the signal on.
  for (int sig : kOrderlySignals) CatchSignal(sig, OnEndSignal, 0);
}

bool OrderlyEndInstalled() { return gInstalled; }

int EndSignalFd() { return gPipe.Fd(); }

int PendingEndSignal() { return gPending; }

void HoldEmergencyEnd(bool hold) {
  gHold = hold;
  // A signal that comes from here on finds the hold released itself.
  if (!hold && gHeld) EmergencyEnd(gHeld);
}
