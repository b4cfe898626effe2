// The directory settings as a user changes them: "Verzeichnisse" from the
// Option menu, a new tools' directory typed into the first line, OK; the
// dialog opened again shows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/demo_workspace.h"

namespace {

void OpenDirectoriesDialog(TTmuxSession& s) {
  s.Send("M-o");
  ASSERT_TRUE(s.WaitFor("Verzeichnisse")) << s.ScreenText();
  s.Send("v");
  ASSERT_TRUE(s.WaitFor("Verzeichnis Konfiguration")) << s.ScreenText();
}

TEST(DirectoriesDialog, EditTheFirstLineAndConfirm) {
  if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  TTempDir work;
  CopyDemoWorkspace(work.Path());
  TTmuxSession s(VARNO_PROGRAM, work.Path());
  // The information dialog of the start closes with Enter.
  ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
  s.Send("Enter");
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return s.ScreenText().find("INFO") == std::string::npos; },
                                      std::chrono::seconds(5)));

  OpenDirectoriesDialog(s);
  EXPECT_TRUE(s.WaitFor("./tools/")) << s.ScreenText();  // from the configuration file
  EXPECT_NE(s.ScreenText().find("./inc/"), std::string::npos);
  s.Send("M-u");  // the label's hot key: the first line, its text selected
  s.Type("/opt/tasm/");
  s.Send("Enter");
  ASSERT_TRUE(TTmuxSession::WaitUntil(
      [&] { return s.ScreenText().find("Verzeichnis Konfiguration") == std::string::npos; },
      std::chrono::seconds(5)))
      << s.ScreenText();

  OpenDirectoriesDialog(s);
  EXPECT_TRUE(s.WaitFor("/opt/tasm/")) << s.ScreenText();
  EXPECT_EQ(s.ScreenText().find("./tools/"), std::string::npos);
  EXPECT_NE(s.ScreenText().find("./lib/"), std::string::npos);
  s.Send("Escape");
  s.Send("M-x");
  EXPECT_EQ(s.WaitExit(), 0) << s.ScreenText();
}

}  // namespace
