#pragma once
// Job control for the terminal backend: SIGTSTP (kill -TSTP, a shell's
// suspend) and SIGCONT are noted through a pipe, as SIGWINCH is, so that
// the terminal is given back before the program stops and taken again,
// at its present size, once it runs again.

// The read end of the pipe; installs the SIGCONT handler on first use. -1
// when no pipe could be made.
int JobSignalFd();

// SIGTSTP is noted while the terminal is taken and left to what was found
// otherwise: a child program's time, or a SIGTSTP the caller ignores.
void CatchStopSignal();
void ReleaseStopSignal();

struct TJobSignals {
  bool Stop = false;       // SIGTSTP came
  bool Continued = false;  // SIGCONT came
};
// Empties the pipe; what came since the last call.
TJobSignals TakeJobSignals();

// Stops the process as SIGTSTP does by itself; returns once it runs again,
// or at once in an orphaned process group, which the system does not stop.
void StopProcess();
