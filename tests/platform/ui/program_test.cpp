// Event routing through the application: status line, menu bar, focused
// view, application; modal runs; the end of input.
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/status_line.h"
#include "ui_fixture.h"

namespace {

constexpr uint16_t cmMake = 121, cmLink = 109, cmCut = 20, cmFromView = 400;

class TRoutingApp : public TRecordingApplication {
 public:
  TRoutingApp() : TRecordingApplication(TProgInit{&TRoutingApp::InitStatusLine, &TRoutingApp::InitMenuBar, &TProgram::InitDeskTop}) {}
  static TMenuBar* InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, NewMenu(NewSubMenu("~M~ake", 0, NewMenu(
        NewItem("~L~inken", "Alt+F9", kbAltF9, cmLink, 0,
        NewItem("~A~usschneiden", "Shift-ENTF", kbShiftDel, cmCut, 0))))));
  }
  static TStatusLine* InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r,
        NewStatusDef(500, 500, NewStatusKey("~F1~ Hilfe zur Hilfe", kbF1, 9103, StdStatusKeys()),
        NewStatusDef(0, 0xFFFF,
            NewStatusKey("~F1~ Hilfe", kbF1, 1000,
            NewStatusKey("~Alt-F9~ Make", kbAltF9, cmMake,
            NewStatusKey("", kbF8, cmQuit, StdStatusKeys()))))));
  }
};

// A focused view that keeps the keys it sees and turns 'v' into a command.
class TKeyView : public TView {
 public:
  explicit TKeyView(const TRect& r) : TView(r) { Options |= ofSelectable; }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.What == evKeyDown) {
      Keys.push_back(event.KeyDown.KeyCode);
      if (event.KeyDown.CharCode() == 'v') {
        event.What = evCommand;
        event.Message.Command = cmFromView;
        PutEvent(event);
      }
      ClearEvent(event);
    }
  }
  std::vector<TKeyCode> Keys;
};

class ProgramTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start<TRoutingApp>();
    Window = new TWindow(TRect(5, 3, 45, 15), "Edit", 1);
    View = new TKeyView(TRect(1, 1, 39, 11));
    Window->Insert(View);
    DeskTop->Insert(Window);
  }
  TRoutingApp& Routing() { return static_cast<TRoutingApp&>(*App); }
  TWindow* Window;
  TKeyView* View;
};

TEST_F(ProgramTest, StatusLineFirstThenMenuKeysThenFocusedViewThenApplication) {
  Term.InjectKeys({kbAltF9, kbShiftDel, kbF1});
  Term.InjectText("av");
  Run();
  // Alt+F9 is the status line's cmMake, never the menu's cmLink; Shift+Del
  // is the menu item's key; the view sees only the typed keys and its
  // command comes to the application.
  EXPECT_EQ(Routing().Commands, (std::vector<uint16_t>{cmMake, cmCut, 1000, cmFromView}));
  ASSERT_GE(View->Keys.size(), 2u);
  EXPECT_EQ(View->Keys[0], 0x1E61);
  EXPECT_EQ(View->Keys[1], 0x2F76);
}

TEST_F(ProgramTest, StatusDefinitionFollowsTheHelpContextOfTheViewInFront) {
  Term.InjectKey(kbF1);
  Run();
  EXPECT_NE(Row(24).find("F1 Hilfe "), std::string::npos);
  Window->HelpCtx = 500;
  Term.InjectKey(kbF1);
  Run();
  EXPECT_EQ(Routing().Commands, (std::vector<uint16_t>{1000, 9103}));
  EXPECT_NE(Row(24).find("F1 Hilfe zur Hilfe"), std::string::npos);
}

TEST_F(ProgramTest, DisabledCommandLeavesTheKeyAKey) {
  TView::DisableCommand(cmMake);
  Term.InjectKeys({kbAltF9, kbF8});
  Run();
  // Alt+F9 falls through to the menu item, whose command is enabled; F8
  // (a status key without text) quits.
  EXPECT_EQ(Routing().Commands, std::vector<uint16_t>{cmLink});

  EXPECT_EQ(Row(24).find("Alt-F9"), 11u);
  EXPECT_EQ(Term.Attr(11, 24), StandardAppPalette(apColor).Entry(3));
}

