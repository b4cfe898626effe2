// Unsaved texts survive the end of the program by a signal, by the loss of
// its terminal and by a crash: each lands beside its file as NAME.save
// with exactly the text on the screen, the file itself untouched; the next
// start with that file warns and leaves both alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

// While the screen is away VARNO may wait for others: for a "<" input
// that sends nothing, or for a child that ignores hang-ups. Ctrl+C stops
// such a wait; an ending signal, the second at the latest, ends VARNO with
// its texts rescued.
TEST_F(EmergencySave, WaitsWhileTheScreenIsAwayGiveWayToCtrlCAndEndingSignals) {
  if (std::system("command -v nasm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nasm is not installed";
  ASSERT_EQ(::mkfifo((Work / "IN.FIFO").c_str(), 0600), 0);
  const int writer = ::open((Work / "IN.FIFO").c_str(), O_RDWR | O_CLOEXEC);  // and sends nothing
  ASSERT_GE(writer, 0);
  const std::string dosBox = Work.Write("dosbox", "#!/bin/sh\ntouch RAN\n");
  std::filesystem::permissions(dosBox, std::filesystem::perms::owner_all);
  auto s = StartPastInfo("env -u DISPLAY -u WAYLAND_DISPLAY VARNO_DOSBOX=" + dosBox + " SHELL=/bin/sh " +
                             VARNO_PROGRAM + " HELLO.ASM 2>said.txt",
                         Work.Path(), Work / "HELLO.ASM");
  s->Send("M-F9");
  for (const char* box : {"wird assembliert", "Erfolgreich assembliert.", "wird gelinkt", "Link erfolgreich"}) {
    ASSERT_TRUE(s->WaitFor(box)) << s->ScreenText();
    s->Send("Enter");
  }
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return s->ScreenText().find("Link erfolgreich") == std::string::npos; },
                                      std::chrono::seconds(5)));
  s->Type("X1");
  ASSERT_TRUE(s->WaitFor("X1")) << s->ScreenText();
  auto runWithInput = [&] {
    s->Send("M-o");
    ASSERT_TRUE(s->WaitFor("Programm starten")) << s->ScreenText();
    s->Send("p");
    ASSERT_TRUE(s->WaitFor("Parametereingabe")) << s->ScreenText();
    s->Type("<IN.FIFO");
    s->Send("Enter");
    ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return s->Format("#{alternate_on}") == "0"; },
                                        std::chrono::seconds(5)));
  };
  ASSERT_NO_FATAL_FAILURE(runWithInput());
  s->Send("C-c");
  ASSERT_TRUE(s->WaitFor("Es ist ein Fehler aufgetreten, beim")) << s->ScreenText();
  s->Send("Enter");
  EXPECT_TRUE(s->WaitFor("X1")) << s->ScreenText();

  ASSERT_NO_FATAL_FAILURE(runWithInput());
  ::kill(ProgramPid(*s), SIGHUP);
  EXPECT_EQ(s->WaitExit(), 128 + SIGHUP) << s->ScreenText();
  EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM.save"), "X1" + Original);
  EXPECT_FALSE(std::filesystem::exists(Work / "RAN")) << "DOSBox was not started";
  ::close(writer);
}

TEST_F(EmergencySave, ASecondEndingSignalEndsTheWaitForAChildThatIgnoresTheFirst) {
  auto s = StartPastInfo("env -u COMSPEC SHELL=/bin/sh " + std::string(VARNO_PROGRAM) + " HELLO.ASM 2>said.txt",
                         Work.Path(), Work / "HELLO.ASM");
  s->Type("X2");
  ASSERT_TRUE(s->WaitFor("X2")) << s->ScreenText();
  s->Send("M-d");
  ASSERT_TRUE(s->WaitFor("DOS Shell")) << s->ScreenText();
  s->Send("End");
  s->Send("Up");
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("zu VARNO zur")) << s->ScreenText();
  s->Type("trap '' HUP TERM; echo bereit; while :; do sleep 1; done");
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("bereit\n")) << s->ScreenText();
  const pid_t pid = ProgramPid(*s);
  ::kill(pid, SIGTERM);
  EXPECT_EQ(s->WaitExit(std::chrono::milliseconds(500)), -1) << "the shell goes on";
  ::kill(pid, SIGTERM);
  EXPECT_EQ(s->WaitExit(), 128 + SIGTERM) << s->ScreenText();
  EXPECT_EQ(TTempDir::Read(Work / "HELLO.ASM.save"), "X2" + Original);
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
