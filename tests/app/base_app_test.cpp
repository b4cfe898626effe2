#include "app/base_app.h"

#include <algorithm>

#include "app/ide_commands.h"
#include "editor/edit_window.h"
#include "ide_app_fixture.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"

namespace {

using BaseAppTest = IdeAppTest;

int g_hour = 13, g_minute = 45;

class TCountingClock : public TClockView {
 public:
  using TClockView::TClockView;
  void Draw() override {
    ++Draws;
    TClockView::Draw();
  }
  int Draws = 0;
};

TEST_F(BaseAppTest, ClockRedrawsOnlyWhenTheMinuteChanges) {
  TClockView::TimeOfDay = [](int& h, int& m) { h = g_hour; m = g_minute; };
  Start();
  RunWith({});
  EXPECT_EQ(Term.Find(" 1:45 pm").X, 71) << "eight cells before the last column";

  TCountingClock clock(TRect(0, 0, 8, 1));
  App->Insert(&clock);
  int draws = clock.Draws;
  clock.Update();
  EXPECT_EQ(clock.Draws, draws) << "same minute: nothing to draw";
  g_minute = 46;
  clock.Update();
  EXPECT_EQ(clock.Draws, draws + 1);
  EXPECT_EQ(clock.Minute, 46);
  App->Delete(&clock);
}

// Idle, the program sleeps until the minute turns for the clock, never a
// wait without end nor a short one.
TEST_F(BaseAppTest, SleepsUntilTheClockHasANewMinute) {
  Start();
  RunWith({});
  ASSERT_FALSE(Term.Waits.empty());
  for (int wait : Term.Waits) {
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 60020);
  }
}

TEST_F(BaseAppTest, WindowCommandsFollowTheVisibleWindows) {
  TIdeApp& app = Start();
  RunWith({});
  EXPECT_TRUE(TView::CommandEnabled(cmTile));
  EXPECT_TRUE(TView::CommandEnabled(cmCloseAll));

  // Only the hidden clipboard window is left.
  app.TopEditWindow()->Close();
  RunWith({});
  for (uint16_t c : {uint16_t{cmTile}, uint16_t{cmCascade}, uint16_t{cmCloseAll}}) EXPECT_FALSE(TView::CommandEnabled(c)) << c;

  TEvent show;
  show.What = evCommand;
  show.Message.Command = cmShowClipboard;
  app.PutEvent(show);
  RunWith({});
  for (uint16_t c : {uint16_t{cmTile}, uint16_t{cmCascade}, uint16_t{cmCloseAll}}) EXPECT_TRUE(TView::CommandEnabled(c)) << c;
}

TEST_F(BaseAppTest, CloseAllAsksForEachModifiedWindowAndStopsAtAbbruch) {
  TIdeApp& app = Start();
  auto post = [&](uint16_t command) {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = command;
    app.PutEvent(e);
  };
  TEditWindow* first = app.TopEditWindow();
  post(cmNew);
  post(cmNew);
  post(cmShowClipboard);
  RunWith({});
  auto editWindows = [] {
    std::vector<TEditWindow*> windows;
    DeskTop->ForEach([&](TView* v) {
      if (auto* w = dynamic_cast<TEditWindow*>(v)) windows.push_back(w);
    });
    return windows;
  };
  // Front to back: the clipboard's, 3, 2, 1.
  std::vector<TEditWindow*> windows = editWindows();
  ASSERT_EQ(windows.size(), 4u);
  ASSERT_EQ(windows[0], app.ClipWindow);
  for (TEditWindow* w : {windows[1], first}) w->Editor->InsertText("x", 1, false);

  int questions = 0;
  auto answer = [&](TKeyCode key) {
    return [&, key] {
      questions += Term.Find("Speichern unbenanntes Programm?").X >= 0;
      Term.InjectKey(key);
    };
  };
  post(cmCloseAll);
  RunWith({answer('N'), answer(kbEsc)});
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(editWindows(), (std::vector<TEditWindow*>{app.ClipWindow, first})) << "window 1 kept by Abbruch";
  EXPECT_FALSE(app.ClipWindow->GetState(sfVisible));
  EXPECT_TRUE(first->Editor->Modified);

  post(cmCloseAll);
  RunWith({answer('N')});
  EXPECT_EQ(questions, 3);
  EXPECT_EQ(editWindows(), std::vector<TEditWindow*>{app.ClipWindow}) << "the clipboard's window is only hidden";
}

TEST_F(BaseAppTest, AnEmptyDeskTopOpensTheMenuUntilAWindowIsOpened) {
  TRecordingIdeApp& app = Start();
  app.TopEditWindow()->Close();
  // The menu opens by itself; Esc leaves it and it opens again; "Neu"
  // ends that.
  RunWith({[&] { Term.InjectKey(kbEsc); }, [&] { Term.InjectKeys({kbAltD, 'N'}); }});
  auto menus = std::count(app.Commands.begin(), app.Commands.end(), cmMenu);
  EXPECT_GE(menus, 2);
  EXPECT_NE(app.TopEditWindow(), app.ClipWindow);
  size_t before = app.Commands.size();
  RunWith({});
  EXPECT_EQ(std::count(app.Commands.begin() + before, app.Commands.end(), cmMenu), 0)
      << "a window is open: no more menu";
}

TEST_F(BaseAppTest, UnusedArrowKeysMoveBetweenTheControlsOfAWindow) {
  TIdeApp& app = Start();
  TEvent open;
  open.What = evCommand;
  open.Message.Command = cmDirectories;
  app.PutEvent(open);
  // The dialog starts on its last control, "ABBRUCH". Down is no key of a
  // button or an input line: it acts as Tab, to the first line and then
  // the second.
  RunWith({[&] {
    Term.InjectKeys({kbDown, kbDown});
    Term.InjectText("X");
    Term.InjectKey(kbEnter);
  }});
  EXPECT_EQ(app.LibDir, "X");
  EXPECT_EQ(app.ToolDir, "/opt/tasm/");
}

}  // namespace

namespace {

TEST_F(BaseAppTest, ClockKeepsToTheRightEndWhenTheTerminalGrows) {
  Start();
  Term.InjectResize(100, 30);
  RunWith({});
  EXPECT_EQ(Term.Find(" 1:45 pm").X, 91);
  // Cut on a tiny screen, whole again when the screen is back.
  for (TPoint size : {TPoint{5, 3}, TPoint{1, 1}, TPoint{80, 25}}) {
    Term.InjectResize(size.x, size.y);
    RunWith({});
  }
  EXPECT_EQ(Term.Find(" 1:45 pm").X, 71);
}

}  // namespace
