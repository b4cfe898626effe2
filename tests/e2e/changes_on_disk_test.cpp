// Another program at work on the same file: a save over its change asks
// first (No by default), a window coming back after a shell offers the new
// text, and a second VARNO on the same file is warned.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace {

class ChangesOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
    std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", Work.Path(),
                          std::filesystem::copy_options::recursive);
  }
  std::unique_ptr<TTmuxSession> Start() {
    auto s = std::make_unique<TTmuxSession>(std::string(VARNO_PROGRAM) + " HELLO.ASM", Work.Path());
    EXPECT_TRUE(s->WaitFor("INFO")) << s->ScreenText();
    s->Send("Enter");
    EXPECT_TRUE(s->WaitFor(Work / "HELLO.ASM")) << s->ScreenText();
    return s;
  }
  TTempDir Work;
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
