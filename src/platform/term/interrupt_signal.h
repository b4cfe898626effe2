#pragma once
// Ctrl+C while the terminal is given back for a child program: the
// terminal's keys are signals again then, and SIGINT must stop only what
// VARNO waits for, or the child (which gets it itself), never VARNO. The
// handler notes it and wakes the wait through a pipe, as the ending
// signals do (end_signal.h).

// From now on SIGINT is noted instead of ending the program, and nothing
// noted before counts; a SIGINT that was ignored stays ignored.
void CatchInterrupt();
// Puts back what SIGINT did before CatchInterrupt and forgets what came.
void ReleaseInterrupt();

// The read end of the pipe, or -1 while none could be made.
int InterruptSignalFd();
// Whether a SIGINT came since CatchInterrupt.
bool InterruptPending();
