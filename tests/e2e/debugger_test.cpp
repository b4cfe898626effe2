// The built-in debugger as a user goes through it: the demo's HELLO built
// with Alt+F9, the debugger started with F7 on its edit window, steps that
// change the CPU window, F1 on the next instruction, Esc to end.
#include <gtest/gtest.h>

#include "e2e/demo_workspace.h"

namespace {

using BuiltinDebugger = TDemoBuildTest;

TEST_F(BuiltinDebugger, StepsTheDemoShowsTheInstructionsHelpAndEnds) {
  ASSERT_NO_FATAL_FAILURE(StartAndMake("HELLO.ASM"));
  S->Send("F7");
  Box("Parametereingabe");
  ASSERT_TRUE(S->WaitFor("Programmbildschirm")) << S->ScreenText();
  ASSERT_TRUE(S->WaitFor("F7/F8 Schritt")) << S->ScreenText();
  EXPECT_NE(S->ScreenText().find("IP 0100"), std::string::npos) << S->ScreenText();

  // jmp ausgabe, then mov ah, 09h.
  S->Send("F7");
  ASSERT_TRUE(S->WaitFor("IP 0111")) << S->ScreenText();
  S->Send("F7");
  ASSERT_TRUE(S->WaitFor("AX 0900")) << S->ScreenText();
  ASSERT_TRUE(S->WaitFor("IP 0113")) << S->ScreenText();

  // A click on the next instruction in the Code window, then F1.
  std::vector<std::string> rows = S->Screen();
  int row = -1;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    if (rows[static_cast<size_t>(y)].find("mov dx, 102h") != std::string::npos) row = y;
  ASSERT_GE(row, 0) << S->ScreenText();
  S->Click(static_cast<int>(rows[static_cast<size_t>(row)].find("mov dx")), row);
  S->Send("F1");
  ASSERT_TRUE(S->WaitFor("MOV - Daten kopieren")) << S->ScreenText();
  S->Send("Escape");
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return S->ScreenText().find("Daten kopieren") == std::string::npos; },
                                      std::chrono::seconds(5)))
      << S->ScreenText();

  S->Send("Escape");
  ASSERT_TRUE(S->WaitFor("Debugger beendet")) << S->ScreenText();
  ASSERT_TRUE(S->WaitFor("F1 Hilfe  Alt+X Exit")) << S->ScreenText();
  EXPECT_NE(S->ScreenText().find("AX 0900"), std::string::npos) << "the last state stays";
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

}  // namespace
