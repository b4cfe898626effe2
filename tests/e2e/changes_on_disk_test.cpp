// Another program at work on the same file: a save over its change asks
// first (No by default), a window coming back after a shell offers the new
// text, and a second VARNO on the same file is warned.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/demo_workspace.h"

namespace {

class ChangesOnDisk : public TDemoWorkspaceTest {
 protected:
  std::unique_ptr<TTmuxSession> Start() {
    return StartPastInfo(std::string(VARNO_PROGRAM) + " HELLO.ASM", Work.Path(), Work / "HELLO.ASM");
  }
};

TEST_F(ChangesOnDisk, SavingOverAnotherProgramsChangeAsksFirstAndNoIsTheDefault) {
  auto s = Start();
  s->Type("X");
  ASSERT_TRUE(s->WaitFor("☼")) << s->ScreenText();
  Work.Write("HELLO.ASM", "changed elsewhere\r\n");
  s->Send("F2");
  ASSERT_TRUE(s->WaitFor("anderen Programm")) << s->ScreenText();
  s->Send("Enter");  // the default: No
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return s->ScreenText().find("anderen Programm") == std::string::npos; },
                                      std::chrono::seconds(5)));
  EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM"), "changed elsewhere\r\n");
  s->Send("F2");
  ASSERT_TRUE(s->WaitFor("anderen Programm")) << s->ScreenText();
  s->Send("j");
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return TTempDir::Read(Work / "HELLO.ASM").starts_with("X; HELLO"); },
                                      std::chrono::seconds(5)));
}

TEST_F(ChangesOnDisk, ASecondInstanceIsWarnedAndMayOpenAnyway) {
  auto first = Start();
  TTmuxSession second(std::string(VARNO_PROGRAM) + " HELLO.ASM", Work.Path());
  ASSERT_TRUE(second.WaitFor("INFO")) << second.ScreenText();
  second.Send("Enter");
  ASSERT_TRUE(second.WaitFor("anderen VARNO")) << second.ScreenText();
  second.Send("j");
  EXPECT_TRUE(second.WaitFor(Work / "HELLO.ASM")) << second.ScreenText();
  second.Send("M-x");
  EXPECT_EQ(second.WaitExit(), 0);
  // With both gone, so is the lock.
  first->Send("M-x");
  EXPECT_EQ(first->WaitExit(), 0);
  EXPECT_FALSE(std::filesystem::exists(Work / ".HELLO.ASM.varno-lock"));
}

}  // namespace
