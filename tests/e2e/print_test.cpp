// Printing as a user does: "Drucken" from the File menu, the confirmation
// with Enter, the file arriving on the printer device that VARNO_LPT1
// names; and a printer nobody reads, which is reported without a hang.
// PATH holds no scheduler, so the device is used and nothing reaches a
// real printer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "e2e/demo_workspace.h"

namespace {

class Printing : public ::testing::Test {
 protected:
  void Start(const std::string& device) {
    CopyDemoWorkspace(Work.Path());
    std::filesystem::create_directories(Work / "no-scheduler");
    S = std::make_unique<TTmuxSession>("PATH=" + TTmuxSession::Quote(Work / "no-scheduler") + " VARNO_LPT1=" +
                                           TTmuxSession::Quote(device) + " " + VARNO_PROGRAM + " HELLO.ASM",
                                       Work.Path());
    ASSERT_TRUE(S->WaitFor("INFO")) << S->ScreenText();
    S->Send("Enter");
    ASSERT_TRUE(S->WaitFor(Work / "HELLO.ASM")) << S->ScreenText();
  }
  void ChoosePrint() {
    S->Send("M-d");
    ASSERT_TRUE(S->WaitFor("Drucken")) << S->ScreenText();
    for (int i = 0; i < 4; ++i) S->Send("Down");
    S->Send("Enter");
    ASSERT_TRUE(S->WaitFor("Folgende Datei wird gedruckt:")) << S->ScreenText();
    EXPECT_NE(S->ScreenText().find("HELLO.ASM "), std::string::npos);
  }
  void Quit() {
    S->Send("M-x");
    EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
  }

  TTempDir Work;
  std::unique_ptr<TTmuxSession> S;
};

TEST_F(Printing, TheFileArrivesOnTheDeviceUnchanged) {
  if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  Start(Work / "lpt1");
  ChoosePrint();
  S->Send("Enter");
  const std::string original = TTempDir::Read(Work / "HELLO.ASM");
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return TTempDir::Read(Work / "lpt1") == original; },
                                      std::chrono::seconds(5)));
  EXPECT_NE(original.find("\r\n"), std::string::npos) << "a DOS text, CR LF and all";
  EXPECT_TRUE(TTmuxSession::WaitUntil(
      [&] { return S->ScreenText().find("Datei-drucken") == std::string::npos; }, std::chrono::seconds(5)));
  Quit();
}

TEST_F(Printing, APrinterNobodyReadsIsReportedAndVarnoStaysUsable) {
  if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  ASSERT_EQ(mkfifo((Work / "fifo").c_str(), 0600), 0);
  Start(Work / "fifo");
  ChoosePrint();
  S->Send("Enter");
  EXPECT_TRUE(S->WaitFor("nicht bereit")) << S->ScreenText();
  S->Send("Enter");
  S->Send("M-Space");
  ASSERT_TRUE(S->WaitFor("Hex Rechner")) << S->ScreenText();
  S->Send("h");
  EXPECT_TRUE(S->WaitFor("Hex Calculator")) << S->ScreenText();
  Quit();
}

}  // namespace
