#include "toolchain/output_capture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/term/tty_terminal.h"
#include "support/pty.h"
#include "support/temp_dir.h"

namespace {

// The terminal writes to handle 1 like VARNO does; a frame presented
// while the capture runs goes to the terminal, not into INFO.DPA, and the
// screen keeps working afterwards.
TEST(OutputCapture, ScreenOutputNeverLandsInTheFile) {
  TPty pty;
  ASSERT_TRUE(pty.Ok);
  TTempDir work;
  TChangeDir cd(work.Path());
  int savedOut = dup(1);
  dup2(pty.Slave, 1);
  {
    TTtyTerminal term(pty.Slave, 1, "xterm-256color");
    ASSERT_TRUE(term.Start());
    TScreenBuffer screen;
    screen.Resize(term.Width(), term.Height());
    CaptureOutput();
    ASSERT_EQ(write(1, "tool\n", 5), 5);
    screen.At(0, 0).Char = 'A';
    term.Present(screen);
    EndCapture();
    screen.At(1, 0).Char = 'B';
    uint64_t before = term.BytesWritten();
    term.Present(screen);
    EXPECT_GT(term.BytesWritten(), before);
    term.Suspend();
  }
  dup2(savedOut, 1);
  close(savedOut);
  EXPECT_EQ(TTempDir::Read(work / "INFO.DPA"), "tool\n");
  std::string shown = pty.Drain();
  EXPECT_NE(shown.find('A'), std::string::npos);
  EXPECT_NE(shown.find('B'), std::string::npos);
}

// A FIFO in INFO.DPA's place has no reader: the capture fails at once
// instead of waiting for one, and handle 1 stays where it was.
TEST(OutputCapture, AFifoInThePlaceOfTheFileIsNotWaitedFor) {
  TTempDir work;
  TChangeDir cd(work.Path());
  ASSERT_EQ(mkfifo(kToolOutputFile, 0600), 0);
  struct stat before{}, during{};
  ASSERT_EQ(fstat(1, &before), 0);
  CaptureOutput();
  ASSERT_EQ(fstat(1, &during), 0);
  EndCapture();
  EXPECT_EQ(during.st_ino, before.st_ino);
  EXPECT_EQ(during.st_dev, before.st_dev);
}

}  // namespace
