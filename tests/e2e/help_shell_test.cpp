// Help and the DOS shell in a real terminal, and the terminal as the user
// gets it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/demo_workspace.h"

namespace {

class HelpAndShell : public TDemoWorkspaceTest {
 protected:
  // The program on HELLO.ASM past its information dialog; the shell it
  // starts is /bin/sh. VARNO.HLP lies beside the program.
  std::unique_ptr<TTmuxSession> Start(const std::string& before = "", const std::string& after = "") {
    std::string command = before + "env -u COMSPEC SHELL=/bin/sh " + VARNO_PROGRAM + " HELLO.ASM" + after;
    return StartPastInfo(command, Work.Path(), "HELLO.ASM - gibt einen Gruss aus");
  }
  static void OpenShell(TTmuxSession& s) {
    s.Send("M-d");
    ASSERT_TRUE(s.WaitFor("DOS Shell")) << s.ScreenText();
    s.Send("End");
    s.Send("Up");
    s.Send("Enter");
    ASSERT_TRUE(s.WaitFor(" kehren Sie zu VARNO zurück.")) << s.ScreenText();
  }
  // The word the shell's greeting tells the user to type to come back.
  static std::string ExitWord(TTmuxSession& s) {
    const std::string text = s.ScreenText(), lead = "VARNO: Mit ";
    const size_t from = text.find(lead);
    if (from == std::string::npos) return {};
    const size_t start = from + lead.size();
    return text.substr(start, text.find(' ', start) - start);
  }
  // The screen below the menu line, whose clock may move on meanwhile.
  static std::string Body(TTmuxSession& s) {
    std::string text = s.ScreenText();
    return text.substr(text.find('\n') + 1);
  }
  // Waits until the tmux format says value; the last value seen otherwise.
  static testing::AssertionResult Shows(TTmuxSession& s, const std::string& format, const std::string& value) {
    if (TTmuxSession::WaitUntil([&] { return s.Format(format) == value; }, std::chrono::seconds(10)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << format << " is " << s.Format(format) << ", not " << value;
  }
  static bool Gone(TTmuxSession& s, const std::string& text) {
    return TTmuxSession::WaitUntil([&] { return s.ScreenText().find(text) == std::string::npos; },
                                   std::chrono::seconds(5));
  }
};

TEST_F(HelpAndShell, HelpFollowsReferencesGoesBackAndCloses) {
  auto s = Start();
  s->Send("F1");
  ASSERT_TRUE(s->WaitFor("VARNO - Inhalt der Hilfe")) << s->ScreenText();
  EXPECT_TRUE(s->WaitFor("F1 Hilfe zur Hilfe  Alt+B Zurück  Alt+C Inhalt")) << s->ScreenText();
  s->Send("Tab");  // from "Die Hilfe benutzen" to "Die Menüs"
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("F10 öffnet die Menüzeile")) << s->ScreenText();
  s->Send("M-b");
  ASSERT_TRUE(s->WaitFor("VARNO - Inhalt der Hilfe")) << s->ScreenText();
  // The mouse: a double click on a reference follows it.
  auto screen = s->Screen();
  int row = -1;
  size_t column = std::string::npos;
  for (size_t y = 0; y < screen.size() && row < 0; ++y)
    if ((column = screen[y].find("Tasten im Editor")) != std::string::npos) row = static_cast<int>(y);
  ASSERT_GE(row, 0) << s->ScreenText();
  // Columns count characters; the frame's "║" is three bytes.
  const int x = static_cast<int>(column) - 2 + 3;
  s->Click(x, row);
  s->Click(x, row);
  ASSERT_TRUE(s->WaitFor("Tasten im Editor")) << s->ScreenText();
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return s->ScreenText().find("VARNO - Inhalt") == std::string::npos; },
                                      std::chrono::seconds(5)))
      << s->ScreenText();
  s->Send("M-b");
  ASSERT_TRUE(s->WaitFor("VARNO - Inhalt der Hilfe")) << s->ScreenText();
  s->Send("Escape");
  EXPECT_TRUE(Gone(*s, "VARNO - Inhalt der Hilfe")) << s->ScreenText();
  EXPECT_TRUE(s->WaitFor("F1 Hilfe  Alt+X Exit")) << s->ScreenText();

  s->Send("S-F1");
  ASSERT_TRUE(s->WaitFor("Befehlsübersicht 8086/8088, 80186, 80286")) << s->ScreenText();
  s->Send("Enter");  // the first reference: AAA
  ASSERT_TRUE(s->WaitFor("AAA - ASCII-Korrektur nach Addition")) << s->ScreenText();
  s->Send("Escape");
  EXPECT_TRUE(Gone(*s, "AAA - ASCII")) << s->ScreenText();
  s->Send("M-x");
  EXPECT_EQ(s->WaitExit(), 0) << s->ScreenText();
}

