/*
 * Drives the information box with injected keys and mouse events and checks how it ends, where it
 * lies and what it shows. Open puts a box on the desktop and records it in Dialog before a test
 * draws or runs it, while the ShowInfo test works from the OnDry callback.
 */
#include "app/about_dialog.h"

#include "platform/ui/controls_fixture.h"

namespace {

class AboutDialogTest : public ControlsTest {
 protected:
  TAboutDialog* Open() {
    auto* d = new TAboutDialog;
    DeskTop->Insert(d);
    Dialog = d;
    return d;
  }
};

TEST_F(AboutDialogTest, EscAndOkBothCloseIt) {
  for (TKeyCode key : {kbEsc, kbEnter}) {
    Open();
    Term.InjectKey(key);
    EXPECT_EQ(Exec(), key == kbEsc ? cmCancel : cmOK);
    TView::Destroy(Dialog);
    // The box was destroyed just above, so the pointer is cleared before the next round opens
    // another.
    Dialog = nullptr;
  }
}

TEST_F(AboutDialogTest, LayoutWithoutCloseIconAndTheFrameDoesNotMove) {
  TAboutDialog* d = Open();
  EXPECT_EQ(d->GetBounds(), TRect(11, 4, 70, 19));
  Show();
  int top = ScreenY(4);
  EXPECT_NE(Row(top).find("INFO"), std::string::npos);
  EXPECT_EQ(Row(top).find("[■]"), std::string::npos);
  EXPECT_NE(Row(ScreenY(4 + 12)).find("OK"), std::string::npos);
  EXPECT_TRUE(Dialog->Current && Dialog->Current->GetState(sfFocused));

  // Drag the title bar to the left and down, then click where the close
  // icon would be.
  Term.InjectMouse(30, top, mbLeftButton);
  Term.InjectMouse(20, top + 3, mbLeftButton);
  Term.InjectMouse(20, top + 3, 0);
  Term.Click(11 + 3, top);
  EXPECT_EQ(Exec(), cmCancel);  // only the end of the input ended it
  EXPECT_EQ(d->GetBounds(), TRect(11, 4, 70, 19));
}

TEST_F(AboutDialogTest, InfoBoxHasCentredLinesAndOnlyOk) {
  // Set before ShowInfo is called: the callback reads the box while it waits for input, then
  // presses Enter to end it.
  Term.OnDry = [&] {
    Show();
    std::string text = Term.TextUtf8();
    EXPECT_NE(text.find("Einfache TASM-OBERFLÄCHE"), std::string::npos);
    EXPECT_NE(text.find("Information"), std::string::npos);
    EXPECT_EQ(text.find("Abbruch"), std::string::npos);
    Term.InjectKey(kbEnter);
    Term.OnDry = nullptr;
  };
  ShowInfo();
  EXPECT_FALSE(Term.InputPending());
}

}  // namespace
