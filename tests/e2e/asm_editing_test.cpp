// Editing assembler sources in a real terminal: the syntax colours of
// HELLO.ASM as tmux shows them, Ctrl+F1 on a mnemonic, the block shifted
// in and out with Ctrl+K I and U, undone with Alt+Backspace; and Alt+F8
// through the errors of a failed build in two files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/demo_workspace.h"

namespace {

// The foreground colour (the SGR parameter 30-37 or 90-97, 39 the default)
// in force where text first appears on the coloured screen; -1 when absent.
int ForegroundOf(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    int fg = 39;
    std::string plain;
    std::vector<int> colours;
    for (size_t i = 0; i < row.size();) {
      if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
        size_t end = row.find('m', i);
        if (end == std::string::npos) break;
        std::string params = row.substr(i + 2, end - i - 2);
        size_t at = 0;
        while (at <= params.size()) {
          size_t next = params.find(';', at);
          int p = std::atoi(params.substr(at, next - at).c_str());
          if (p == 0 || p == 39 || (p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg = p == 0 ? 39 : p;
          if (next == std::string::npos) break;
          at = next + 1;
        }
        i = end + 1;
        continue;
      }
      plain += row[i];
      colours.push_back(fg);
      ++i;
    }
    if (size_t at = plain.find(text); at != std::string::npos) return colours[at];
  }
  return -1;
}

using AsmEditing = TDemoWorkspaceTest;

TEST_F(AsmEditing, ColoursHelpOnTheWordAndBlockShift) {
  const TTempDir& work = Work;
  const std::string original = TTempDir::Read(work / "HELLO.ASM");
  auto session = StartPastInfo(std::string(VARNO_PROGRAM) + " HELLO.ASM", work.Path(), work / "HELLO.ASM");
  TTmuxSession& s = *session;

  // Comments light grey, strings light cyan, mnemonics white, the rest of
  // the text yellow on blue.
  std::vector<std::string> rows = s.ScreenWithColours();
  EXPECT_EQ(ForegroundOf(rows, "; Zeichenkette ausgeben"), 37);
  EXPECT_EQ(ForegroundOf(rows, "'Hallo, Welt!'"), 96);
  EXPECT_EQ(ForegroundOf(rows, "mov     ah"), 97);
  EXPECT_EQ(ForegroundOf(rows, "ausgabe"), 93) << "a name in an operand is plain";

  // Ctrl+F1 with the caret on "mov" of line 10 opens its topic.
  for (int i = 0; i < 9; ++i) s.Send("Down");
  s.Send("End");
  s.Send("Home");
  for (int i = 0; i < 9; ++i) s.Send("Right");
  auto gone = [&](const std::string& text) {
    return s.WaitUntil([&] { return s.ScreenText().find(text) == std::string::npos; }, std::chrono::seconds(5));
  };
  s.Send("C-F1");
  ASSERT_TRUE(s.WaitFor("MOV - Daten kopieren")) << s.ScreenText();
  s.Send("Escape");
  ASSERT_TRUE(gone("MOV - Daten")) << s.ScreenText();

  // Lines 10 and 11 in by a tab, out again; in once more, then undone.
  s.Send("Home");
  s.Send("S-Down");
  s.Send("S-Down");
  s.Send("C-k");
  s.Send("i");
  ASSERT_TRUE(s.WaitFor(std::string(16, ' ') + "mov     dx, Meldung")) << s.ScreenText();
  s.Send("C-k");
  s.Send("u");
  ASSERT_TRUE(gone(std::string(16, ' ') + "mov     dx")) << s.ScreenText();
  s.Send("C-k");
  s.Send("i");
  ASSERT_TRUE(s.WaitFor(std::string(16, ' ') + "mov     ah, 09h")) << s.ScreenText();
  s.Send("M-BSpace");
  ASSERT_TRUE(gone(std::string(16, ' ') + "mov     ah")) << s.ScreenText();
  s.Send("F2");
  s.Send("M-x");
  EXPECT_EQ(s.WaitExit(), 0) << s.ScreenText();
  EXPECT_EQ(TTempDir::Read(work / "HELLO.ASM"), original);
}

// The demo's NASM adapter reports an error in the included file and one
// in the source; from the viewer Alt+F8 goes to each in turn, with its
// message in the status line, and past the last one changes nothing.
using AsmEditingBuild = TDemoBuildTest;

TEST_F(AsmEditingBuild, AltF8WalksTheErrorsOfAFailedBuildInTwoFiles) {
  const TTempDir& work = Work;
  work.Write("ZWEI.ASM", "; ZWEI.ASM\r\n        org     100h\r\n%include \"TEIL.INC\"\r\n"
                         "        mov     dx, fehlt1\r\n        int     21h\r\n");
  work.Write("TEIL.INC", "; TEIL.INC\r\n        mov     ah, fehlt2\r\n");
  S = StartPastInfo("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(VARNO_PROGRAM) + " ZWEI.ASM", work.Path(),
                    work / "ZWEI.ASM");
  TTmuxSession& s = *S;
  s.Send("F9");
  ASSERT_TRUE(s.WaitFor("assembliert")) << s.ScreenText();
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor("Fehler. Exitcode = 1")) << s.ScreenText();
  s.Send("Enter");
  ASSERT_TRUE(s.WaitFor("TEIL.INC:2: error")) << s.ScreenText();

  auto statusLine = [&] { return s.Screen().back(); };
  s.Send("M-F8");
  ASSERT_TRUE(s.WaitFor(work / "TEIL.INC")) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor(" 2:1 ")) << s.ScreenText();
  EXPECT_NE(statusLine().find("TEIL.INC:2: error: symbol `fehlt2' not defined"), std::string::npos) << s.ScreenText();
  s.Send("M-F8");
  ASSERT_TRUE(s.WaitFor("═ " + work / "ZWEI.ASM")) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor(" 4:1 ")) << s.ScreenText();
  EXPECT_NE(statusLine().find("ZWEI.ASM:4: error: symbol `fehlt1' not defined"), std::string::npos) << s.ScreenText();
  // Past the last error: the message goes with the key, nothing else moves.
  s.Send("M-F8");
  EXPECT_TRUE(s.WaitUntil([&] { return statusLine().find("F1 Hilfe") != std::string::npos; }, std::chrono::seconds(5)))
      << s.ScreenText();
  EXPECT_TRUE(s.WaitFor(" 4:1 ")) << s.ScreenText();
  s.Send("M-F7");
  EXPECT_TRUE(s.WaitFor("═ " + work / "TEIL.INC")) << s.ScreenText();
  s.Send("M-x");
  EXPECT_EQ(s.WaitExit(), 0) << s.ScreenText();
}

}  // namespace
