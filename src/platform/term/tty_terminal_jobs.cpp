// Job control of the terminal backend: stopped by SIGTSTP, it gives the
// terminal back completely first; continued, it takes it again at the
// size it has now and has everything redrawn.
#include "platform/term/job_signal.h"
#include "platform/term/tty_terminal.h"

bool TTtyTerminal::FollowJobSignals() {
  const TJobSignals signals = TakeJobSignals();
  if (!signals.Stop && !signals.Continued) return false;
  if (!Active_) return true;
  if (signals.Stop) {
    GiveBack();
    StopProcess();
    TakeJobSignals();  // the SIGCONT that woke it
    if (!TakeOver()) return true;  // not ours any more: the input has ended
  } else {
    // Stopped without notice (SIGSTOP): the shell that had the terminal
    // meanwhile set its own modes and switched bracketed paste off.
    const termios raw = RawModes();
    tcsetattr(ModesFd_, TCSADRAIN, &raw);
    Send(RetakeBytes_);
    Renderer_->Invalidate();
  }
  ReadSize();
  ResizePending_ = true;  // the views follow a new size; the frame is redrawn in any case
  return true;
}
