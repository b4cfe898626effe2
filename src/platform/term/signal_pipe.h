#pragma once
// A signal as a readable descriptor: its handler writes a byte into a
// pipe that the input wait polls beside the terminal. Serves SIGWINCH,
// the ending signals, job control and Ctrl+C while the terminal is away.
#include <csignal>

class TSignalPipe {
 public:
  // Makes the pipe on the first call; false while none could be made.
  bool Open();
  // The read end; the first call that makes the pipe also catches sig
  // with handler and flags. -1 while no pipe could be made.
  int OpenFor(int sig, void (*handler)(int), int flags);
  // The read end, or -1.
  int Fd() const { return Fds_[0]; }
  // For the handler: wakes the wait, errno kept. A full pipe already says
  // enough.
  void Wake();
  // Empties the pipe; true when anything had been written.
  bool Drain();

 private:
  int Fds_[2] = {-1, -1};
};

// Installs handler for sig with flags (SA_RESTART or 0) and returns what
// was installed before in found. A signal found ignored (nohup) stays
// ignored: false then, and nothing is installed.
bool CatchSignal(int sig, void (*handler)(int), int flags, struct sigaction* found = nullptr);
