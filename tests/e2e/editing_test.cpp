// Editing a source file as a user does: open it from the command line,
// type, save, find, replace with confirmation, and quit answering the save
// question; then look at the file and its backup on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/demo_workspace.h"

namespace {

TEST(Editing, TypeSaveFindReplaceAndQuit) {
  if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  TTempDir work;
  CopyDemoWorkspace(work.Path());
  const std::string original = TTempDir::Read(work / "HELLO.ASM");

  TTmuxSession s(std::string(VARNO_PROGRAM) + " HELLO.ASM", work.Path());
  ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor(work / "HELLO.ASM")) << s.ScreenText();

  s.Type("X");
  s.Send("F2");
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return TTempDir::Read(work / "HELLO.ASM") == "X" + original; },
                                      std::chrono::seconds(5)));
  EXPECT_EQ(TTempDir::Read(work / "HELLO.BAK"), original);

  // Ctrl+Q F finds the word; the caret stands after it on line 7.
  s.Send("C-q");
  s.Send("f");
  ASSERT_TRUE(s.WaitFor("SUCHE")) << s.ScreenText();
  s.Type("Meldung");
  s.Send("Enter");
  EXPECT_TRUE(s.WaitFor(" 7:8 ")) << s.ScreenText();

  // Ctrl+Q A replaces, asking first.
  s.Send("C-q");
  s.Send("a");
  ASSERT_TRUE(s.WaitFor("Wiederholen")) << s.ScreenText();
  s.Type("Welt");
  s.Send("Tab");
  s.Type("VARNO");
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor("Soll dies ersetzt werden?")) << s.ScreenText();
  s.Send("j");
  EXPECT_TRUE(s.WaitFor("Hallo, VARNO!")) << s.ScreenText();

  // Alt+X asks about the modified text; Ja saves it.
  s.Send("M-x");
  ASSERT_TRUE(s.WaitFor("speichern?")) << s.ScreenText();
  s.Send("j");
  EXPECT_EQ(s.WaitExit(), 0) << s.ScreenText();

  std::string saved = TTempDir::Read(work / "HELLO.ASM");
  EXPECT_EQ(saved.rfind("X; HELLO.ASM", 0), 0u);
  EXPECT_NE(saved.find("'Hallo, VARNO!'"), std::string::npos);
  EXPECT_EQ(saved.find("Welt"), std::string::npos);
  EXPECT_EQ(TTempDir::Read(work / "HELLO.BAK"), "X" + original) << "the backup holds the first save";
}

// A paste arrives byte for byte: no staircase of indentation, no lost
// lines, one undo step.
TEST(Editing, PastedLinesArriveAsTheyCame) {
  if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  TTempDir work;
  CopyDemoWorkspace(work.Path());
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += std::string(i % 3 * 4, ' ') + "mov ax, " + std::to_string(i) + "\n";

  work.Write("PASTE.ASM", "");
  TTmuxSession s(std::string(VARNO_PROGRAM) + " PASTE.ASM", work.Path());
  ASSERT_TRUE(s.WaitFor("INFO")) << s.ScreenText();
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor(work / "PASTE.ASM")) << s.ScreenText();
  s.Paste(lines);
  ASSERT_TRUE(s.WaitFor(" 301:1 ")) << s.ScreenText();
  s.Send("F2");
  std::string expected;
  for (char c : lines) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return TTempDir::Read(work / "PASTE.ASM") == expected; },
                                      std::chrono::seconds(5)))
      << TTempDir::Read(work / "PASTE.ASM").substr(0, 200);
  // One undo step takes the whole paste away.
  s.Send("M-BSpace");
  EXPECT_TRUE(s.WaitFor(" 1:1 ")) << s.ScreenText();
}

}  // namespace