TEST_F(ProgramTest, AltDigitSelectsTheWindowWithThatNumber) {
  auto* second = new TWindow(TRect(10, 5, 50, 18), "Zwei", 2);
  DeskTop->Insert(second);
  ASSERT_EQ(DeskTop->Current, second);
  Term.InjectKey(kbAlt1);
  Run();
  EXPECT_EQ(DeskTop->Current, Window);
  EXPECT_EQ(DeskTop->First(), Window);
  EXPECT_TRUE(View->GetState(sfFocused));
  EXPECT_FALSE(second->GetState(sfActive));
}

TEST_F(ProgramTest, QuitAsksEveryViewAndStaysWhenOneRefuses) {
  struct TStubborn : TView {
    using TView::TView;
    bool Valid(uint16_t command) override { return command != cmQuit || ++Asked > 1; }
    int Asked = 0;
  };
  auto* stubborn = new TStubborn(TRect(2, 2, 4, 4));
  Window->Insert(stubborn);
  Term.EndWhenDry = false;
  Term.OnDry = [&] {
    if (stubborn->Asked < 2) Term.InjectKey(kbAltX);
  };
  Run();
  EXPECT_EQ(stubborn->Asked, 2);
}

TEST_F(ProgramTest, ModalDialogEndsWithItsCommandAndRestoresTheCommandSet) {
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Frage");
  dialog->Insert(new TButton(TRect(2, 4, 12, 6), "~J~a", cmYes, bfNormal));
  TView::DisableCommand(cmMake);
  bool once = false;
  Term.OnDry = [&] {
    if (once) return;
    once = true;
    TView::EnableCommand(cmMake);
    Term.InjectKey(kbAltJ);
  };
  EXPECT_EQ(DeskTop->ExecView(dialog), cmYes);
  EXPECT_FALSE(TView::CommandEnabled(cmMake));
  EXPECT_EQ(DeskTop->Current, Window);
  EXPECT_EQ(dialog->Owner, nullptr);
  delete dialog;
}

// Commands switched off and on again while the program was busy (a
// dialog's run) are no change to announce; a set that differs is
// announced once.
TEST_F(ProgramTest, OnlyACommandSetThatDiffersIsAnnounced) {
  struct TListener : TView {
    explicit TListener(const TRect& r) : TView(r) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.What == evBroadcast && event.Message.Command == cmCommandSetChanged) ++Heard;
      TView::HandleEvent(event);
    }
    int Heard = 0;
  };
  auto* listener = new TListener(TRect(0, 0, 1, 1));
  DeskTop->Insert(listener);
  struct {
    bool Disable, Enable;
    int Heard;
  } steps[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
  size_t step = 0;
  int before = 0;
  Term.OnDry = [&] {
    if (step > 0) EXPECT_EQ(listener->Heard - before, steps[step - 1].Heard) << "step " << step - 1;
    if (step == std::size(steps)) return;
    before = listener->Heard;
    if (steps[step].Disable) TView::DisableCommand(cmMake);
    if (steps[step].Enable) TView::EnableCommand(cmMake);
    ++step;
    Term.InjectKey('x');
  };
  Run();
  EXPECT_EQ(step, std::size(steps));
}

TEST_F(ProgramTest, EndOfInputEndsNestedModalLoops) {
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Frage");
  Term.InjectKey(kbF10);  // the menu is open when the input ends
  EXPECT_EQ(DeskTop->ExecView(dialog), cmCancel);
  delete dialog;
  Run();  // returns, although nobody chose Exit
}

}  // namespace

