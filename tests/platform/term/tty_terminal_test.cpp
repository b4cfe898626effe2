#include "platform/term/tty_terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/ioctl.h>
#include <sys/wait.h>

#include "support/pty.h"
#include "support/vterm_screen.h"
#include "vt_screen.h"

namespace {

class TtyTerminalTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty.Ok); }
  TPty pty;
  TVtScreen vt{80, 25};
};

TEST_F(TtyTerminalTest, TakesTheTerminalAndGivesItBackAsFound) {
  termios found = pty.Modes();
  vt.Feed("\x1b[?1036h");  // the user's own choice of how Alt is sent
  {
    TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
    ASSERT_TRUE(term.Start());
    EXPECT_EQ(term.Width(), 80);
    EXPECT_EQ(term.Height(), 25);
    termios raw = pty.Modes();
    // Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z are editor keys, not signals or flow control.
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
    vt.Feed(pty.Drain());
    EXPECT_TRUE(vt.AltScreen);
    EXPECT_TRUE(vt.IsOn(1000) && vt.IsOn(1002) && vt.IsOn(1006));
    EXPECT_TRUE(vt.IsOn(1036) && vt.IsOn(1039)) << "Alt keys as ESC prefix";

    term.Suspend();
    EXPECT_TRUE(SameModes(pty.Modes(), found));
    vt.Feed(pty.Drain());
    EXPECT_FALSE(vt.AltScreen);
    EXPECT_TRUE(vt.CursorVisible);
    EXPECT_EQ(vt.PrivateModesOn, (std::set<int>{25, 1036})) << "modes as they were found";

    ASSERT_TRUE(term.Resume());
    EXPECT_FALSE(pty.Modes().c_lflag & ICANON);
    vt.Feed(pty.Drain());
    EXPECT_TRUE(vt.AltScreen);
  }
  // Destroyed while active: given back as well.
  EXPECT_TRUE(SameModes(pty.Modes(), found));
  vt.Feed(pty.Drain());
  EXPECT_FALSE(vt.AltScreen);
}

TEST_F(TtyTerminalTest, TerminalWithoutAlternateScreenIsClearedWhenGivenBack) {
  TTtyTerminal term(pty.Slave, pty.Slave, "vt100");
  ASSERT_TRUE(term.Start());
  TScreenBuffer screen(80, 25);
  screen.At(3, 2) = {'X', 0x07};
  term.Present(screen);
  vt.Feed(pty.Drain());
  ASSERT_EQ(vt.At(3, 2).Char, U'X');
  term.Suspend();
  vt.Feed(pty.Drain());
  EXPECT_EQ(vt.At(3, 2).Char, U' ');
}

// The normal screen is shown while the terminal stays taken (raw keys,
// mouse reports); nothing is drawn meanwhile, and afterwards the frame is
// repainted whole. Without an alternate screen the program's picture goes.
TEST_F(TtyTerminalTest, NormalScreenShownWhileKeysAndClicksStillCome) {
  for (const char* type : {"xterm-256color", "vt100"}) {
    SCOPED_TRACE(type);
    bool alternate = std::string(type) != "vt100";
    TTtyTerminal term(pty.Slave, pty.Slave, type);
    ASSERT_TRUE(term.Start());
    TScreenBuffer screen(80, 25);
    screen.At(3, 2) = {'X', 0x07};
    term.Present(screen);
    vt.Feed(pty.Drain());

    term.ShowNormalScreen(true);
    vt.Feed(pty.Drain());
    EXPECT_FALSE(vt.AltScreen);
    EXPECT_TRUE(vt.CursorVisible);
    if (!alternate) EXPECT_EQ(vt.At(3, 2).Char, U' ');
    EXPECT_FALSE(pty.Modes().c_lflag & ICANON);
    if (alternate) EXPECT_TRUE(vt.IsOn(1000) && vt.IsOn(1002) && vt.IsOn(1006));
    term.Present(screen);
    EXPECT_EQ(pty.Drain(), "");

    term.ShowNormalScreen(false);
    term.Present(screen);
    vt.Feed(pty.Drain());
    EXPECT_EQ(vt.AltScreen, alternate);
    EXPECT_EQ(vt.At(3, 2).Char, U'X');
  }
}

