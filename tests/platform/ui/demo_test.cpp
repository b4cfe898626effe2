// A small application as the system builds one: menu bar, status line and
// two windows, driven by keys and read back from the screen.
#include <random>

#include "platform/ui/menu_bar.h"
#include "platform/ui/status_line.h"
#include "ui_fixture.h"

namespace {

constexpr uint16_t cmNewWindow = 100;

class TDemoApp : public TApplication {
 public:
  TDemoApp() : TApplication(TProgInit{&TDemoApp::InitStatusLine, &TDemoApp::InitMenuBar, &TDemoApp::InitDeskTop}) {}

  static TMenuBar* InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, NewMenu(
        NewSubMenu("~D~atei", hcNoContext, NewMenu(
            NewItem("~N~eu", "F4", kbF4, cmNewWindow, hcNoContext,
            NewLine(
            NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext)))),
        NewSubMenu(ToCp437("~F~enster"), hcNoContext, NewMenu(StdWindowMenuItems())))));
  }
  static TStatusLine* InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, NewStatusDef(0, 0xFFFF,
        NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
        NewStatusKey(ToCp437("~F10~ Menü"), kbF10, cmMenu, StdStatusKeys()))));
  }

  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmNewWindow) {
      ++Opened;
      auto* w = new TWindow(TRect(Opened * 4, Opened * 2, Opened * 4 + 30, Opened * 2 + 8),
                            "Fenster " + std::to_string(Opened), static_cast<int16_t>(Opened));
      w->Options |= ofTileable;
      InsertWindow(w);
      ClearEvent(event);
    }
  }
  int Opened = 0;
};

using DemoTest = UiTest;

TEST_F(DemoTest, MenuOpensWindowsAndTheScreenShowsThem) {
  auto& app = Start<TDemoApp>();
  Term.InjectKeys({kbAltD, kbEnter, kbF4});
  Run();
  EXPECT_EQ(app.Opened, 2);
  EXPECT_EQ(Cells(0, 0, 20), "  Datei  Fenster    ");
  EXPECT_EQ(Cells(24, 0, 20), " Alt+X Exit  F10 Men");
  // Window 1 behind window 2: its top line is cut off where window 2 starts.
  EXPECT_EQ(Cells(3, 4, 30), "┌──────── Fenster 1 ───1─────┐");
  EXPECT_EQ(Cells(5, 8, 30), "╔═[■]════ Fenster 2 ═══2═[↑]═╗");
  EXPECT_EQ(Cells(5, 4, 4), "│   ");
  EXPECT_EQ(Cells(12, 8, 30), "╚═══════════════════════════─┘");
  EXPECT_EQ(Cells(2, 0, 10), "░░░░░░░░░░");
}

TEST_F(DemoTest, WindowMenuTilesTheWindows) {
  auto& app = Start<TDemoApp>();
  Term.InjectKeys({kbF4, kbF4, kbAltF, kbEnter});
  Run();
  ASSERT_EQ(app.Opened, 2);
  // Side by side over the whole desktop, the front window on the left.
  EXPECT_EQ(Cells(1, 0, 3), "╔═[");
  EXPECT_EQ(Cells(1, 39, 4), "╗┌──");
  EXPECT_EQ(Cells(23, 0, 1), "╚");
  EXPECT_NE(Row(1).find("Fenster 2"), std::string::npos);
}

// Menus, windows and the screen size under random keys, clicks, drags and
// resizes (down to a few cells): nothing may crash, and the standard views
// keep to the screen.
TEST_F(DemoTest, RandomKeysMouseAndResizesKeepTheScreenWhole) {
  auto& app = Start<TDemoApp>();
  const TKeyCode keys[] = {kbF4,  kbAltF3, kbF5,    kbF6,      kbShiftF6, kbAltF3, kbAltF, kbAltD, kbF10,
                           kbAlt1, kbAlt2, kbUp,    kbDown,    kbLeft,    kbRight, kbEnter, kbEsc, kbTab,
                           kbHome, kbEnd,  kbAltSpace, 'n',    'f'};
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 150; ++i) {
      int w = Term.Width(), h = Term.Height();
      switch (pick(6)) {
        case 0:
          Term.InjectResize(1 + pick(100), 1 + pick(40));
          break;
        case 1:
        case 2: {
          int x = pick(w), y = pick(h);
          Term.InjectMouse(x, y, mbLeftButton);
          for (int moves = pick(4); moves > 0; --moves) Term.InjectMouse(pick(w), pick(h), mbLeftButton);
          Term.InjectMouse(pick(w), pick(h), 0);
          break;
        }
        default:
          Term.InjectKey(keys[pick(static_cast<int>(std::size(keys)))]);
      }
    }
    Run();
    EXPECT_EQ(App->Size, (TPoint{Term.Width(), Term.Height()}));
    EXPECT_EQ(MenuBar->Size.x, Term.Width());
    EXPECT_EQ(StatusLine->Origin.y, Term.Height() - 1);
  }
  EXPECT_GT(app.Opened, 0);
}

}  // namespace
