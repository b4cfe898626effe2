// Unsaved texts survive the end of the program by a signal, by the loss of
// its terminal and by a crash: each lands beside its file as NAME.save
// with exactly the text on the screen, the file itself untouched; the next
// start with that file warns and leaves both alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "e2e/demo_workspace.h"

namespace {

class EmergencySave : public TDemoWorkspaceTest {
 protected:
  void SetUp() override {
    TDemoWorkspaceTest::SetUp();
    if (IsSkipped()) return;
    Original = TTempDir::Read(Work / "HELLO.ASM");
  }

  // Starts the program on HELLO.ASM, past the information box, and types
  // text at the top of the file.
  std::unique_ptr<TTmuxSession> StartAndType(const std::string& text) {
    // What the program says after giving the terminal back goes to a file:
    // a dead pane's screen does not keep it.
    auto s = StartPastInfo(std::string(VARNO_PROGRAM) + " HELLO.ASM 2>said.txt", Work.Path(), Work / "HELLO.ASM");
    s->Type(text);
    EXPECT_TRUE(s->WaitFor(text)) << s->ScreenText();
    return s;
  }

  // The program's process: the one child of the shell tmux started.
  static pid_t ProgramPid(TTmuxSession& s) {
    std::string shell = s.Format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = -1;
    children >> pid;
    return pid;
  }

  bool WaitForFile(const std::string& path, const std::string& bytes) {
    return TTmuxSession::WaitUntil([&] { return TTempDir::Read(path) == bytes; }, std::chrono::seconds(10));
  }

  std::string Original;
};

TEST_F(EmergencySave, EndingSignalsAndCrashesLeaveTheTextBesideTheFile) {
  for (int sig : {SIGHUP, SIGTERM, SIGQUIT, SIGSEGV}) {
    SCOPED_TRACE(strsignal(sig));
    std::filesystem::remove(Work / "HELLO.ASM.save");
    auto s = StartAndType("X1");
    pid_t pid = ProgramPid(*s);
    ASSERT_GT(pid, 0);
    ::kill(pid, sig);
    // Ended as the signal ends a program, after the rescue.
    EXPECT_EQ(s->WaitExit(), 128 + sig) << s->ScreenText();
    EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM.save"), "X1" + Original);
    EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM"), Original);
    EXPECT_EQ(TTempDir::Read(Work / "said.txt"),
              "VARNO: ungesicherter Text gerettet in " + Work / "HELLO.ASM.save\n");
  }
}

TEST_F(EmergencySave, AClosedTerminalLeavesTheTextBesideTheFile) {
  auto s = StartAndType("Y2");
  s.reset();  // kills the tmux server, and with it the terminal
  EXPECT_TRUE(WaitForFile(Work / "HELLO.ASM.save", "Y2" + Original));
  EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM"), Original);
}

TEST_F(EmergencySave, UntitledTextsGoToNumberedFilesInTheCurrentDirectory) {
  Work.Write("varno.save", "an earlier rescue");
  TTmuxSession s(VARNO_PROGRAM, Work.Path());
  ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
  s.Send("Enter");
  s.Send("M-d");
  s.Send("n");  // Datei, Neu
  ASSERT_TRUE(s.WaitFor("Untitled")) << s.ScreenText();
  s.Type("untitled text");
  ASSERT_TRUE(s.WaitFor("untitled text")) << s.ScreenText();
  ::kill(ProgramPid(s), SIGTERM);
  EXPECT_EQ(s.WaitExit(), 128 + SIGTERM);
  EXPECT_EQ(TTempDir::Read(Work / "varno.save"), "an earlier rescue");
  EXPECT_EQ(TTempDir::Read(Work / "varno.save.1"), "untitled text");
}

TEST_F(EmergencySave, TheNextStartWarnsAndTouchesNeitherFile) {
  // Beside the file, or in the home directory when it could not go there.
  std::string flat = (Work / "HELLO.ASM").substr(1);
  std::replace(flat.begin(), flat.end(), '/', '%');
  struct {
    std::string Rescue, Shown;
  } cases[] = {{"HELLO.ASM.save", "HELLO.ASM.save"},
               {"home/" + flat + ".save", "/home/" + flat.substr(0, 4)}};  // the full path, broken in the box
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rescue);
    std::filesystem::create_directory(Work / "home");
    Work.Write(c.Rescue, "rescued text\r\n");
    TTmuxSession s("HOME=" + Work / "home" + " " + VARNO_PROGRAM + " HELLO.ASM", Work.Path(), 132);
    ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
    s.Send("Enter");
    ASSERT_TRUE(s.WaitFor("Notsicherung")) << s.ScreenText();
    EXPECT_TRUE(s.WaitFor(c.Shown)) << s.ScreenText();
    s.Send("Enter");
    s.Send("M-x");
    EXPECT_EQ(s.WaitExit(), 0) << s.ScreenText();
    EXPECT_EQ(TTempDir::Read(Work / c.Rescue), "rescued text\r\n");
    EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM"), Original);
    std::filesystem::remove(Work / c.Rescue);
  }
}

}  // namespace
