// The program under the user's shell's job control: stopped, the terminal
// is the shell's again; continued with fg, it is VARNO's again, at the
// size it has by then.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "e2e/demo_workspace.h"

namespace {

using JobControl = TDemoWorkspaceTest;

TEST_F(JobControl, StoppedAndContinuedByTheShell) {
  TTmuxSession s("bash --norc --noprofile -i", Work.Path());
  s.Type("PS1='bash$ '; echo $$ > bash.pid; " + std::string(VARNO_PROGRAM) + " HELLO.ASM");
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor("HELLO.ASM - gibt einen Gruss aus")) << s.ScreenText();
  const std::string bash = TTempDir::Read(Work / "bash.pid").substr(0, TTempDir::Read(Work / "bash.pid").find('\n'));
  pid_t varno = -1;
  std::ifstream("/proc/" + bash + "/task/" + bash + "/children") >> varno;
  ASSERT_GT(varno, 0);

  ::kill(varno, SIGTSTP);
  ASSERT_TRUE(s.WaitFor("Stopped")) << s.ScreenText();
  auto shows = [&](const std::string& format, const std::string& value) {
    return TTmuxSession::WaitUntil([&] { return s.Format(format) == value; }, std::chrono::seconds(5));
  };
  EXPECT_TRUE(shows("#{alternate_on}", "0"));
  EXPECT_TRUE(shows("#{cursor_flag}", "1"));
  EXPECT_TRUE(shows("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}", "000"));

  s.Resize(100, 30);
  s.Type("fg");
  s.Send("Enter");
  EXPECT_TRUE(TTmuxSession::WaitUntil(
      [&] {
        auto screen = s.Screen();
        return screen.size() >= 30 && screen[29].find("F1 Hilfe  Alt+X Exit") != std::string::npos;
      },
      std::chrono::seconds(5)))
      << s.ScreenText();
  EXPECT_TRUE(shows("#{alternate_on}", "1"));
  // Keys come one by one, unechoed: Down moves the caret at once.
  s.Send("Down");
  EXPECT_TRUE(s.WaitFor(" 2:1 ")) << s.ScreenText();
  s.Send("M-x");
  EXPECT_TRUE(s.WaitFor("bash$")) << s.ScreenText();
  EXPECT_TRUE(shows("#{alternate_on}", "0"));
}

}  // namespace
