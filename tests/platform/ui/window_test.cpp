// Windows on the desktop: frame, mouse drag, icons, zoom, keyboard resize
// and the window commands.
#include "platform/ui/background.h"
#include "platform/ui/dialog.h"
#include "ui_fixture.h"

namespace {

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
    Back = new TWindow(TRect(2, 2, 32, 12), "Hinten", 1);
    Front = new TWindow(TRect(10, 5, 40, 15), "Vorne", 2);
    DeskTop->Insert(Back);
    DeskTop->Insert(Front);
  }
  // Desktop coordinates are one row below the screen's.
  static TRect Screen(TRect r) { return r.Move(0, 1); }
  TWindow* Back;
  TWindow* Front;
};

TEST_F(WindowTest, DraggingTheTitleLineMovesTheWindowAndKeepsItBelowTheTop) {
  TPoint grip = Front->MakeGlobal({8, 0});
  Term.InjectMouse(grip.x, grip.y, mbLeftButton);
  Term.InjectMouse(grip.x + 5, grip.y + 3, mbLeftButton);
  Term.InjectMouse(grip.x + 5, grip.y - 20, mbLeftButton);  // above the desktop
  Term.InjectMouse(grip.x + 5, grip.y - 20, 0);
  Run();
  EXPECT_EQ(Front->GetBounds(), TRect(15, 0, 45, 10));
  EXPECT_EQ(Cells(1, 15, 1), "╔");
}

TEST_F(WindowTest, CornerDragSizesWithinTheLimits) {
  TPoint corner = Front->MakeGlobal({29, 9});
  Term.InjectMouse(corner.x, corner.y, mbLeftButton);
  Term.InjectMouse(corner.x - 25, corner.y - 8, mbLeftButton);
  Term.InjectMouse(corner.x - 25, corner.y - 8, 0);
  Run();
  EXPECT_EQ(Front->Size, kMinWinSize);
}

TEST_F(WindowTest, CloseIconClosesOnlyWhenReleasedOverIt) {
  TPoint icon = Front->MakeGlobal({3, 0});
  Term.InjectMouse(icon.x, icon.y, mbLeftButton);
  Term.InjectMouse(icon.x + 10, icon.y, 0);  // released elsewhere
  Run();
  ASSERT_EQ(DeskTop->First(), Front);
  Term.Click(icon.x, icon.y);
  Run();
  EXPECT_EQ(DeskTop->First(), Back);
  EXPECT_EQ(DeskTop->Current, Back);
  EXPECT_TRUE(Back->GetState(sfActive));
}

TEST_F(WindowTest, ZoomTogglesBetweenTheDesktopAndTheOldPlace) {
  TRect before = Front->GetBounds();
  Term.InjectKey(kbF5);
  Run();
  EXPECT_EQ(Front->GetBounds(), DeskTop->GetExtent());
  EXPECT_EQ(Cells(1, 75, 5), "[↕]═╗");
  TPoint title = Front->MakeGlobal({12, 0});
  Term.InjectMouse(title.x, title.y, mbLeftButton);
  Term.InjectMouse(title.x, title.y, 0);
  Term.InjectMouse(title.x, title.y, mbLeftButton);  // double click
  Term.InjectMouse(title.x, title.y, 0);
  Run();
  EXPECT_EQ(Front->GetBounds(), before);
}

TEST_F(WindowTest, KeyboardMoveAndResize) {
  TRect before = Front->GetBounds();
  TEvent resize;
  resize.What = evCommand;
  resize.Message.Command = cmResize;
  App->PutEvent(resize);
  Term.InjectKeys({kbRight, kbRight, kbDown});
  Term.InjectKey(kbLeft, kbLeftShift);
  Term.InjectKey(kbEnter);
  Run();
  EXPECT_EQ(Front->Origin, (TPoint{before.a.x + 2, before.a.y + 1}));
  EXPECT_EQ(Front->Size, (TPoint{before.Width() - 1, before.Height()}));
  // Esc puts it back.
  App->PutEvent(resize);
  Term.InjectKeys({kbRight, kbRight, kbEsc});
  TRect moved = Front->GetBounds();
  Run();
  EXPECT_EQ(Front->GetBounds(), moved);
  EXPECT_FALSE(Front->GetState(sfDragging));
}

TEST_F(WindowTest, NextAndPrevCycleThroughTheWindows) {
  auto* third = new TWindow(TRect(20, 8, 50, 18), "Drei", 3);
  DeskTop->Insert(third);
  Term.InjectKey(kbF6);
  Run();
  EXPECT_EQ(DeskTop->Current, Back);  // the back window comes to the front
  EXPECT_EQ(DeskTop->First(), Back);
  Term.InjectKey(kbShiftF6);
  Run();
  EXPECT_EQ(DeskTop->Current, third);
  EXPECT_EQ(DeskTop->Last->Prev(), Back);  // Back went behind all windows
}

