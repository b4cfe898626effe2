// The program as a user starts it: from a shell, with or without its
// configuration file, and in a real terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "e2e/demo_workspace.h"
#include "support/child_process.h"

namespace {

struct TRunResult {
  std::string Output;
  int ExitCode;
};

// Runs the program in dir with PATH set to path, no terminal attached.
TRunResult RunPlain(const std::string& dir, const std::string& path) {
  std::string command = "cd " + TTmuxSession::Quote(dir) + " && PATH=" + TTmuxSession::Quote(path) +
                        " " + VARNO_PROGRAM + " </dev/null 2>&1";
  TRunResult r{"", -1};
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.Output.append(buf, n);
    int status = ::pclose(p);
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

TEST(Startup, WithoutConfigurationFileTheProgramStopsBeforeTouchingTheScreen) {
  TTempDir work, elsewhere;
  TRunResult r = RunPlain(work.Path(), elsewhere.Path());
  EXPECT_EQ(r.ExitCode, 1);
  // Exactly these lines, and no escape sequence of a terminal set-up.
  EXPECT_EQ(r.Output, "\nDie Konfigurationsdatei VARNO.CFG wurde nicht gefunden, beende hiermit\n");
}

TEST(Startup, UnreadableConfigurationFileEndsWithTheSystemError) {
  // A file whose reading fails with an I/O error, for root as for anybody.
  TTempDir work;
  std::filesystem::create_symlink("/proc/self/mem", work / "VARNO.CFG");
  TRunResult r = RunPlain(work.Path(), "/usr/bin:/bin");
  EXPECT_EQ(r.ExitCode, 31);
  EXPECT_NE(r.Output.find("Fehler 31"), std::string::npos) << r.Output;

  // Root reads every file: the program runs from a child without root rights.
  TTempDir locked;
  std::string cfg = locked.Write("VARNO.CFG", "ENDUNG: *.*\r\n");
  std::filesystem::permissions(cfg, std::filesystem::perms::none);
  std::filesystem::permissions(locked.Path(), std::filesystem::perms::all);
  constexpr int kNoRightsToDrop = 99, kProgramOutOfReach = 98, kNoMessage = 97;
  int code = RunInChild([&] {
    if (!DropRootRights()) return kNoRightsToDrop;
    if (::access(VARNO_PROGRAM, X_OK) != 0) return kProgramOutOfReach;
    TRunResult child = RunPlain(locked.Path(), "/usr/bin:/bin");
    return child.Output.find("Fehler 5") == std::string::npos ? kNoMessage : child.ExitCode;
  });
  if (code == kProgramOutOfReach) GTEST_SKIP() << "the built program cannot be run without root rights";
  EXPECT_EQ(code, 5);
}

TEST(Startup, WithoutATerminalItSaysSoAndEnds) {
  TTempDir work;
  work.Write("VARNO.CFG", "ENDUNG: *.*\r\n");
  TRunResult r = RunPlain(work.Path(), "/usr/bin:/bin");  // standard input and output are no terminal
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_NE(r.Output.find("VARNO kann das Terminal nicht übernehmen"), std::string::npos) << r.Output;
}

class TerminalStartup : public TDemoWorkspaceTest {};

TEST_F(TerminalStartup, MenusOpenAndAltXEndsWithExitCodeZero) {
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    SCOPED_TRACE(term);
    TTmuxSession s(VARNO_PROGRAM, Work.Path(), 80, 25, term);
    // Every start shows the information dialog first.
    ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
    s.Send("Enter");
    ASSERT_TRUE(s.WaitFor("Untitled")) << s.ScreenText();
    ASSERT_TRUE(s.WaitFor("Weitere Optionen")) << s.ScreenText();
    ASSERT_TRUE(s.WaitFor("F10 Menü")) << s.ScreenText();
    auto screen = s.Screen();
    EXPECT_EQ(screen[0].rfind("  ≡  Datei  Edit  Suchen  Make  Option  Fenster  Weitere Optionen", 0), 0u)
        << screen[0];
    EXPECT_NE(screen[24].find("F1 Hilfe  Alt+X Exit  F2 Speichern  F3 Öffnen  Alt-F9 Make  F10 Menü"),
              std::string::npos)
        << screen[24];

    auto closed = [&](const char* item) {
      return TTmuxSession::WaitUntil([&] { return s.ScreenText().find(item) == std::string::npos; },
                                     std::chrono::seconds(5));
    };
    // Esc in a drop-down closes the whole menu: the next letter is text.
    s.Send("M-d");
    EXPECT_TRUE(s.WaitFor("Verzeichnis wechseln")) << s.ScreenText();
    s.Send("Escape");
    EXPECT_TRUE(closed("Verzeichnis wechseln"));
    s.Type("o");
    EXPECT_TRUE(s.WaitFor("║o")) << s.ScreenText();

    // F10 activates the bar on the menu chosen last; Enter opens it, the
    // arrows move on to the next one.
    s.Send("F10");
    s.Send("Enter");
    EXPECT_TRUE(s.WaitFor("Verzeichnis wechseln")) << s.ScreenText();
    s.Send("Right");
    EXPECT_TRUE(s.WaitFor("Zeige Zwischenablage")) << s.ScreenText();
    s.Send("Escape");
    EXPECT_TRUE(closed("Zeige Zwischenablage"));

    s.Send("M-x");
    EXPECT_TRUE(s.WaitFor("Speichern unbenanntes Programm?")) << s.ScreenText();
    s.Type("n");
    EXPECT_EQ(s.WaitExit(), 0) << s.ScreenText();
  }
}

}  // namespace

namespace {

// The Open dialog starts with the configured mask, which shows where the
// configuration came from.
std::string OpenDialogMask(const std::string& dir, const std::string& path) {
  TTmuxSession s("PATH=" + TTmuxSession::Quote(path) + " " + VARNO_PROGRAM, dir);
  if (!s.WaitFor("INFO")) return "(not started) " + s.ScreenText();
  s.Send("Escape");
  s.WaitFor("Untitled");
  s.Send("F3");
  s.WaitFor("Datei öffnen");
  std::string screen = s.ScreenText();
  s.Send("Escape");
  s.Send("M-x");
  s.WaitExit();
  for (const char* mask : {"*.TXT", "*.INC"})
    if (screen.find(mask) != std::string::npos) return mask;
  return screen;
}

TEST(StartupConfiguration, FoundAlongPathAndTheCurrentDirectoryWins) {
  if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  TTempDir work, tools;
  tools.Write("VARNO.CFG", "ENDUNG: *.INC\r\n");
  std::string path = tools.Path() + ":/usr/bin:/bin";
  EXPECT_EQ(OpenDialogMask(work.Path(), path), "*.INC");
  work.Write("VARNO.CFG", "ENDUNG: *.TXT\r\n");
  EXPECT_EQ(OpenDialogMask(work.Path(), path), "*.TXT");
}

}  // namespace
