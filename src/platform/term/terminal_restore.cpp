#include "platform/term/terminal_restore.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <unistd.h>

#include "platform/term/end_signal.h"

namespace {

// Ending signals and crash signals; the crash handlers run on their own
// stack so that a stack overflow can be handled too.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr size_t kSignalCount = std::size(kEndSignals) + std::size(kCrashSignals);

// Everything the handlers touch lives in static storage, set before the
// handlers are installed.
char gReset[1024];
size_t gResetLength = 0;
int gModesFd = -1, gOutFd = -1;
termios gModes;
volatile sig_atomic_t gArmed = 0;

struct sigaction gPrevious[kSignalCount];
int gSignals[kSignalCount];
size_t gSignalCount = 0;
bool gAtExitRegistered = false;
alignas(16) char gAltStack[64 * 1024];
bool gAltStackSet = false;
void (*gRescueHook)() = nullptr;
void (*gReportHook)() = nullptr;

void RestoreNow() {
  if (!gArmed) return;
  gArmed = 0;
  size_t done = 0;
  while (done < gResetLength) {
    ssize_t n = write(gOutFd, gReset + done, gResetLength - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else break;  // the terminal is gone
  }
  tcsetattr(gModesFd, TCSADRAIN, &gModes);
}

void OnSignal(int sig) { EmergencyEnd(sig); }

void RestoreAtExit() { RestoreNow(); }

}  // namespace

bool ArmTerminalRestore(int modesFd, int outFd, const termios& modes, std::string_view resetBytes) {
  if (resetBytes.size() > sizeof gReset) return false;
  if (gArmed) DisarmTerminalRestore();
  std::memcpy(gReset, resetBytes.data(), resetBytes.size());
  gResetLength = resetBytes.size();
  gModesFd = modesFd;
  gOutFd = outFd;
  gModes = modes;

  if (!gAtExitRegistered) gAtExitRegistered = std::atexit(RestoreAtExit) == 0;
  if (!gAltStackSet) {
    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = sizeof gAltStack;
    gAltStackSet = sigaltstack(&ss, nullptr) == 0;
  }

  gArmed = 1;
  size_t& i = gSignalCount;
  i = 0;
  auto install = [&](int sig, bool keepIgnored, int extraFlags) {
    gSignals[i] = sig;
    sigaction(sig, nullptr, &gPrevious[i]);
    ++i;
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (keepIgnored && gPrevious[i - 1].sa_handler == SIG_IGN) return;
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | extraFlags;
    sigaction(sig, &sa, nullptr);
  };
  for (int sig : kEndSignals) {
    bool orderly = sig != SIGINT && OrderlyEndInstalled();
    if (!orderly) install(sig, true, 0);
  }
  for (int sig : kCrashSignals) install(sig, false, gAltStackSet ? SA_ONSTACK : 0);
  return true;
}

void DisarmTerminalRestore() {
  if (!gArmed) return;
  gArmed = 0;
  for (size_t i = 0; i < gSignalCount; ++i) sigaction(gSignals[i], &gPrevious[i], nullptr);
}

void SetEmergencyHooks(void (*rescue)(), void (*report)()) {
  gRescueHook = rescue;
  gReportHook = report;
}

void EmergencyEnd(int sig) {
  // The terminal first: whatever the hooks run into, the user gets a
  // usable terminal back.
  RestoreNow();
  if (gRescueHook) gRescueHook();
  if (gReportHook) gReportHook();
  EndBySignal(sig);
}

void EndBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}
