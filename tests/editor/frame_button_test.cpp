/*
 * Checks the look and the pressing of a framed button inside a dialog on a simulated terminal. The
 * drawing tests read characters and colours back from the screen at the button's own origin. Mouse
 * and key input is queued first and then consumed by the dialog, so the injections have to come
 * before the call that handles them.
 */
#include "editor/frame_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_fixture.h"

namespace {

class FrameButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
    Dialog = new TDialog(TRect(0, 0, 30, 10), "D");
    Button = new TFrameButton(TRect(4, 4, 14, 7), "O~K~", cmOK, bfDefault);
    Dialog->Insert(Button);
    DeskTop->Insert(Dialog);
    Show();
  }
  // The dialog takes its inserted buttons with it and has to go before the base fixture is torn
  // down.
  void TearDown() override {
    TView::Destroy(Dialog);
    UiTest::TearDown();
  }
  // The button's origin on the screen.
  TPoint At() const { return Button->MakeGlobal({0, 0}); }
  uint8_t AttrAt(int x, int y) const { return Term.Attr(At().x + x, At().y + y); }

  TDialog* Dialog = nullptr;
  TFrameButton* Button = nullptr;
};

TEST_F(FrameButtonTest, FaceOnTheMiddleRowInAThreeRowFrame) {
  EXPECT_EQ(Cells(At().y, At().x, 10), "┌──────── ");
  // Cells returns UTF-8, where the frame character takes three bytes, hence substr(0, 3).
  EXPECT_EQ(Cells(At().y + 1, At().x, 10).substr(0, 3), "│");
  EXPECT_NE(Cells(At().y + 1, At().x, 10).find("OK"), std::string::npos);
  EXPECT_EQ(Cells(At().y + 1, At().x + 9, 1), "│");
  EXPECT_EQ(Cells(At().y + 2, At().x, 10), " ────────┘");

  // Light from the top left, dark at the bottom right: the dialog's active
  // and passive frame colours.
  uint8_t light = Dialog->MapColor(2), dark = Dialog->MapColor(1);
  // With equal colours the checks below could not tell the lit edges from the dark ones.
  EXPECT_NE(light, dark);
  EXPECT_EQ(AttrAt(0, 0), light);
  EXPECT_EQ(AttrAt(5, 0), light);
  EXPECT_EQ(AttrAt(0, 1), light);
  EXPECT_EQ(AttrAt(9, 0), dark);
  EXPECT_EQ(AttrAt(9, 1), dark);
  EXPECT_EQ(AttrAt(5, 2), dark);
  EXPECT_EQ(Button->GetPalette().Data(), std::string({1, 1, 2, 13, 9, 9, 9, 15}));
}

TEST_F(FrameButtonTest, MouseDownPressesAtOnceAndDownFollowsTheMouse) {
  // Every drawing records the state and the colour of the top-left corner.
  struct TRecordingButton : TFrameButton {
    using TFrameButton::TFrameButton;
    void Draw() override {
      TFrameButton::Draw();
      TPoint corner = MakeGlobal({0, 0});
      // The colour is read after the base class has drawn, so it belongs to the Down state stored
      // beside it.
      Drawn.push_back({Down, TView::ScreenBuffer->At(corner.x, corner.y).Attr});
    }
    std::vector<std::pair<bool, uint8_t>> Drawn;
  };
  auto* button = new TRecordingButton(TRect(16, 4, 26, 7), "~A~", cmYes, bfNormal);
  Dialog->Insert(button);
  TPoint at = button->MakeGlobal({3, 1});
  // Inserting the button may already have drawn it; the record starts at the press.
  button->Drawn.clear();

  // The button follows the mouse until its release, so the whole movement is queued before the
  // press is handled. The point 20 columns and 5 rows away lies outside the 10x3 button, which
  // gives pressed, raised, pressed, raised.
  Term.InjectMouse(at.x, at.y, mbLeftButton);            // the press itself
  Term.InjectMouse(at.x + 20, at.y + 5, mbLeftButton);  // away
  Term.InjectMouse(at.x, at.y, mbLeftButton);            // back
  Term.InjectMouse(at.x + 20, at.y + 5, 0);              // released away
  TEvent down;
  down.What = evMouseDown;
  down.Mouse.Where = at;
  down.Mouse.Buttons = mbLeftButton;
  Dialog->HandleEvent(down);

  uint8_t light = Dialog->MapColor(2), dark = Dialog->MapColor(1);
  using TDrawn = std::pair<bool, uint8_t>;
  EXPECT_EQ(button->Drawn,
            (std::vector<TDrawn>{{true, dark}, {false, light}, {true, dark}, {false, light}}));
  // The command was given at the press, though the mouse was released
  // elsewhere.
  EXPECT_EQ(DeskTop->ExecView(Dialog), cmYes);
}

TEST_F(FrameButtonTest, KeysPressItAsAnyButton) {
  Term.InjectKeys({kbEnter});
  EXPECT_EQ(DeskTop->ExecView(Dialog), cmOK);
  // The tildes in "O~K~" make K the hot key; Enter works because the button is the default one.
  Term.InjectKeys({kbAltK});
  EXPECT_EQ(DeskTop->ExecView(Dialog), cmOK);
}

}  // namespace
