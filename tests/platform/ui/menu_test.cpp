#include "platform/ui/menu_bar.h"
#include "platform/ui/menu_box.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/status_line.h"
#include "ui_fixture.h"

namespace {

constexpr uint16_t cmOne = 100, cmTwo = 101, cmGrey = 102, cmToggle = 300, cmInner = 301, cmOuter = 302;

// Records the commands that reach the application.
class TRecordingApp : public TRecordingApplication {
 public:
  TRecordingApp() : TRecordingApplication(TProgInit{&TProgram::InitStatusLine, &TRecordingApp::InitMenuBar, &TProgram::InitDeskTop}) {}
  static TMenuBar* InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, NewMenu(
        NewSubMenu("~E~rste", hcNoContext, NewMenu(
            NewItem("~E~ins", "F2", kbF2, cmOne, 11,
            NewItem("~Z~wei", "Shift+F2", kbShiftF2, cmTwo, 12,
            NewLine(
            NewItem("~G~rau", "", kbNoKey, cmGrey, 13))))),
        NewSubMenu("~O~ption", hcNoContext, NewMenu(
            NewItem("~S~chalter", "\xFB", kbNoKey, cmToggle, 0)),
        NewSubMenu("~T~iefer", hcNoContext, NewMenu(
            NewSubMenu("~W~eiter", hcNoContext, NewMenu(
                NewItem("~I~nnen", "", kbNoKey, cmInner, 0)),
            NewItem("~A~ussen", "", kbNoKey, cmOuter, 0))))))));
  }
};

class MenuTest : public UiTest {
 protected:
  TRecordingApp& App_() { return static_cast<TRecordingApp&>(*App); }
  void SetUp() override {
    UiTest::SetUp();
    Start<TRecordingApp>();
    TView::DisableCommand(cmGrey);
  }
};

TEST_F(MenuTest, KeyboardChoosesAndTheMenuRemembersTheItem) {
  Term.InjectKeys({kbAltE, kbDown, kbEnter});
  Run();
  EXPECT_EQ(App_().Commands, std::vector<uint16_t>{cmTwo});
  TMenuItem* bar = MenuBar->Menu->Default;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Name, "~E~rste");
  EXPECT_EQ(bar->SubMenu->Default->Command, cmTwo);
  // Opened again, the box starts on the item chosen last: Enter repeats it.
  Term.InjectKeys({kbF10, kbEnter, kbEnter});
  Run();
  EXPECT_EQ(App_().Commands, (std::vector<uint16_t>{cmTwo, cmTwo}));
}

TEST_F(MenuTest, BoxShowsLabelsRightAlignedAndGreysDisabledItems) {
  std::string box;
  TScreenBuffer shot;
  Term.OnDry = [&] {
    if (box.empty()) {
      for (int y = 1; y <= 6; ++y) box += Cells(y, 1, 18) + "\n";
      shot = Term.Screen();
      Term.InjectKey(kbEsc);
    }
  };
  Term.InjectKey(kbAltE);
  Run();
  EXPECT_EQ(box,
            "┌────────────────┐\n"
            "│ Eins        F2 │\n"
            "│ Zwei  Shift+F2 │\n"
            "├────────────────┤\n"
            "│ Grau           │\n"
            "└────────────────┘\n");
  uint8_t normal = StandardAppPalette(apColor).Entry(2);
  uint8_t disabled = StandardAppPalette(apColor).Entry(3);
  uint8_t selected = StandardAppPalette(apColor).Entry(5);
  uint8_t hot = StandardAppPalette(apColor).Entry(4);
  EXPECT_EQ(shot.At(3, 2).Attr, StandardAppPalette(apColor).Entry(7));  // hot letter of the highlighted item
  EXPECT_EQ(shot.At(4, 2).Attr, selected);
  EXPECT_EQ(shot.At(3, 3).Attr, hot);
  EXPECT_EQ(shot.At(4, 3).Attr, normal);
  EXPECT_EQ(shot.At(3, 5).Attr, disabled);
  // A blank margin in the menu's colour on both sides of the frame, and a
  // shadow two columns right and one row below.
  for (int y = 1; y <= 6; ++y) {
    EXPECT_EQ(shot.At(0, y), (TScreenCell{' ', normal})) << y;
    EXPECT_EQ(shot.At(19, y), (TScreenCell{' ', normal})) << y;
  }
  auto shaded = [&](int x, int y) { return shot.At(x, y).Attr == TView::ShadowAttr; };
  EXPECT_FALSE(shaded(20, 1));
  EXPECT_TRUE(shaded(20, 2) && shaded(21, 6) && shaded(2, 7) && shaded(21, 7));
  EXPECT_FALSE(shaded(1, 7) || shaded(22, 4) || shaded(10, 8));
}

TEST_F(MenuTest, DisabledItemIsNotChosenAndHotKeysWorkFromAnywhere) {
  Term.InjectKeys({kbAltE, kbUp, kbEnter, kbEsc, kbEsc, kbShiftF2, kbF2});
  Run();
  // Up from the first item wraps to the greyed one, which Enter ignores.
  EXPECT_EQ(App_().Commands, (std::vector<uint16_t>{cmTwo, cmOne}));
}

TEST_F(MenuTest, EscInADropDownClosesTheWholeMenuInANestedBoxOneLevel) {
  // The letter after Esc reaches the desktop; the bar would open "Option".
  Term.InjectKeys({kbAltE, kbEsc});
  Term.InjectText("o");
  Term.InjectKey(kbEnter);
  // From the nested box Esc goes back to its drop-down, where "a" chooses.
  Term.InjectKeys({kbAltT, kbEnter, kbEsc});
  Term.InjectText("a");
  Run();
  EXPECT_EQ(App_().Commands, std::vector<uint16_t>{cmOuter});
}

