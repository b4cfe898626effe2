#pragma once
// Runs a child program to its end. The child gets a copy of the
// environment, only the standard handles 0 to 2 and default signal
// dispositions; while it runs, the caller ignores SIGINT and SIGQUIT as a
// shell does, so Ctrl+C reaches the child only (a terminal on handle 0
// that the IDE keeps raw makes these keys signals again for that time).
// SIGHUP and SIGTERM that arrive meanwhile hang the child up and reach
// the caller once it ended.
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

struct TChildSpec {
  std::string Path;                     // also the child's argv[0]
  std::vector<std::string> Arguments;   // argv[1] onwards
  int StandardHandles[3] = {-1, -1, -1};  // replacements for 0, 1, 2; -1 keeps the IDE's
  // More than this many milliseconds and the child is killed, with what it
  // started (it runs as a process group of its own then); 0 waits for ever.
  // For helpers that might wait on something unreachable, never for
  // programs the user works with at the terminal.
  int TimeLimitMs = 0;
  std::vector<std::string> Environment;   // "NAME=value" entries set over the IDE's environment
};

struct TChildOutcome {
  int SpawnError = 0;  // errno when the program could not be started
  bool Signalled = false;
  int Code = 0;  // exit status, or the number of the signal that ended it
  bool TimedOut = false;  // killed after TimeLimitMs
};

class TProcessLauncher {
 public:
  virtual ~TProcessLauncher() = default;
  virtual TChildOutcome Run(const TChildSpec& spec) = 0;

  // A child kept between the caller's jobs (a DOSBox that waits for the
  // next DOS program): it runs in a process group of its own, so that the
  // terminal's keys do not reach it by themselves, and is not waited for.
  // A launcher that keeps no children (a test's fake) refuses with ENOSYS.
  // 0 and pid, or an errno value; the time limit does not apply.
  virtual int StartKept(const TChildSpec& /*spec*/, int& /*pid*/) { return ENOSYS; }
  // False when it has ended, with outcome saying how; it is reaped then.
  virtual bool KeptRunning(int /*pid*/, TChildOutcome& /*outcome*/) { return false; }
  // Waits while it does a job, as Run waits for a child: the terminal's
  // Ctrl+C and Ctrl+\ reach it as the signals they are, SIGHUP and
  // SIGTERM hang it up and reach the caller when the wait is over. Until
  // done, asked every millisecond, says true (true is returned), or the
  // child ends (false, with outcome).
  virtual bool WaitKept(int /*pid*/, const std::function<bool()>& /*done*/, TChildOutcome& /*outcome*/) {
    return false;
  }
  // Holds it stopped between jobs, or lets it go on.
  virtual void PauseKept(int /*pid*/, bool /*paused*/) {}
  // Kills it and reaps it.
  virtual void EndKept(int /*pid*/) {}
};

TProcessLauncher& PosixProcessLauncher();