TEST_F(TtyTerminalTest, ResumeSwitchesOffWhatAChildLeftOn) {
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  term.Suspend();
  vt.Feed(pty.Drain());
  // Application cursor keys, origin mode, reverse video, every motion and
  // focus reported: what a program that crashed may leave.
  vt.Feed("\x1b[?1h\x1b[?6h\x1b[?5h\x1b[?1003h\x1b[?1004h\x1b[?1015h");
  ASSERT_TRUE(term.Resume());
  vt.Feed(pty.Drain());
  for (int mode : {1, 6, 5, 1003, 1004, 1015}) EXPECT_FALSE(vt.IsOn(mode)) << mode;
  EXPECT_TRUE(vt.IsOn(1000) && vt.IsOn(1002) && vt.IsOn(1006)) << "its own mouse modes";
  EXPECT_TRUE(vt.AltScreen);
}

// What a child wrote on the user's own screen stays there, and its cursor
// where the child left it: the next child, and the user's shell after the
// end, go on from there.
TEST_F(TtyTerminalTest, NormalScreenKeepsTextAndCursorAcrossTakingItBack) {
  TVtermScreen real(80, 25);
  real.EnableAltScreen();
  real.Feed("user$ varno\r\n");
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  TScreenBuffer screen(80, 25);
  screen.At(5, 5) = {'X', 0x1E};
  term.Present(screen);
  term.Suspend();
  real.Feed(pty.Drain());
  // A shell, with a scrolling region and origin mode left on.
  real.Feed("$ echo hi\r\nhi\r\n\x1b[?6h\x1b[2;20r\x1b[3;3H$ ");
  std::vector<std::u32string> before;
  for (int y = 0; y < 4; ++y) before.push_back(real.Row(y, 80));
  int beforeX, beforeY;
  real.Cursor(beforeX, beforeY);
  ASSERT_EQ(beforeY, 3);

  ASSERT_TRUE(term.Resume());
  term.Present(screen);
  real.Feed(pty.Drain());
  EXPECT_EQ(real.At(5, 5).Char, U'X') << "drawn on the terminal's own screen";
  term.Suspend();
  real.Feed(pty.Drain());
  for (int y = 0; y < 4; ++y) EXPECT_TRUE(real.Row(y, 80) == before[static_cast<size_t>(y)]) << y;
  int x, y;
  real.Cursor(x, y);
  EXPECT_EQ(x, beforeX);
  EXPECT_EQ(y, beforeY);
}

TEST_F(TtyTerminalTest, StartupStateComesBackAfterTheEnd) {
  termios found = pty.Modes();
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  TVideoState before = term.StartupState();
  ASSERT_TRUE(term.Start());
  EXPECT_EQ(term.StartupState().Modes, before.Modes) << "what Start found, not its own modes";
  EXPECT_EQ(term.StartupState().Columns, 80);
  EXPECT_EQ(term.StartupState().Rows, 25);
  winsize ws{};
  ws.ws_col = 100;
  ws.ws_row = 30;
  ASSERT_EQ(ioctl(pty.Master, TIOCSWINSZ, &ws), 0);
  term.Suspend();
  // Someone changed the modes after the end, before the state was put back.
  termios changed = found;
  changed.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ASSERT_EQ(tcsetattr(pty.Slave, TCSANOW, &changed), 0);
  pty.Drain();
  term.RestoreState(before);
  EXPECT_TRUE(SameModes(pty.Modes(), found));
  EXPECT_EQ(pty.Drain(), "\x1b[8;25;80t") << "the size asked for";
  // Nothing is asked for when the size is as it was.
  ws.ws_col = 80;
  ws.ws_row = 25;
  ASSERT_EQ(ioctl(pty.Master, TIOCSWINSZ, &ws), 0);
  term.RestoreState(before);
  EXPECT_EQ(pty.Drain(), "");
}