namespace {

using ProgramScreenTest = UiTest;

// With nothing to do and nothing asked for, the loop waits for input
// without a timeout; a wake-up asked for from Idle bounds the next wait
// only, and Idle runs again after it.
TEST_F(ProgramScreenTest, WaitsForInputUnlessAViewAsksToBeWoken) {
  struct TTimerApp : TApplication {
    void Idle() override {
      TApplication::Idle();
      ++Idles;
      if (Ask) WakeUpAfter(Ask);
      Ask = 0;
    }
    int Idles = 0;
    uint64_t Ask = 250;
  };
  auto& app = Start<TTimerApp>();
  int dries = 0;
  Term.EndWhenDry = false;
  Term.OnDry = [&] {
    if (++dries == 3) Term.EndWhenDry = true;
  };
  uint64_t before = Term.NowMs();
  Run();
  EXPECT_EQ(Term.Waits, (std::vector<int>{250, -1, -1}));
  EXPECT_EQ(Term.NowMs() - before, 250u);
  EXPECT_GE(app.Idles, 3);
}

TEST_F(ProgramScreenTest, SuspendGivesTheTerminalBackAndResumeRepaintsAll) {
  Start();
  Show();
  int presents = Term.PresentCount;
  App->Suspend();
  EXPECT_FALSE(Term.Active);
  EXPECT_EQ(Events(), nullptr);
  EXPECT_FALSE(SysErrorActive());
  App->Resume();
  EXPECT_TRUE(Term.Active);
  EXPECT_NE(Events(), nullptr);
  EXPECT_GT(Term.PresentCount, presents);
  EXPECT_EQ(Cells(5, 0, 3), "░░░");
}

TEST_F(ProgramScreenTest, ResumeLaysOutAgainForASizeChangedWhileSuspended) {
  Start();
  App->Suspend();
  Term.ResizeWhileAway(100, 30);
  App->Resume();
  EXPECT_EQ(App->Size, (TPoint{100, 30}));
  EXPECT_EQ(DeskTop->Size, (TPoint{100, 28}));
  EXPECT_EQ(Cells(29, 0, 11), " Alt+X Exit");
}

TEST_F(ProgramScreenTest, ResizeReachesEveryStandardView) {
  Start();
  Term.InjectResize(100, 30);
  Run();
  EXPECT_EQ(App->Size, (TPoint{100, 30}));
  EXPECT_EQ(DeskTop->Size, (TPoint{100, 28}));
  EXPECT_EQ(Cells(29, 0, 11), " Alt+X Exit");
  EXPECT_EQ(Cells(28, 99, 1), "░");
}

// A screen that shrank below the views' limits and grew again gets the
// layout it had: nothing stays cut, nothing drifts.
TEST_F(ProgramScreenTest, ScreenThatGrowsAgainGetsTheLayoutItHad) {
  Start();
  TWindow* windows[3];
  for (int i = 0; i < 3; ++i) {
    windows[i] = new TWindow(TRect(0, 0, 30, 10), "W", static_cast<short>(i + 1));
    windows[i]->Options |= ofTileable;
    DeskTop->Insert(windows[i]);
  }
  ASSERT_TRUE(DeskTop->Tile(DeskTop->GetExtent()));
  auto layout = [&] {
    std::vector<TRect> r{StatusLine->GetBounds(), MenuBar->GetBounds(), DeskTop->GetBounds()};
    for (TWindow* w : windows) r.push_back(w->GetBounds());
    return r;
  };
  std::vector<TRect> before = layout();
  Show();
  std::string screen = Term.TextUtf8();
  const TPoint sizes[][2] = {{{40, 25}, {80, 25}}, {{33, 17}, {80, 25}}, {{1, 1}, {80, 25}}, {{13, 7}, {132, 43}}, {{80, 25}, {80, 25}}};
  for (const auto& trip : sizes) {
    for (TPoint size : trip) {
      Term.InjectResize(size.x, size.y);
      Run();
    }
    if (trip[1].x == 80) {
      EXPECT_EQ(layout(), before) << "via " << trip[0].x << "x" << trip[0].y;
      EXPECT_TRUE(Term.TextUtf8() == screen) << Term.TextUtf8();
    }
  }
  // At 132x43 the tiled windows fill the desktop exactly.
  Term.InjectResize(132, 43);
  Run();
  TRect all = windows[0]->GetBounds();
  for (TWindow* w : windows) {
    TRect r = w->GetBounds();
    all = TRect(std::min(all.a.x, r.a.x), std::min(all.a.y, r.a.y), std::max(all.b.x, r.b.x), std::max(all.b.y, r.b.y));
  }
  EXPECT_EQ(all, DeskTop->GetExtent());
}

TEST_F(ProgramScreenTest, TerminalWithoutColoursGetsTheMonochromePaletteAndNoShadows) {
  Term.Colors = false;
  Start();
  EXPECT_EQ(TProgram::AppPalette, apMonochrome);
  EXPECT_EQ(TView::ShadowSize, (TPoint{0, 0}));
  auto* w = new TWindow(TRect(10, 5, 30, 12), "W", 1);
  DeskTop->Insert(w);
  Show();
  EXPECT_NE(Term.Attr(31, 8), TView::ShadowAttr);
  TProgram::UsePalette(apColor);
  EXPECT_EQ(TView::ShadowSize, (TPoint{2, 1}));
}

TEST_F(ProgramScreenTest, CursorShowsOnlyWhereTheFocusedViewShows) {
  Start();
  auto* w = new TWindow(TRect(0, 0, 30, 10), "A", 1);
  auto* v = new TView(TRect(1, 1, 29, 9));
  v->Options |= ofSelectable;
  w->Insert(v);
  DeskTop->Insert(w);
  v->SetCursor(4, 2);
  v->ShowCursor();
  v->BlockCursor();
  App->FlushScreen();
  EXPECT_EQ(Term.Screen().Cursor, TCursorShape::Block);
  EXPECT_EQ(Term.Screen().CursorX, 5);
  EXPECT_EQ(Term.Screen().CursorY, 4);
  // A view on top hides it.
  auto* cover = new TView(TRect(3, 2, 8, 5));
  DeskTop->Insert(cover);
  App->FlushScreen();
  EXPECT_EQ(Term.Screen().Cursor, TCursorShape::Hidden);
}

}  // namespace

