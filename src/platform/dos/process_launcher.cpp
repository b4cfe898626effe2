#include "platform/dos/process_launcher.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iterator>
#include <string_view>

#include "platform/dos/environment.h"
#include "platform/dos/system_call.h"

namespace {

class TSpawnSetup {
 public:
  TSpawnSetup() {
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attributes);
  }
  ~TSpawnSetup() {
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
  }
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;

  posix_spawn_file_actions_t Actions;
  posix_spawnattr_t Attributes;
};

int Prepare(const TChildSpec& spec, bool ownGroup, TSpawnSetup& setup) {
  for (int target = 0; target < 3; ++target) {
    int handle = spec.StandardHandles[target];
    if (handle < 0) continue;
    if (int error = posix_spawn_file_actions_adddup2(&setup.Actions, handle, target)) return error;
  }
  // Whatever else the IDE holds open stays out of the child's reach, even
  // a descriptor some library opened without close-on-exec.
  if (int error = posix_spawn_file_actions_addclosefrom_np(&setup.Actions, 3)) return error;

  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  if (int error = posix_spawnattr_setsigdefault(&setup.Attributes, &all)) return error;
  if (int error = posix_spawnattr_setsigmask(&setup.Attributes, &none)) return error;
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  // A group of its own, so that a time limit also ends what it started.
  if (ownGroup) flags |= POSIX_SPAWN_SETPGROUP;
  return posix_spawnattr_setflags(&setup.Attributes, flags);
}

TChildOutcome OutcomeOf(int status) {
  TChildOutcome outcome;
  outcome.Signalled = WIFSIGNALED(status);
  outcome.Code = outcome.Signalled ? WTERMSIG(status) : WEXITSTATUS(status);
  return outcome;
}

// Waits for the child; false when it did not end within limitMs (0: no
// limit). error is set when waiting failed.
bool WaitForChild(pid_t child, int limitMs, int& status, int& error) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    pid_t done = waitpid(child, &status, limitMs > 0 ? WNOHANG : 0);
    if (done == child) return true;
    if (done < 0 && errno != EINTR) {
      error = errno;
      return true;
    }
    if (done == 0) {
      if (Clock::now() >= end) return false;
      poll(nullptr, 0, 10);
    }
  }
}

volatile sig_atomic_t gRunningChild = 0;
volatile sig_atomic_t gEndSignal = 0;
volatile sig_atomic_t gEndSignalCount = 0;

void PassOnEndSignal(int sig) {
  gEndSignal = sig;
  gEndSignalCount = gEndSignalCount + 1;
  pid_t child = gRunningChild;
  if (child > 0) kill(child, gEndSignalCount > 1 ? SIGKILL : SIGHUP);
}

// While a child runs, SIGHUP and SIGTERM for the IDE reach the child as a
// hang-up (a second one kills it), and the IDE itself only once the child
// has ended: it then has its texts back in memory and its swap file gone,
// and can end in order instead of dying with its texts swapped out.
class TEndSignalsPassedOn {
 public:
  TEndSignalsPassedOn() {
    gRunningChild = 0;
    gEndSignal = 0;
    gEndSignalCount = 0;
    struct sigaction pass{};
    pass.sa_handler = PassOnEndSignal;
    sigemptyset(&pass.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      sigaction(kSignals[i], nullptr, &Old_[i]);
      // An ignored hang-up (nohup) stays ignored.
      if (Old_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &pass, nullptr);
    }
  }
  ~TEndSignalsPassedOn() {
    gRunningChild = 0;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &Old_[i], nullptr);
    if (gEndSignal) raise(gEndSignal);
  }
  TEndSignalsPassedOn(const TEndSignalsPassedOn&) = delete;
  TEndSignalsPassedOn& operator=(const TEndSignalsPassedOn&) = delete;

  void Started(pid_t child) {
    gRunningChild = child;
    if (gEndSignal) kill(child, SIGHUP);
  }

 private:
  static constexpr int kSignals[] = {SIGHUP, SIGTERM};
  struct sigaction Old_[std::size(kSignals)];
};

void PassOnInterrupt(int sig) {
  pid_t child = gRunningChild;
  if (child > 0) kill(child, sig);
}

// A kept child has a process group of its own, which the terminal does not
// signal: while it does a job, its Ctrl+C and Ctrl+\ reach it through the
// IDE.
class TInterruptsPassedOn {
 public:
  TInterruptsPassedOn() {
    struct sigaction pass{};
    pass.sa_handler = PassOnInterrupt;
    sigemptyset(&pass.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &pass, &Old_[i]);
  }
  ~TInterruptsPassedOn() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &Old_[i], nullptr);
  }
  TInterruptsPassedOn(const TInterruptsPassedOn&) = delete;
  TInterruptsPassedOn& operator=(const TInterruptsPassedOn&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGQUIT};
  struct sigaction Old_[std::size(kSignals)];
};

