#include "platform/term/end_signal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/term/terminal_restore.h"

namespace {

// Where the child's steps leave their marks: "R" for the rescue, "H" for
// each held signal it outlived.
int gMarks = -1;

void Mark(const char* what) { [[maybe_unused]] ssize_t n = write(gMarks, what, 1); }

// Runs body in a child with the orderly end installed and a rescue that
// leaves its mark; returns the child's wait status and the marks.
int InChild(void (*body)(), std::string& marks) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    gMarks = fds[1];
    InstallOrderlyEnd();
    SetEmergencyHooks([] { Mark("R"); }, nullptr);
    alarm(5);  // a wait that nothing ends ends the test by SIGALRM
    body();
    _exit(0);
  }
  close(fds[1]);
  char buf[16];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) marks.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(EndSignalTest, ASecondEndingSignalEndsAtOnceWithTheRescue) {
  struct {
    const char* Name;
    void (*Body)();
    const char* Marks;
    int EndedBy;
  } const cases[] = {
      // The first only asks for the orderly end, which a wait that does not
      // look keeps from coming; the second ends the program.
      {"waiting", [] {
         raise(SIGTERM);
         if (PendingEndSignal() == SIGTERM) Mark("P");
         raise(SIGHUP);
         pause();
       },
       "PR", SIGHUP},
      // While the texts are away, the second waits until they are back.
      {"held", [] {
         HoldEmergencyEnd(true);
         raise(SIGTERM);
         raise(SIGTERM);
         Mark("H");
         HoldEmergencyEnd(false);
       },
       "HR", SIGTERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string marks;
    const int status = InChild(c.Body, marks);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.EndedBy) << status;
    EXPECT_EQ(marks, c.Marks);
  }
}

}  // namespace
