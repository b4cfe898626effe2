#pragma once
// What most terminal tests start from: a fresh copy of the demo workspace,
// and the program started in it past its information dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

inline void CopyDemoWorkspace(const std::filesystem::path& dir) {
  std::filesystem::copy(std::string(VARNO_SOURCE_DIR) + "/demo", dir, std::filesystem::copy_options::recursive);
}

// Starts command in dir, closes the information dialog with Enter and
// waits until the dialog has gone and shown is on the screen: text shown
// beside the dialog proves nothing of the screen below it.
inline std::unique_ptr<TTmuxSession> StartPastInfo(const std::string& command, const std::string& dir,
                                                   const std::string& shown = "") {
  auto s = std::make_unique<TTmuxSession>(command, dir);
  EXPECT_TRUE(s->WaitFor("INFO")) << s->ScreenText();
  s->Send("Enter");
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return s->ScreenText().find("Postfach 1080") == std::string::npos; },
                                      std::chrono::seconds(10)))
      << s->ScreenText();
  if (!shown.empty()) EXPECT_TRUE(s->WaitFor(shown)) << s->ScreenText();
  return s;
}

// Opens name (as typed into the name field) through F3's dialog, as a
// user does, and waits for the window titled title.
inline void OpenThroughDialog(TTmuxSession& s, const std::string& name, const std::string& title) {
  s.Send("F3");
  ASSERT_TRUE(s.WaitFor("Datei öffnen")) << s.ScreenText();
  s.Type(name);
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor(title)) << s.ScreenText();
}

// A fixture on a fresh copy of the demo workspace; skipped without tmux.
class TDemoWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
    CopyDemoWorkspace(Work.Path());
  }
  TTempDir Work;
};

// The demo workspace with its NASM adapters: skipped without nasm.
class TDemoBuildTest : public TDemoWorkspaceTest {
 protected:
  void SetUp() override {
    TDemoWorkspaceTest::SetUp();
    if (IsSkipped()) return;
    if (std::system("command -v nasm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nasm is not installed";
  }
  // Waits for a box's text and closes it with Enter.
  void Box(const std::string& text) {
    ASSERT_TRUE(S->WaitFor(text)) << S->ScreenText();
    S->Send("Enter");
  }
  // Starts VARNO on file and builds it with Alt+F9, until the last box of
  // the build has gone.
  void StartAndMake(const std::string& file) {
    S = StartPastInfo(std::string(VARNO_PROGRAM) + " " + file, Work.Path(), Work / file);
    S->Send("M-F9");
    Box("assembliert");
    Box("Erfolgreich assembliert.");
    Box("wird gelinkt");
    Box("Link erfolgreich");
    ASSERT_TRUE(TTmuxSession::WaitUntil(
        [&] { return S->ScreenText().find("Link erfolgreich") == std::string::npos; }, std::chrono::seconds(5)));
  }
  std::unique_ptr<TTmuxSession> S;
};