TEST_F(TtyTerminalTest, EachFrameIsOneWrite) {
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  vt.Feed(pty.Drain());
  TScreenBuffer screen(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x)
      screen.At(x, y) = {static_cast<uint8_t>(0xB0 + (x + y) % 40), static_cast<uint8_t>(x + y)};

  uint64_t calls = term.WriteCalls();
  term.Present(screen);
  EXPECT_EQ(term.WriteCalls(), calls + 1);
  vt.Feed(pty.Drain());
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(vt.At(x, y).Char, Cp437ToUnicode(screen.At(x, y).Char));

  screen.At(3, 4).Char = 'X';
  term.Present(screen);
  EXPECT_EQ(term.WriteCalls(), calls + 2);
  term.Present(screen);
  EXPECT_EQ(term.WriteCalls(), calls + 2) << "nothing changed, nothing written";
  vt.Feed(pty.Drain());
  EXPECT_EQ(vt.At(3, 4).Char, U'X');

  term.Invalidate();
  uint64_t bytes = term.BytesWritten();
  term.Present(screen);
  EXPECT_GT(term.BytesWritten() - bytes, 80u * 25u) << "a repaint draws every cell";
}

// Terminfo padding is a delay, not text: whatever the terminal type, it
// never reaches the screen, neither in frames nor in taking and giving back.
class TerminalTypeTest : public testing::TestWithParam<const char*> {};

TEST_P(TerminalTypeTest, NoPaddingReachesTheTerminal) {
  TPty pty;
  ASSERT_TRUE(pty.Ok);
  std::string sent;
  {
    TTtyTerminal term(pty.Slave, pty.Slave, GetParam());
    ASSERT_TRUE(term.Start()) << GetParam();
    TScreenBuffer screen(80, 25);
    // Every attribute, so that colour, bold and reverse all go out.
    for (int frame = 0; frame < 3; ++frame) {
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
          screen.At(x, y) = {static_cast<uint8_t>('A' + (x + frame) % 26), static_cast<uint8_t>(x * 25 + y + frame)};
      screen.Cursor = frame == 1 ? TCursorShape::Hidden : TCursorShape::Block;
      screen.CursorX = frame;
      screen.CursorY = frame;
      term.Present(screen);
      if (frame == 1) term.Invalidate();
    }
    term.Suspend();
    ASSERT_TRUE(term.Resume());
  }
  sent = pty.Drain();
  EXPECT_FALSE(sent.empty());
  EXPECT_EQ(sent.find("$<"), std::string::npos) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTypeTest,
                         testing::Values("xterm-256color", "tmux-256color", "xterm", "screen", "linux", "vt220",
                                         "vt102", "vt100"));

TEST(TerminalColoursTest, NoColorAndTerminalsWithoutColoursDrawWithoutThem) {
  struct {
    const char* Term;
    const char* NoColor;  // nullptr: unset
    bool Colors;
  } cases[] = {
      {"xterm-256color", nullptr, true}, {"xterm-256color", "", true},
      {"xterm-256color", "1", false},    {"vt100", nullptr, false},
  };
  for (const auto& c : cases) {
    if (c.NoColor)
      setenv("NO_COLOR", c.NoColor, 1);
    else
      unsetenv("NO_COLOR");
    TPty pty;
    std::string sent;
    {
      TTtyTerminal term(pty.Slave, pty.Slave, c.Term);
      ASSERT_TRUE(term.Start());
      EXPECT_EQ(term.HasColors(), c.Colors) << c.Term << " NO_COLOR=" << (c.NoColor ? c.NoColor : "(unset)");
      TScreenBuffer screen(80, 25);
      screen.At(0, 0) = {'A', 0x1E};  // yellow on blue
      term.Present(screen);
    }
    sent = pty.Drain();
    EXPECT_EQ(sent.find(";44m") == std::string::npos, !c.Colors) << c.Term;  // blue, with the yellow
  }
  unsetenv("NO_COLOR");
}

