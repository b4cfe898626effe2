// The calculators and the ASCII chart as a user opens them from the system
// menu: a calculation typed, one clicked with the mouse, a character looked
// up, a value in four bases.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/demo_workspace.h"

namespace {

class Gadgets : public TDemoWorkspaceTest {
 protected:
  void SetUp() override {
    TDemoWorkspaceTest::SetUp();
    if (IsSkipped()) return;
    S = StartPastInfo(VARNO_PROGRAM, Work.Path());
  }
  void TearDown() override {
    if (!S) return;
    S->Send("M-x");
    EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
  }
  // Opens the gadget with the hot letter of its item in the system menu.
  void OpenGadget(const std::string& letter, const std::string& title) {
    S->Send("M-Space");
    ASSERT_TRUE(S->WaitFor("Hex Rechner")) << S->ScreenText();
    S->Send(letter);
    ASSERT_TRUE(S->WaitFor(title)) << S->ScreenText();
  }
  void Close(const std::string& title) {
    S->Send("M-F3");
    ExpectGone(title);
  }
  void ExpectGone(const std::string& title) {
    EXPECT_TRUE(TTmuxSession::WaitUntil([&] { return S->ScreenText().find(title) == std::string::npos; },
                                        std::chrono::seconds(5)))
        << S->ScreenText();
  }

  std::unique_ptr<TTmuxSession> S;
};

TEST_F(Gadgets, HexCalculatorByKeysAndByMouse) {
  OpenGadget("h", "Hex Calculator");
  S->Type("1f+2=");
  EXPECT_TRUE(S->WaitFor("00000021")) << S->ScreenText();
  // The dialog stands at (5,3) of the desktop, one row below the menu bar;
  // a button is clicked one column inside its left edge.
  auto key = [&](int x, int y) { S->Click(5 + x + 1, 1 + 3 + y); };
  key(12, 13);  // "3"
  key(17, 9);   // "*"
  key(12, 13);  // "3"
  key(17, 15);  // "="
  EXPECT_TRUE(S->WaitFor("00000009")) << S->ScreenText();
  S->Type("/0=");
  EXPECT_TRUE(S->WaitFor("division by zero")) << S->ScreenText();
  // Alt+1 passes the calculator and brings the edit window behind it to
  // the front, over it.
  S->Send("M-1");
  ExpectGone("Hex Calculator");
}

TEST_F(Gadgets, DecimalCalculatorAsciiChartAndProgrammersCalculator) {
  OpenGadget("d", "Calculator");
  S->Type("6*7=");
  EXPECT_TRUE(S->WaitFor(" 42 ")) << S->ScreenText();
  Close("Calculator");

  OpenGadget("a", "ASCII Chart");
  S->Type("A");
  EXPECT_TRUE(S->WaitFor("Char: A Decimal:  65 Hex: 41")) << S->ScreenText();
  Close("ASCII Chart");

  OpenGadget("p", "Programmer calculator");
  S->Type("255&15=");
  EXPECT_TRUE(S->WaitFor(" 1111 ")) << S->ScreenText();
  // A second request brings the same window back, value and all.
  S->Send("F6");
  OpenGadget("p", "Programmer calculator");
  EXPECT_TRUE(S->WaitFor(" 1111 ")) << S->ScreenText();
  Close("Programmer calculator");
}

}  // namespace