namespace {

// A view that fills itself with one letter and counts how often it was
// drawn.
struct TCountingView : TView {
  using TView::TView;
  void Draw() override {
    ++Draws;
    TDrawBuffer b;
    b.MoveChar(0, Letter, static_cast<uint8_t>(GetColor(1)), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
  }
  char Letter = 'a';
  int Draws = 0;
};

// A dialog run over a window and closed puts back what lay under it: the
// views behind are not drawn again and the screen is the one from before.
// Where a view behind drew under the dialog while it was open, closing
// draws again what lay under the dialog and its shadow, once, and nothing
// elsewhere (a window beside it, the desktop's background).
TEST_F(ProgramScreenTest, ClosingADialogPutsBackWhatLayUnderIt) {
  Start();
  auto* under = new TWindow(TRect(0, 0, 40, 20), "Unter", 1);
  auto* aside = new TWindow(TRect(45, 0, 80, 20), "Daneben", 2);
  auto* underView = new TCountingView(TRect(1, 1, 39, 19));
  auto* asideView = new TCountingView(TRect(1, 1, 34, 19));
  under->Insert(underView);
  aside->Insert(asideView);
  DeskTop->Insert(aside);
  DeskTop->Insert(under);
  for (bool drawnBehind : {false, true}) {
    App->FlushScreen();
    std::vector<std::string> shown;
    for (int y = 0; y < 25; ++y) shown.push_back(Row(y));
    int underBefore = 0, asideBefore = 0;
    Term.OnDry = [&] {
      if (drawnBehind) {
        underView->Letter = 'b';
        underView->DrawView();
        for (int y = 2; y < 20; ++y) shown[y].replace(3, 38, std::string(38, 'b'));  // after the frame's ║
      }
      underBefore = underView->Draws;
      asideBefore = asideView->Draws;
      Term.InjectKey(kbEsc);
      Term.OnDry = nullptr;
    };
    App->ExecuteDialog(new TDialog(TRect(10, 5, 40, 12), "Frage"), nullptr);
    App->FlushScreen();
    EXPECT_EQ(underView->Draws - underBefore, drawnBehind ? 1 : 0);
    EXPECT_EQ(asideView->Draws - asideBefore, 0);
    for (int y = 0; y < 25; ++y) EXPECT_EQ(Row(y), shown[y]) << y << (drawnBehind ? " drawn behind" : "");
  }
}

}  // namespace
