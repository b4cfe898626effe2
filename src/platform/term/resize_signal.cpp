#include "platform/term/resize_signal.h"

#include "platform/term/signal_pipe.h"

namespace {

TSignalPipe gPipe;

void OnResize(int) { gPipe.Wake(); }

}  // namespace

// A resize is no reason to stop what waits for something else.
int ResizeSignalFd() { return gPipe.OpenFor(SIGWINCH, OnResize, SA_RESTART); }

bool TakeResizeSignal() { return gPipe.Drain(); }
