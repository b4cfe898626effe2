// A small application as the system builds one: menu bar, status line and
// two windows, driven by keys and read back from the screen.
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

}  // namespace
