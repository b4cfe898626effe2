// "Im Fenster ausführen" as a user goes through it: the demo's program
// built with Alt+F9 and run with Ctrl+F9 on VARNO's own screen, a program
// that reads a line typed into it, and VARNO's screen given back whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/demo_workspace.h"

namespace {

class RunInWindow : public TDemoBuildTest {
 protected:
  // Starts VARNO on file, builds it with Alt+F9 and runs it with Ctrl+F9
  // and no parameters.
  void BuildAndRun(const std::string& file) {
    ASSERT_NO_FATAL_FAILURE(StartAndMake(file));
    S->Send("C-F9");
    Box("Parametereingabe");
  }
  // VARNO's own screen, whole again.
  void ExpectVarnoBack(const std::string& file) {
    ASSERT_TRUE(S->WaitFor("Alt-F9 Make")) << S->ScreenText();
    std::string screen = S->ScreenText();
    EXPECT_NE(screen.find("Datei  Edit"), std::string::npos) << screen;
    EXPECT_NE(screen.find(Work / file), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Weiter mit einer Taste"), std::string::npos) << screen;
  }
};

TEST_F(RunInWindow, TheDemosHelloShowsItsLineAndAltF5ShowsItAgain) {
  ASSERT_NO_FATAL_FAILURE(BuildAndRun("HELLO.ASM"));
  ASSERT_TRUE(S->WaitFor("Programm beendet mit Exitcode 0. Weiter mit einer Taste.")) << S->ScreenText();
  std::vector<std::string> rows = S->Screen();
  EXPECT_EQ(rows[0], "Hallo, Welt!") << S->ScreenText();
  EXPECT_EQ(S->ScreenText().find("Datei  Edit"), std::string::npos);
  S->Send("x");
  ASSERT_NO_FATAL_FAILURE(ExpectVarnoBack("HELLO.ASM"));
  // The source of the editor is there, and nothing of the program.
  EXPECT_NE(S->ScreenText().find("Zeichenkette ausgeben"), std::string::npos);
  S->Send("M-F5");
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return S->Screen()[0] == "Hallo, Welt!"; }, std::chrono::seconds(5)))
      << S->ScreenText();
  S->Send("Enter");
  ASSERT_NO_FATAL_FAILURE(ExpectVarnoBack("HELLO.ASM"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

TEST_F(RunInWindow, AProgramAsksForANameAndGreetsWhatIsTyped) {
  Work.Write("GRUSS.ASM",
             "        org     100h\r\n"
             "        mov     ah, 09h\r\n"
             "        mov     dx, frage\r\n"
             "        int     21h\r\n"
             "        mov     ah, 0Ah\r\n"
             "        mov     dx, puffer\r\n"
             "        int     21h\r\n"
             "        mov     bl, [puffer + 1]\r\n"
             "        xor     bh, bh\r\n"
             "        mov     byte [puffer + 2 + bx], '$'\r\n"
             "        mov     ah, 09h\r\n"
             "        mov     dx, hallo\r\n"
             "        int     21h\r\n"
             "        mov     dx, puffer + 2\r\n"
             "        int     21h\r\n"
             "        mov     ax, 4C03h\r\n"
             "        int     21h\r\n"
             "frage   db      'Wie heisst du? $'\r\n"
             "hallo   db      13, 10, 'Hallo, $'\r\n"
             "puffer  db      40, 0\r\n"
             "        times   40 db 0\r\n");
  ASSERT_NO_FATAL_FAILURE(BuildAndRun("GRUSS.ASM"));
  ASSERT_TRUE(S->WaitFor("Wie heisst du?")) << S->ScreenText();
  S->Type("Otto Lilienthal");
  S->Send("Enter");
  ASSERT_TRUE(S->WaitFor("Programm beendet mit Exitcode 3.")) << S->ScreenText();
  std::vector<std::string> rows = S->Screen();
  EXPECT_EQ(rows[0], "Wie heisst du? Otto Lilienthal") << S->ScreenText();
  EXPECT_EQ(rows[1], "Hallo, Otto Lilienthal") << S->ScreenText();
  S->Send("Space");
  ASSERT_NO_FATAL_FAILURE(ExpectVarnoBack("GRUSS.ASM"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

}  // namespace