// A terminal the IDE keeps raw turns Ctrl+C and Ctrl+\ into bytes; while
// a child runs they must be signals again, or a tool that hangs during a
// build could not be stopped from the keyboard. Only these two: Ctrl+Z
// would stop the IDE with the terminal still raw and its screen up.
class TInterruptKeysOn {
 public:
  TInterruptKeysOn() {
    if (tcgetattr(STDIN_FILENO, &Old_) != 0 || (Old_.c_lflag & ISIG)) return;
    termios on = Old_;
    on.c_lflag |= ISIG;
    on.c_cc[VSUSP] = _POSIX_VDISABLE;
    Changed_ = tcsetattr(STDIN_FILENO, TCSANOW, &on) == 0;
  }
  ~TInterruptKeysOn() {
    if (Changed_) tcsetattr(STDIN_FILENO, TCSANOW, &Old_);
  }
  TInterruptKeysOn(const TInterruptKeysOn&) = delete;
  TInterruptKeysOn& operator=(const TInterruptKeysOn&) = delete;

 private:
  termios Old_{};
  bool Changed_ = false;
};

// The IDE's environment with the entries of overrides in place of those
// of the same name.
std::vector<char*> ChildEnvironment(const std::vector<std::string>& overrides) {
  auto overridden = [&](std::string_view entry) {
    std::string_view name = entry.substr(0, entry.find('='));
    for (const std::string& own : overrides)
      if (own.size() > name.size() && own.compare(0, name.size(), name) == 0 && own[name.size()] == '=') return true;
    return false;
  };
  std::vector<char*> envp;
  for (std::string_view entry : EnvironmentEntries())
    if (!overridden(entry)) envp.push_back(const_cast<char*>(entry.data()));
  for (const std::string& own : overrides) envp.push_back(const_cast<char*>(own.c_str()));
  envp.push_back(nullptr);
  return envp;
}

// Starts spec's program; 0 or an errno value.
int Spawn(const TChildSpec& spec, bool ownGroup, pid_t& child) {
  TSpawnSetup setup;
  if (int error = Prepare(spec, ownGroup, setup)) return error;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(spec.Path.c_str()));
  for (const auto& argument : spec.Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp = ChildEnvironment(spec.Environment);
  return posix_spawn(&child, spec.Path.c_str(), &setup.Actions, &setup.Attributes, argv.data(), envp.data());
}

class TPosixProcessLauncher final : public TProcessLauncher {
 public:
  TChildOutcome Run(const TChildSpec& spec) override {
    TChildOutcome outcome;
    // As a shell does: the terminal's interrupt keys reach the child only.
    TSignalsIgnored interruptsIgnored({SIGINT, SIGQUIT});
    TInterruptKeysOn interruptKeysOn;
    TEndSignalsPassedOn endSignalsPassedOn;
    pid_t child;
    if ((outcome.SpawnError = Spawn(spec, spec.TimeLimitMs > 0, child))) return outcome;
    endSignalsPassedOn.Started(child);

    int status = 0;
    int error = 0;
    if (!WaitForChild(child, spec.TimeLimitMs, status, error)) {
      kill(-child, SIGKILL);
      WaitForChild(child, 0, status, error);
      outcome.TimedOut = true;
    }
    if (error) {
      outcome.SpawnError = error;
      return outcome;
    }
    bool timedOut = outcome.TimedOut;
    outcome = OutcomeOf(status);
    outcome.TimedOut = timedOut;
    return outcome;
  }

  int StartKept(const TChildSpec& spec, int& pid) override {
    pid_t child;
    if (int error = Spawn(spec, true, child)) return error;
    pid = child;
    return 0;
  }

  bool KeptRunning(int pid, TChildOutcome& outcome) override {
    int status = 0;
    pid_t done = RetriedOnInterrupt([&] { return waitpid(pid, &status, WNOHANG); });
    if (done == 0) return true;
    outcome = done == pid ? OutcomeOf(status) : TChildOutcome{errno, false, 0, false};
    return false;
  }

  bool WaitKept(int pid, const std::function<bool()>& done, TChildOutcome& outcome) override {
    TInterruptsPassedOn interruptsPassedOn;
    TInterruptKeysOn interruptKeysOn;
    TEndSignalsPassedOn endSignalsPassedOn;
    endSignalsPassedOn.Started(pid);
    for (;;) {
      if (!KeptRunning(pid, outcome)) return false;
      if (done()) return true;
      poll(nullptr, 0, 1);
    }
  }

  void PauseKept(int pid, bool paused) override { kill(pid, paused ? SIGSTOP : SIGCONT); }

  void EndKept(int pid) override {
    kill(pid, SIGKILL);
    int status;
    RetriedOnInterrupt([&] { return waitpid(pid, &status, 0); });
  }
};

}  // namespace

TProcessLauncher& PosixProcessLauncher() {
  static TPosixProcessLauncher launcher;
  return launcher;
}