TEST_F(WindowTest, WindowCommandsFollowTheSelectedWindowsFlags) {
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  Back->Flags = wfMove;
  Front->Close();
  ASSERT_EQ(DeskTop->Current, Back);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
  Back->Close();
  EXPECT_EQ(DeskTop->Current, nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmNext));
}

TEST_F(WindowTest, CascadePutsTheFrontWindowDeepest) {
  Back->Options |= ofTileable;
  Front->Options |= ofTileable;
  ASSERT_TRUE(DeskTop->Cascade(DeskTop->GetExtent()));
  EXPECT_EQ(Back->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(Front->GetBounds(), TRect(1, 1, 80, 23));
}

TEST_F(WindowTest, TitleGetsWidthLessTenAndABlankBeforeTheNumber) {
  struct {
    int Width;
    const char* Title;
    short Number;
    uint8_t Flags;
    const char* Top;
  } cases[] = {
      // The title fills the room between the icons.
      {20, "Ein sehr langer Titel", 0, wfMove | wfClose | wfZoom, "╔═[■]Ein sehr l[↑]═╗"},
      {28, "Gehe zur Position", 0, wfMove | wfClose, "╔═[■]Gehe zur Position ════╗"},
      // A number stays apart from a title cut for it.
      {20, "/tmp/shaudern.asm", 1, wfMove | wfClose | wfZoom, "╔═[■]/tmp/sh 1═[↑]═╗"},
      {24, "kurz", 3, wfMove | wfClose | wfZoom, "╔═[■]════ kurz ══3═[↑]═╗"},
      {16, "/tmp/shaudern.asm", 2, wfMove | wfClose, "╔═[■]/tmp/s ═2═╗"},
  };
  for (const auto& c : cases) {
    auto* w = new TWindow(TRect(0, 0, c.Width, 6), c.Title, c.Number);
    w->Flags = c.Flags;
    DeskTop->Insert(w);
    Show();
    EXPECT_EQ(Cells(1, 0, c.Width), c.Top) << c.Title;
    TView::Destroy(w);
  }
}

}  // namespace

namespace {

// Shadows: what lies under keeps its characters in the shadow colour, and
// the shadow takes no clicks.
class ShadowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
    Under = new TWindow(TRect(0, 0, 80, 12), "Unten", 1);
    DeskTop->Insert(Under);
    Show();
  }
  // Which of the cells in row y from x0 to x1 (exclusive) are shaded.
  std::string Shaded(int y, int x0, int x1) const {
    std::string s;
    for (int x = x0; x < x1; ++x) s += Term.Attr(x, y) == TView::ShadowAttr ? '#' : '.';
    return s;
  }
  TWindow* Under;
};

TEST_F(ShadowTest, WindowShadowIsTwoColumnsRightAndOneRowBelow) {
  // Inserted after the screen was drawn: the shadow comes with it. Screen
  // rows are desktop rows + 1; the window covers columns 20 to 39, rows 3 to 8.
  auto* over = new TWindow(TRect(20, 2, 40, 8), "Oben", 2);
  DeskTop->Insert(over);
  App->FlushScreen();
  EXPECT_EQ(Shaded(3, 38, 44), "......");
  for (int y = 4; y <= 8; ++y) EXPECT_EQ(Shaded(y, 38, 44), "..##..") << y;
  EXPECT_EQ(Shaded(9, 19, 44), "..." + std::string(20, '#') + "..");
  EXPECT_EQ(Shaded(10, 19, 44), std::string(25, '.'));

  // A click on the shadow reaches the window under it, which comes to the front.
  EXPECT_EQ(DeskTop->Current, over);
  Term.Click(30, 9);
  Run();
  EXPECT_EQ(DeskTop->Current, Under);
  EXPECT_EQ(Shaded(5, 38, 44), "......");
}

TEST_F(ShadowTest, ShadowFollowsAMoveAndIsCutAtTheDesktop) {
  auto* over = new TWindow(TRect(20, 2, 40, 8), "Oben", 2);
  DeskTop->Insert(over);
  over->MoveTo(58, 18);
  Show();
  EXPECT_EQ(Shaded(9, 19, 44), std::string(25, '.')) << "the old shadow is gone";
  EXPECT_EQ(Shaded(21, 74, 80), "....##");
  // What lies under keeps its character.
  EXPECT_EQ(Term.Char(79, 21), kDefaultBackgroundPattern);
  // The desktop ends above the status line: the shadow stops there.
  EXPECT_EQ(Shaded(24, 58, 80), std::string(22, '.'));
}

TEST_F(ShadowTest, DialogsCastShadowsAndMonochromeHasNone) {
  auto* d = new TDialog(TRect(10, 3, 30, 8), "Dialog");
  DeskTop->Insert(d);
  App->FlushScreen();
  EXPECT_EQ(Shaded(6, 30, 32), "##");
  TView::ShadowSize = {0, 0};
  Show();
  TView::ShadowSize = {2, 1};
  EXPECT_EQ(Shaded(6, 30, 32), "..");
}

}  // namespace
