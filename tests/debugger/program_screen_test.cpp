// The program screen on a memory terminal larger and smaller than the
// program's 80x25.
#include "debugger/program_screen.h"

#include "machine/machine_fixture.h"
#include "platform/term/memory_terminal.h"
#include "platform/ui/application.h"

namespace {

class ProgramScreenTest : public TMachineTest {
 protected:
  void SetUp() override { UseTerminal(&Term); }
  void TearDown() override {
    App.reset();
    UseTerminal(nullptr);
  }
  uint16_t Execute(TProgramScreen* screen) {
    App = std::make_unique<TApplication>();
    uint16_t result = App->ExecView(screen);
    App->FlushScreen();
    return result;
  }
  std::string Cells(int y, int x, int n) const { return Term.RowUtf8(y).substr(x, n); }

  TMemoryTerminal Term{100, 30};
  std::unique_ptr<TApplication> App;
};

TEST_F(ProgramScreenTest, TheProgramRunsCentredGetsTheKeysAndWaitsWithoutCost) {
  Load("greet.asm");
  Term.EndWhenDry = false;
  int dry = 0;
  std::vector<std::string> shown;
  Term.OnDry = [&] {
    ++dry;
    if (dry == 2) Term.InjectText("Eva\r");  // the program waits for its line
    if (dry == 3) {                          // it has ended: back with a key
      for (int y = 0; y < 30; ++y) shown.push_back(Term.RowUtf8(y));
      Term.InjectText("x");
    }
  };
  auto* screen = new TProgramScreen(TRect(0, 0, 100, 30), Machine);
  EXPECT_EQ(Execute(screen), cmOK);
  ASSERT_EQ(shown.size(), 30u);
  // 80x25 in the middle of 100x30: from column 10, row 2.
  EXPECT_EQ(shown[2], std::string(10, ' ') + "Wie heisst du? Eva" + std::string(72, ' '));
  EXPECT_EQ(shown[3].substr(10, 12), "Hallo, Eva! ");
  EXPECT_EQ(shown[29].substr(0, 57), "Programm beendet mit Exitcode 0. Weiter mit einer Taste. ");
  // The one wait that found no input while the program waited for a key
  // waited for input alone: no polling.
  EXPECT_EQ(Term.Waits, (std::vector<int>{-1}));
  TView::Destroy(screen);
}

TEST_F(ProgramScreenTest, CtrlBackslashEndsTheProgram) {
  Load("endless.asm");
  std::string bottom;
  Term.OnDry = [&] { bottom = Term.RowUtf8(29); };
  Term.InjectKey(0x2B1C, kbCtrlShift);
  auto* screen = new TProgramScreen(TRect(0, 0, 100, 30), Machine);
  Execute(screen);
  EXPECT_EQ(Machine.EndReason(), TEndReason::UserBreak);
  EXPECT_EQ(bottom.substr(0, 56), "Programm mit Strg+\\ abgebrochen. Weiter mit einer Taste.");
  TView::Destroy(screen);
}

TEST_F(ProgramScreenTest, ASmallerTerminalShowsThePartAroundTheCursor) {
  Term.InjectResize(30, 10);
  TTextScreen kept;
  kept.Columns = 40;
  kept.Cells.assign(40 * 25, 0x0720);
  kept.Cells[20 * 40 + 35] = 0x1E2A;  // '*' at the cursor, yellow on blue
  kept.CursorX = 35;
  kept.CursorY = 20;
  App = std::make_unique<TApplication>();
  uint8_t star = 0, colour = 0;
  int cursorX = -1, cursorY = -1;
  Term.OnDry = [&] {
    star = Term.Char(25, 5);
    colour = Term.Attr(25, 5);
    cursorX = Term.Screen().CursorX;
    cursorY = Term.Screen().CursorY;
  };
  auto* screen = new TProgramScreen(App->GetExtent(), kept);
  App->ExecView(screen);
  // Columns 10 to 39 and rows 15 to 24 of the program's screen.
  EXPECT_EQ(star, '*');
  EXPECT_EQ(colour, 0x1E);
  EXPECT_EQ(cursorX, 25);
  EXPECT_EQ(cursorY, 5);
  TView::Destroy(screen);
}

}  // namespace
