/*
 * Runs real programs through PosixProcessLauncher and checks what the child finds and what comes
 * back to the parent. Run starts a child, waits for its end and returns a TChildOutcome; a kept
 * child is started with StartKept and then handled by its pid through WaitKept, PauseKept and
 * KeptRunning. Several tests see the child's side through a temporary file given as its standard
 * output, or through /proc. Signal actions, standard input and the environment belong to the whole
 * test process, so the tests put them back after use.
 */
#include "platform/dos/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/pty.h"

namespace {

// A signal handler writes this, hence volatile sig_atomic_t.
volatile sig_atomic_t g_interrupts = 0;
void CountInterrupt(int) { g_interrupts = g_interrupts + 1; }

TEST(ProcessLauncherTest, IgnoresInterruptKeysOnlyWhileTheChildRuns) {
  struct sigaction counting = {}, old;
  counting.sa_handler = CountInterrupt;
  sigemptyset(&counting.sa_mask);
  sigaction(SIGINT, &counting, &old);
  g_interrupts = 0;

  TChildSpec spec;
  spec.Path = "/bin/sh";
  // The shell signals its parent, the test process, before it exits, so both signals arrive while
  // Run waits. SIGINT would be counted if it were not ignored; SIGQUIT has no handler here and
  // would end the test program.
  spec.Arguments = {"-c", "kill -INT $PPID; kill -QUIT $PPID; exit 3"};
  TChildOutcome outcome = PosixProcessLauncher().Run(spec);
  EXPECT_EQ(outcome.SpawnError, 0);
  EXPECT_FALSE(outcome.Signalled);
  EXPECT_EQ(outcome.Code, 3);
  EXPECT_EQ(g_interrupts, 0);

  // Run must have put the counting handler back. raise returns only after the handler has run, so
  // the count can be checked at once.
  raise(SIGINT);
  EXPECT_EQ(g_interrupts, 1);
  sigaction(SIGINT, &old, nullptr);
}

// Returns what follows key on the first line that starts with it. With no such line the result is
// "?", on which std::stoull throws, so the test fails instead of reading a 0.
std::string StatusLine(const std::string& status, const std::string& key) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(key)) return line.substr(key.size());
  return "?";
}

// The modes a child finds on a terminal that the IDE keeps raw (a tool run
// with the screen kept), and that the IDE finds back afterwards.
TEST(ProcessLauncherTest, OnARawTerminalOnlyTheInterruptKeysAreSignalsWhileTheChildRuns) {
  TPty pty(80, 25, false);
  ASSERT_TRUE(pty.Ok);
  termios raw = pty.Modes();
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(pty.Slave, TCSANOW, &raw), 0);
  // Read back, because the later comparison needs the modes the terminal really took.
  raw = pty.Modes();
  int savedIn = dup(STDIN_FILENO);
  ASSERT_GE(savedIn, 0);
  // stty reports on the terminal at its standard input, so the pty must stand there during Run.
  dup2(pty.Slave, STDIN_FILENO);
  char path[] = "/tmp/varno-launcher-XXXXXX";
  int out = mkstemp(path);
  TChildSpec spec;
  spec.Path = "/bin/stty";
  spec.Arguments = {"-a"};
  spec.StandardHandles[1] = out;
  TChildOutcome outcome = PosixProcessLauncher().Run(spec);
  termios after = pty.Modes();
  dup2(savedIn, STDIN_FILENO);
  close(savedIn);
  close(out);
  std::stringstream seen;
  seen << std::ifstream(path).rdbuf();
  unlink(path);

  EXPECT_EQ(outcome.Code, 0);
  std::string modes = " " + seen.str();
  // stty spreads its output over several lines. With blanks for line ends and one in front, " isig
  // " matches wherever the word stands, but never inside "-isig".
  std::replace(modes.begin(), modes.end(), '\n', ' ');
  EXPECT_NE(modes.find(" isig "), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-isig"), std::string::npos) << modes;
  EXPECT_NE(modes.find("intr = ^C;"), std::string::npos) << modes;
  EXPECT_NE(modes.find("quit = ^\\;"), std::string::npos) << modes;
  // Turning on isig enables the suspend key too; it has to be undefined, or Ctrl+Z would stop the
  // child.
  EXPECT_NE(modes.find("susp = <undef>;"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" -icanon "), std::string::npos) << "otherwise raw: " << modes;
  EXPECT_TRUE(SameModes(after, raw));
}

