#include "platform/ui/scroll_bar.h"

#include "controls_fixture.h"
#include "platform/ui/scroller.h"

namespace {

// Counts what it drew and the scroll-bar broadcasts it saw.
class TCountingScroller : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    ++Draws;
    TScroller::Draw();
  }
  int Draws = 0;
};

class ScrollBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeDialog(40, 16);
    Bar = new TScrollBar(TRect(30, 2, 31, 12));  // vertical, 10 rows
    Dialog->Insert(Bar);
    Bar->SetParams(0, 0, 80, 10, 1);
  }
  TScrollBar* Bar = nullptr;
};

TEST_F(ScrollBarTest, ParamsAreClampedAndTheThumbMapsTheValue) {
  Bar->SetParams(500, 10, 5, 3, 1);  // max below min, value above max
  EXPECT_EQ(Bar->Min, 10);
  EXPECT_EQ(Bar->Max, 10);
  EXPECT_EQ(Bar->Value, 10);
  Bar->SetParams(40, 0, 80, 10, 1);
  EXPECT_EQ(Bar->GetPos(), 1 + 7 / 2 + 1);  // middle of the 7 inner cells, rounded
  Show();
  std::string column;
  for (int y = 2; y < 12; ++y) column += Cells(ScreenY(y), 30, 1);
  EXPECT_EQ(column, "▲▒▒▒▒■▒▒▒▼");
}

// A new value redraws the bar only when the thumb moves; the screen shows
// the thumb where it belongs after every step.
TEST_F(ScrollBarTest, ThumbOnScreenFollowsEveryValue) {
  Show();
  for (int value : {1, 2, 5, 6, 11, 40, 41, 79, 80, 79, 3, 0}) {
    Bar->SetParams(value, 0, 80, 10, 1);
    App->FlushScreen();
    std::string column;
    for (int y = 2; y < 12; ++y) column += Cells(ScreenY(y), 30, 1);
    std::string expected = "▲";
    for (int i = 1; i < 9; ++i) expected += i == Bar->GetPos() ? "■" : "▒";
    EXPECT_EQ(column, expected + "▼") << value;
  }
}

TEST_F(ScrollBarTest, ArrowsPagesAndThumbByMouse) {
  int x = 30;
  SendClick(x, ScreenY(11));  // down arrow
  EXPECT_EQ(Bar->Value, 1);
  SendClick(x, ScreenY(9));   // page area below the thumb
  EXPECT_EQ(Bar->Value, 11);
  SendClick(x, ScreenY(2));   // up arrow
  EXPECT_EQ(Bar->Value, 10);
  // Drag the thumb to the last inner cell.
  Term.InjectMouse(x, ScreenY(2 + Bar->GetPos()), mbLeftButton);
  Term.InjectMouse(x, ScreenY(10), mbLeftButton);
  Term.InjectMouse(x, ScreenY(10), 0);
  TEvent e;
  Dialog->GetEvent(e);
  Dialog->HandleEvent(e);
  EXPECT_EQ(Bar->Value, 80);
}

TEST_F(ScrollBarTest, KeysOnlyWhenAskedFor) {
  SendKey(kbPgDn);
  EXPECT_EQ(Bar->Value, 0);  // not a post-process view: the keys pass it by
  Bar->Options |= ofPostProcess;
  SendKey(kbPgDn);
  SendKey(kbDown);
  EXPECT_EQ(Bar->Value, 11);
  SendKey(kbCtrlPgDn);
  EXPECT_EQ(Bar->Value, 80);
}

TEST_F(ScrollBarTest, ScrollerFollowsItsBarsAndScrollToKeepsToTheLimits) {
  auto* h = new TScrollBar(TRect(2, 12, 28, 13));
  Dialog->Insert(h);
  auto* s = new TCountingScroller(TRect(2, 2, 28, 12), h, Bar);  // 26 x 10
  Dialog->Insert(s);
  s->SetLimit(100, 50);
  EXPECT_EQ(Bar->Max, 40);
  EXPECT_EQ(h->Max, 74);
  EXPECT_EQ(Bar->PgStep, 9);

  s->ScrollTo(500, 7);
  EXPECT_EQ(s->Delta, (TPoint{74, 7}));
  EXPECT_EQ(h->Value, 74);
  EXPECT_EQ(Bar->Value, 7);

  int draws = s->Draws;
  Bar->SetValue(20);  // the user moved the bar
  EXPECT_EQ(s->Delta, (TPoint{74, 20}));
  EXPECT_GT(s->Draws, draws);

  s->SetLimit(30, 12);  // a smaller area pulls Delta back
  EXPECT_EQ(s->Delta, (TPoint{4, 2}));
}

}  // namespace
