/*
 * Ends a child process in several ways while it holds a pseudo-terminal, and checks that the
 * terminal comes back as it was. The parent reads the line modes before the fork, waits for the
 * child, then compares the modes and replays the drained output through a screen model. A second
 * test arms and disarms the restore in its own process and watches the signal handlers change and
 * return.
 */
#include "platform/term/terminal_restore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>

#include "platform/term/tty_terminal.h"
#include "support/pty.h"
#include "vt_screen.h"

namespace {

enum class TEnding { Signal, Exit, Crash };

struct TEndingCase {
  const char* Name;
  TEnding How;
  // Raised for Signal, only expected as the cause of death for Crash, and unread for Exit.
  int Signal;
};

// The program is ended while it holds the terminal, in a child process.
const TEndingCase kEndings[] = {
    {"SIGINT", TEnding::Signal, SIGINT},    {"SIGTERM", TEnding::Signal, SIGTERM},
    {"SIGHUP", TEnding::Signal, SIGHUP},    {"SIGQUIT", TEnding::Signal, SIGQUIT},
    {"SIGABRT", TEnding::Signal, SIGABRT},  {"SIGFPE", TEnding::Signal, SIGFPE},
    {"SIGILL", TEnding::Signal, SIGILL},    {"SIGBUS", TEnding::Signal, SIGBUS},
    {"exit", TEnding::Exit, 0},             {"null pointer", TEnding::Crash, SIGSEGV},
};

// Not inlined and volatile, so the compiler cannot see the null store as undefined and drop it.
[[gnu::noinline]] void WriteThrough(volatile int* p) { *p = 1; }

// Must not return, or the child would carry on with the parent's loop. Codes 99 (not started) and
// 98 (survived its ending) both fail the parent's check, which wants 3 or a signal.
[[noreturn]] void EndWhileHoldingTheTerminal(int fd, const TEndingCase& c) {
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // the crash endings are expected
  // Never destroyed: no orderly way back. Held in a static, so the leak
  // checker at exit sees it reachable whatever the optimiser keeps.
  static TTtyTerminal* term = nullptr;
  term = new TTtyTerminal(fd, fd, "xterm-256color");
  if (!term->Start()) _exit(99);
  TScreenBuffer screen(80, 25);
  screen.Cursor = TCursorShape::Block;
  term->Present(screen);
  switch (c.How) {
    case TEnding::Signal: raise(c.Signal); break;
    case TEnding::Exit: std::exit(3);
    case TEnding::Crash: WriteThrough(static_cast<volatile int*>(nullptr)); break;
  }
  _exit(98);
}

TEST(TerminalRestoreTest, TerminalIsGivenBackOnEveryWayOut) {
  for (const auto& c : kEndings) {
    SCOPED_TRACE(c.Name);
    TPty pty(80, 25, false);
    ASSERT_TRUE(pty.Ok);
    termios found = pty.Modes();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) EndWhileHoldingTheTerminal(pty.Slave, c);
    // Reading starts before the wait, since a child blocked on a full pty would never end.
    pty.StartReading();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (c.How == TEnding::Exit) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    } else {
      // Ended by the signal's own default action, as a caller would see it.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) << status;
    }
    EXPECT_TRUE(SameModes(pty.Modes(), found));
    TVtScreen vt(80, 25);
    vt.Feed(pty.Drain());
    EXPECT_FALSE(vt.AltScreen);
    EXPECT_TRUE(vt.CursorVisible);
    EXPECT_EQ(vt.CursorStyle, 2) << "cursor style back to the terminal's default";
    // Mode 25 is the visible cursor, so a mouse mode left on would show up here as an extra
    // member.
    EXPECT_EQ(vt.PrivateModesOn, std::set<int>{25}) << "modes as they were found";
  }
}

TEST(TerminalRestoreTest, HandlersFoundAtArmingComeBack) {
  struct sigaction mine{}, seen{};
  mine.sa_handler = [](int) {};
  sigemptyset(&mine.sa_mask);
  sigaction(SIGTERM, &mine, nullptr);
  signal(SIGHUP, SIG_IGN);

  termios modes{};
  ASSERT_TRUE(ArmTerminalRestore(-1, -1, modes, "x"));
  sigaction(SIGHUP, nullptr, &seen);
  EXPECT_EQ(seen.sa_handler, SIG_IGN) << "an ignored hang-up stays ignored (nohup)";
  sigaction(SIGTERM, nullptr, &seen);
  // Shows that arming replaced the handler; otherwise the equality after disarming would prove
  // nothing.
  EXPECT_NE(seen.sa_handler, mine.sa_handler);
  DisarmTerminalRestore();
  sigaction(SIGTERM, nullptr, &seen);
  EXPECT_EQ(seen.sa_handler, mine.sa_handler);

  EXPECT_FALSE(ArmTerminalRestore(-1, -1, modes, std::string(5000, 'x'))) << "reset string too long to keep";
  // Dispositions belong to the whole process and would outlast this test.
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