TEST(ProcessLauncherTest, TheChildStartsWithDefaultSignalsAndItsOwnHandles) {
  char path[] = "/tmp/varno-launcher-XXXXXX";
  int out = mkstemp(path);
  ASSERT_GE(out, 0);
  struct sigaction ignore = {}, old;
  ignore.sa_handler = SIG_IGN;
  // Ignored signals and the signal mask both pass through fork and exec, so the child would
  // inherit them if the launcher did not reset them.
  sigaction(SIGTERM, &ignore, &old);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

  TChildSpec spec;
  spec.Path = "/bin/cat";
  spec.Arguments = {"/proc/self/status"};
  spec.StandardHandles[1] = out;
  TChildOutcome outcome = PosixProcessLauncher().Run(spec);

  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  sigaction(SIGTERM, &old, nullptr);
  close(out);
  std::stringstream status;
  status << std::ifstream(path).rdbuf();
  unlink(path);
  EXPECT_EQ(outcome.Code, 0);
  // The C library keeps its own two real-time signals (32 and 33) out of
  // every set it is given; the standard ones must all be default and unblocked.
  constexpr unsigned long long kStandardSignals = 0x7FFFFFFF;
  // Signal n is bit n - 1 of the hexadecimal mask, so the constant covers signals 1 to 31. An
  // ignored SIGTERM (15) would show as 0x4000.
  EXPECT_EQ(std::stoull(StatusLine(status.str(), "SigIgn:\t"), nullptr, 16) & kStandardSignals, 0u);
  EXPECT_EQ(std::stoull(StatusLine(status.str(), "SigBlk:\t"), nullptr, 16) & kStandardSignals, 0u);
}

TEST(ProcessLauncherTest, ReportsWhatKeptTheProgramFromStarting) {
  TChildSpec spec;
  spec.Path = "/nonexistent/program";
  EXPECT_EQ(PosixProcessLauncher().Run(spec).SpawnError, ENOENT);
  char plain[] = "/tmp/varno-plain-XXXXXX";
  // mkstemp creates the file with mode 0600. Without an execute bit even root gets EACCES.
  close(mkstemp(plain));
  spec.Path = plain;
  EXPECT_EQ(PosixProcessLauncher().Run(spec).SpawnError, EACCES);
  unlink(plain);
}

TEST(ProcessLauncherTest, TimeLimitEndsTheChildAndWhatItStarted) {
  char marker[] = "/tmp/varno-limit-XXXXXX";
  close(mkstemp(marker));
  TChildSpec spec;
  spec.Path = "/bin/sh";
  // The grandchild would write the marker after the limit if it survived.
  spec.Arguments = {"-c", std::string("(sleep 1; echo late > ") + marker + ") & sleep 30"};
  // The limit falls while the shell still waits for sleep 30 and well before the grandchild's
  // write after 1 second.
  spec.TimeLimitMs = 200;
  TChildOutcome outcome = PosixProcessLauncher().Run(spec);
  EXPECT_TRUE(outcome.TimedOut);
  EXPECT_TRUE(outcome.Signalled);
  // Code holds the signal number when Signalled is set, and the exit status otherwise.
  EXPECT_EQ(outcome.Code, SIGKILL);
  // Waits past the moment at which a surviving grandchild would have written.
  usleep(1'500'000);
  std::ifstream in(marker);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "") << "the whole group was ended";
  unlink(marker);

  // The limit of 200 ms still stands; a child that ends sooner reports its own status.
  spec.Arguments = {"-c", "exit 4"};
  outcome = PosixProcessLauncher().Run(spec);
  EXPECT_FALSE(outcome.TimedOut);
  EXPECT_EQ(outcome.Code, 4);
}