TEST(WithoutPaddingTest, DropsOnlyWellFormedPadding) {
  struct {
    const char* Cap;
    const char* Expected;
  } cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[m\017$<2>", "\x1b[m\017"},
      {"\x1b[?5h$<100/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
      {"a$<1.5*>b$<3*/>c", "abc"},
      {"$<>", "$<>"},          // no delay in it: not padding
      {"$<5", "$<5"},          // never closed
      {"cost $<x> $", "cost $<x> $"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutPadding(c.Cap), c.Expected) << c.Cap;
}

TEST_F(TtyTerminalTest, ReadsAndDecodesKeys) {
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  std::vector<TInputEvent> events;
  EXPECT_FALSE(term.WaitInput(0, events));

  ASSERT_TRUE(pty.Type("\x1b[1;5D\x1bx\x03"));
  while (events.size() < 3 && term.WaitInput(1000, events)) {}
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].KeyCode, kbCtrlLeft);
  EXPECT_EQ(events[1].KeyCode, kbAltX);
  EXPECT_EQ(events[2].KeyCode, kbCtrlC);

  // A character the system cannot hold rings the bell instead of vanishing.
  pty.Drain();
  events.clear();
  ASSERT_TRUE(pty.Type("\xe2\x82\xac"));
  term.WaitInput(200, events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(pty.Drain(), "\a");

  // A lone ESC is the Esc key once the rest of a sequence fails to come.
  events.clear();
  ASSERT_TRUE(pty.Type("\x1b"));
  EXPECT_TRUE(term.WaitInput(2000, events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].KeyCode, kbEsc);

  // The same when the caller only looks, again and again.
  events.clear();
  ASSERT_TRUE(pty.Type("\x1b"));
  uint64_t giveUp = term.NowMs() + 2000;
  while (events.empty() && term.NowMs() < giveUp) term.WaitInput(0, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].KeyCode, kbEsc);
}

// A terminal may send a long paste in parts with pauses far longer than
// the wait for an Esc key between them, even inside the end marker; the
// parts must not become typing.
TEST_F(TtyTerminalTest, APasteSentInPartsWithPausesStaysOnePaste) {
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  std::vector<TInputEvent> events;
  for (std::string part : {"\x1b[200~    mov ax, 1\r", "\x1b", "    int 21h\r\x1b[20", "1~"}) {
    ASSERT_TRUE(pty.Type(part));
    term.WaitInput(300, events);
  }
  while (events.empty() && term.WaitInput(1000, events)) {}
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].What, TInputEvent::Kind::Paste);
  EXPECT_EQ(events[0].Text, "    mov ax, 1\r\n    int 21h\r\n");
}

TEST_F(TtyTerminalTest, ReportsANewSize) {
  TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  winsize ws{};
  ws.ws_col = 100;
  ws.ws_row = 30;
  ASSERT_EQ(ioctl(pty.Master, TIOCSWINSZ, &ws), 0);
  raise(SIGWINCH);  // this process is not in the pty's session; the kernel tells it nothing
  std::vector<TInputEvent> events;
  while (events.empty() && term.WaitInput(1000, events)) {}
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].What, TInputEvent::Kind::Resize);
  EXPECT_EQ(events[0].X, 100);
  EXPECT_EQ(events[0].Y, 30);
  EXPECT_EQ(term.Width(), 100);
  EXPECT_EQ(term.Height(), 30);

  // A change while suspended is reported after Resume.
  term.Suspend();
  ws.ws_col = 90;
  ASSERT_EQ(ioctl(pty.Master, TIOCSWINSZ, &ws), 0);
  ASSERT_TRUE(term.Resume());
  events.clear();
  EXPECT_TRUE(term.WaitInput(0, events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].X, 90);
}