TEST_F(MenuTest, OpenDropDownStaysInsideAScreenThatShrinksAndComesBack) {
  std::vector<int> columns;  // where the box's first item shows, per step
  std::vector<TPoint> sizes{{20, 25}, {5, 3}, {80, 25}};
  size_t step = 0;
  Term.EndWhenDry = false;  // a resize alone is no input that keeps the run going
  Term.OnDry = [&] {
    columns.push_back(Term.Find("Weiter").X);
    if (step < sizes.size()) {
      Term.InjectResize(sizes[step].x, sizes[step].y);
      ++step;
    } else if (step++ == sizes.size()) {
      Term.EndWhenDry = true;
      Term.InjectKey(kbEsc);
    }
  };
  Term.InjectKey(kbAltT);
  Run();
  // At 20 columns the box moves left to end at the screen's edge; back at
  // 80 it opens under its bar entry again.
  ASSERT_GE(columns.size(), 4u);
  EXPECT_EQ(columns[0], 18);
  EXPECT_EQ(columns[1], 9);
  EXPECT_EQ(columns[3], 18);
}

TEST_F(MenuTest, LettersArrowsAndMouse) {
  // Right moves the open box to the next entry; a letter chooses there.
  Term.InjectKeys({kbAltE, kbRight});
  Term.InjectText("s");
  // A click on the bar entry opens it; a click on an item chooses it.
  Term.Click(3, 0);
  Term.Click(5, 3);
  // A click outside closes without a command.
  Term.Click(3, 0);
  Term.Click(60, 15);
  Run();
  EXPECT_EQ(App_().Commands, (std::vector<uint16_t>{cmToggle, cmTwo}));
}

TEST_F(MenuTest, KeyLabelChangedAtRunTimeIsDrawn) {
  Term.InjectKeys({kbAltO, kbEnter});
  Run();
  TMenuItem* item = MenuBar->Menu->Default->SubMenu->Default;
  ASSERT_EQ(item->Command, cmToggle);
  item->Param = "    ";
  std::string row;
  Term.OnDry = [&] {
    if (row.empty()) {
      row = Cells(2, 8, 18);
      Term.InjectKey(kbEsc);
    }
  };
  Term.InjectKey(kbAltO);
  Run();
  EXPECT_EQ(row, "│ Schalter       │");
}

TEST(MenuBuilders, OperatorPlusBuildsTheSameChainAsTheBuilders) {
  TSubMenu& menu = *new TSubMenu("~D~atei", hcNoContext) + *new TMenuItem("~N~eu", 30, kbNoKey) +
                   NewLineItem() + *new TMenuItem("E~x~it", cmQuit, kbAltX, 0, "Alt+X") +
                   *new TSubMenu("~H~ilfe", hcNoContext) + *new TMenuItem("~I~nhalt", 31, kbF1);
  TMenu root(&menu);
  ASSERT_NE(menu.Next, nullptr);
  EXPECT_EQ(menu.Next->Name, "~H~ilfe");
  TMenuItem* items = menu.SubMenu->Items;
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Name, "~N~eu");
  EXPECT_TRUE(items->Next->IsLine());
  EXPECT_EQ(items->Next->Next->Param, "Alt+X");
  EXPECT_EQ(items->Next->Next->Next, nullptr);
  EXPECT_EQ(menu.Next->SubMenu->Items->Command, 31);
}

// An item's key is found in any submenu, the first in menu order winning,
// and a menu put in place of another is searched anew.
TEST(MenuBuilders, HotKeysInSubmenusFirstInMenuOrder) {
  TMenu first(&(*new TSubMenu("~A~", hcNoContext) + *new TMenuItem("~E~ins", 40, kbF2) +
                *new TSubMenu("~B~", hcNoContext) + *new TMenuItem("~Z~wei", 41, kbF3) +
                *new TMenuItem("~D~rei", 42, kbF2)));
  TMenu second(new TMenuItem("~V~ier", 43, kbF4));
  TMenuView view(TRect(0, 0, 10, 1), &first);
  ASSERT_NE(view.HotKey(kbF2), nullptr);
  EXPECT_EQ(view.HotKey(kbF2)->Command, 40);
  EXPECT_EQ(view.HotKey(kbF3)->Command, 41);
  EXPECT_EQ(view.HotKey(kbF4), nullptr);
  EXPECT_EQ(view.HotKey(kbNoKey), nullptr);
  view.Menu = &second;
  EXPECT_EQ(view.HotKey(kbF2), nullptr);
  EXPECT_EQ(view.HotKey(kbF4)->Command, 43);
}

TEST(MenuBuilders, WindowItemsInGerman) {
  TMenu menu(StdWindowMenuItems());
  std::vector<std::string> names;
  for (TMenuItem* p = menu.Items; p; p = p->Next) names.push_back(Cp437ToUtf8(p->Name) + "|" + p->Param);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Fenster ne~b~eneinander|", "~V~erschieben/Größe ändern|",
                       "~F~enster vergrößern|F5", "F~e~nster anordnen|", "~N~ächste Fenster|F6",
                       "~L~etzte Fenster|Shift+F6", "Fen~s~ter schließen|Alt+F3",
                       "~A~lle Fenster schließen|"}));
}

}  // namespace