TEST(ProcessLauncherTest, EnvironmentEntriesReplaceOrJoinTheIdesOwn) {
  setenv("VARNO_LAUNCHER_A", "old", 1);
  // This name begins with the replaced one, so it shows that names are compared whole up to the
  // "=".
  setenv("VARNO_LAUNCHER_AB", "kept", 1);
  char path[] = "/tmp/varno-launcher-XXXXXX";
  int out = mkstemp(path);
  ASSERT_GE(out, 0);
  TChildSpec spec;
  spec.Path = "/bin/sh";
  spec.Arguments = {"-c", "env | grep ^VARNO_LAUNCHER_ | sort"};
  spec.StandardHandles[1] = out;
  spec.Environment = {"VARNO_LAUNCHER_A=new", "VARNO_LAUNCHER_C=added"};
  TChildOutcome outcome = PosixProcessLauncher().Run(spec);
  close(out);
  std::stringstream seen;
  seen << std::ifstream(path).rdbuf();
  unlink(path);
  unsetenv("VARNO_LAUNCHER_A");
  unsetenv("VARNO_LAUNCHER_AB");
  EXPECT_EQ(outcome.Code, 0);
  EXPECT_EQ(seen.str(), "VARNO_LAUNCHER_A=new\nVARNO_LAUNCHER_AB=kept\nVARNO_LAUNCHER_C=added\n");
  // The added entry reaches the child only, not the test's own environment.
  EXPECT_STREQ(getenv("VARNO_LAUNCHER_C"), nullptr);
}

// Gives the state letter from /proc, or "?" when the process is gone. The program name stands in
// parentheses and may itself hold blanks or ")", so the last ")" is sought: in "12 (sh) S" it is
// at 6 and the state at 8.
char ProcessState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// A kept child lives in a process group of its own between jobs, held
// stopped; while it does a job the interrupts that come to the IDE reach
// it, and its end ends the wait.
TEST(ProcessLauncherTest, AKeptChildHasAGroupOfItsOwnAndGetsTheInterruptsOfItsJobs) {
  char pattern[] = "/tmp/varno-kept-XXXXXX";
  std::string dir = mkdtemp(pattern);
  TChildSpec spec;
  spec.Path = "/bin/sh";
  // Field 5 of the stat line is the process group; it equals $$ only if the shell leads its own
  // group. The files int and group report to the test, and end tells the shell to exit with 5.
  spec.Arguments = {"-c", "trap 'echo INT > " + dir + "/int' INT\n"
                          "[ \"$(cut -d' ' -f5 /proc/$$/stat)\" = $$ ] && echo own > " + dir + "/group\n"
                          "while [ ! -e " + dir + "/end ]; do sleep 0.01; done; exit 5"};
  TProcessLauncher& launcher = PosixProcessLauncher();
  int pid = -1;
  ASSERT_EQ(launcher.StartKept(spec, pid), 0);
  TChildOutcome outcome;
  auto exists = [&](const char* name) { return access((dir + "/" + name).c_str(), F_OK) == 0; };
  ASSERT_TRUE(launcher.WaitKept(pid, [&] { return exists("group"); }, outcome));

  // The stop takes effect only some time after the call, so the state is polled until it is T. A
  // stopped child still counts as running.
  launcher.PauseKept(pid, true);
  while (ProcessState(pid) != 'T') usleep(1000);
  EXPECT_TRUE(launcher.KeptRunning(pid, outcome));
  launcher.PauseKept(pid, false);

  // WaitKept may call the condition many times; the flag sends SIGINT once. It is raised in the
  // test process during the wait, so the file int appears only if the launcher passes the signal
  // on.
  bool raised = false;
  EXPECT_TRUE(launcher.WaitKept(pid, [&] {
    if (!raised) raised = raise(SIGINT) == 0;  // as the terminal sends Ctrl+C
    return exists("int");
  }, outcome));
  std::ofstream(dir + "/end");
  // This condition is never met, so only the child's end can finish the wait, which then returns
  // false and fills outcome.
  EXPECT_FALSE(launcher.WaitKept(pid, [] { return false; }, outcome));
  EXPECT_FALSE(outcome.Signalled);
  EXPECT_EQ(outcome.Code, 5);
  std::filesystem::remove_all(dir);
}

}  // namespace