// Stopped by job control, the terminal is the user's again, as at the end;
// continued, it is taken again at the size it has then and drawn anew.
TEST(TtyTerminalJobControlTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  TPty pty(80, 25, false);  // its reader starts after the fork
  ASSERT_TRUE(pty.Ok);
  const termios found = pty.Modes();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own, which job control can stop.
    setpgid(0, 0);
    TTtyTerminal term(pty.Slave, pty.Slave, "xterm-256color");
    if (!term.Start()) _exit(10);
    for (;;) {
      std::vector<TInputEvent> events;
      term.WaitInput(-1, events);
      for (const TInputEvent& e : events) {
        if (e.What == TInputEvent::Kind::Resize) {
          TScreenBuffer screen(e.X, e.Y);
          screen.At(e.X - 1, e.Y - 1) = {'R', 0x07};
          term.Present(screen);
        } else if (e.What == TInputEvent::Kind::Key && (e.KeyCode & 0xFF) == 'q') {
          _exit(0);
        }
      }
    }
  }
  pty.StartReading();
  TVtScreen vt(100, 30);
  auto waitUntil = [](auto pred) {
    for (int i = 0; i < 200 && !pred(); ++i) usleep(10000);
    return pred();
  };
  auto raw = [&] { return !(pty.Modes().c_lflag & ICANON); };
  ASSERT_TRUE(waitUntil(raw));
  vt.Feed(pty.Drain());
  ASSERT_TRUE(vt.AltScreen && vt.IsOn(1000));

  kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameModes(pty.Modes(), found));
  vt.Feed(pty.Drain());
  EXPECT_FALSE(vt.AltScreen);
  EXPECT_TRUE(vt.CursorVisible);
  EXPECT_FALSE(vt.IsOn(1000) || vt.IsOn(1002) || vt.IsOn(1006) || vt.IsOn(2004));

  // Made larger while stopped; the shell's fg sends SIGCONT.
  winsize ws{};
  ws.ws_col = 100;
  ws.ws_row = 30;
  ASSERT_EQ(ioctl(pty.Master, TIOCSWINSZ, &ws), 0);
  kill(child, SIGCONT);
  EXPECT_TRUE(waitUntil(raw));
  TVtermScreen real(100, 30);
  EXPECT_TRUE(waitUntil([&] {
    std::string got = pty.Drain(10);
    vt.Feed(got);
    real.Feed(got);
    return real.At(99, 29).Char == U'R';
  })) << "drawn at the new size";
  EXPECT_TRUE(vt.AltScreen && vt.IsOn(1000) && vt.IsOn(2004) && !vt.CursorVisible);

  // Stopped without notice, and the shell's modes set meanwhile.
  kill(child, SIGSTOP);
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_EQ(tcsetattr(pty.Slave, TCSANOW, &found), 0);
  vt.Feed(pty.Drain());
  vt.Feed("\x1b[?2004l");
  kill(child, SIGCONT);
  EXPECT_TRUE(waitUntil(raw));
  EXPECT_TRUE(waitUntil([&] {
    vt.Feed(pty.Drain(10));
    return vt.IsOn(2004);
  }));

  ASSERT_TRUE(pty.Type("q"));
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TtyTerminalHangUpTest, InputEndsWhenTheTerminalHangsUp) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  TTtyTerminal term(slave, slave, "xterm-256color");
  ASSERT_TRUE(term.Start());
  EXPECT_FALSE(term.InputEnded());
  close(master);
  std::vector<TInputEvent> events;
  EXPECT_FALSE(term.WaitInput(100, events));
  EXPECT_TRUE(term.InputEnded());
  EXPECT_FALSE(term.WaitInput(0, events));
  term.Suspend();
  close(slave);
}

TEST(TtyTerminalStartTest, FailsWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TTtyTerminal notATty(fds[0], fds[1], "xterm-256color");
  EXPECT_FALSE(notATty.Start());
  // Nothing will ever be read, so an event loop must not wait for it.
  EXPECT_TRUE(notATty.InputEnded());
  close(fds[0]);
  close(fds[1]);

  TPty pty;
  TTtyTerminal unknownType(pty.Slave, pty.Slave, "no-such-terminal-type");
  EXPECT_FALSE(unknownType.Start());
  EXPECT_EQ(pty.Drain(10), "") << "nothing sent to a terminal that was not taken";
}

}  // namespace