TEST_F(HelpAndShell, ShellRunsCommandsAndExitReturnsToTheSameText) {
  auto s = Start();
  s->Send("Down");
  s->Type("; eigene Zeile");
  ASSERT_TRUE(s->WaitFor("; eigene Zeile")) << s->ScreenText();
  const std::string before = Body(*s);
  OpenShell(*s);
  EXPECT_EQ(s->Format("#{alternate_on}"), "0") << "the user's own screen";
  EXPECT_EQ(s->Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}"), "000");
  s->Type("echo marke-$((6*7))");
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("marke-42")) << s->ScreenText();
  // Back the way the greeting says.
  const std::string exitWord = ExitWord(*s);
  ASSERT_FALSE(exitWord.empty()) << s->ScreenText();
  s->Type(exitWord);
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("; eigene Zeile")) << s->ScreenText();
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return Body(*s) == before; }, std::chrono::seconds(5)))
      << s->ScreenText();
  EXPECT_EQ(s->Format("#{alternate_on}"), "1");

  // The status of the last command typed in the shell is no failure to start.
  OpenShell(*s);
  s->Type("false; exit");
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("; eigene Zeile")) << s->ScreenText();
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return Body(*s) == before; }, std::chrono::seconds(5)))
      << s->ScreenText();
}

TEST_F(HelpAndShell, ModesAProgramInTheShellLeftBehindAreSwitchedOff) {
  auto s = Start();
  const std::string before = Body(*s);
  OpenShell(*s);
  // A scrolling region, every motion reported, insert and origin mode,
  // application cursor keys.
  s->Type("printf '\\033[5;10r\\033[?1003h\\033[4h\\033[?6h\\033[?1h'; exit");
  s->Send("Enter");
  // Each state waited for, in order: VARNO's screen back, then its modes,
  // which may come in more than one write.
  ASSERT_TRUE(Shows(*s, "#{alternate_on}", "1"));
  EXPECT_TRUE(Shows(*s, "#{scroll_region_upper} #{scroll_region_lower}", "0 24"));
  EXPECT_TRUE(Shows(*s, "#{insert_flag}#{origin_flag}#{keypad_cursor_flag}#{mouse_all_flag}", "0000"));
  EXPECT_TRUE(Shows(*s, "#{mouse_button_flag}#{mouse_sgr_flag}", "11")) << "its own mouse reports";
  EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return Body(*s) == before; }, std::chrono::seconds(10)))
      << s->ScreenText();
  // The keys still arrive as they should: Down moves the caret.
  s->Send("Down");
  EXPECT_TRUE(s->WaitFor(" 2:1 ")) << s->ScreenText();
}

TEST_F(HelpAndShell, TerminalResizedDuringTheShellIsUsedWhenVarnoReturns) {
  auto s = Start();
  OpenShell(*s);
  s->Resize(100, 30);
  s->Type("exit");
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("HELLO.ASM - gibt einen Gruss aus")) << s->ScreenText();
  EXPECT_TRUE(TTmuxSession::WaitUntil(
      [&] {
        auto screen = s->Screen();
        return screen.size() >= 30 && screen[29].find("F1 Hilfe  Alt+X Exit") != std::string::npos;
      },
      std::chrono::seconds(5)))
      << s->ScreenText();
}

TEST_F(HelpAndShell, TerminalIsAsBeforeWhenVarnoEnds) {
  // The modes a user had, some of them unusual, before and after a run
  // with a shell in it.
  // The flags are read while the pane still lives.
  auto s = Start("stty -echoctl erase ^H; stty -g > before.txt; ", "; stty -g > after.txt; sleep 20");
  OpenShell(*s);
  s->Type("stty raw -echo; exit");
  s->Send("Enter");
  ASSERT_TRUE(s->WaitFor("HELLO.ASM - gibt einen Gruss aus")) << s->ScreenText();
  s->Send("M-x");
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return !TTempDir::Read(Work / "after.txt").empty(); },
                                      std::chrono::seconds(10)))
      << s->ScreenText();
  EXPECT_EQ(TTempDir::Read(Work / "after.txt"), TTempDir::Read(Work / "before.txt"));
  EXPECT_FALSE(TTempDir::Read(Work / "before.txt").empty());
  EXPECT_EQ(s->Format("#{alternate_on}"), "0");
  EXPECT_EQ(s->Format("#{cursor_flag}"), "1") << "the cursor shows";
  EXPECT_EQ(s->Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}"), "000");
}

}  // namespace
