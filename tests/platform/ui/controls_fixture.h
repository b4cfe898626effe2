#pragma once
// A dialog on the desktop of a memory-terminal application, run with the
// input a test injected; the dialog stays alive afterwards for inspection.
#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "ui_fixture.h"

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
  }
  void TearDown() override {
    TView::Destroy(Dialog);
    Dialog = nullptr;
    UiTest::TearDown();
  }
  // A dialog at (0,0) of the desktop (screen row 1), in front there, with
  // an OK button at its bottom right.
  TDialog* MakeDialog(int w, int h) {
    Dialog = new TDialog(TRect(0, 0, w, h), "Test");
    Ok = new TButton(TRect(w - 12, h - 3, w - 2, h - 1), "O~K~", cmOK, bfDefault);
    Dialog->Insert(Ok);
    DeskTop->Insert(Dialog);
    return Dialog;
  }
  // Presses and releases the left button at a screen cell and hands the
  // press to the dialog, outside any modal loop (the view reads the
  // release itself).
  void SendClick(int x, int y) {
    Term.InjectMouse(x, y, mbLeftButton);
    Term.InjectMouse(x, y, 0);
    TEvent e;
    Dialog->GetEvent(e);
    ASSERT_EQ(e.What, evMouseDown);
    Dialog->HandleEvent(e);
  }
  // Runs the dialog until the input is used up (cmCancel) or it ends.
  // whileOpen runs once when the input first runs dry, with the dialog
  // still open and the screen up to date; it may inject more input.
  uint16_t Exec(std::function<void()> whileOpen = {}) {
    Term.OnDry = [&, check = std::move(whileOpen)]() mutable {
      if (!check) return;
      auto run = std::move(check);
      check = nullptr;
      run();
    };
    uint16_t result = DeskTop->ExecView(Dialog);
    Term.OnDry = nullptr;
    return result;
  }
  // Hands a key straight to the dialog, outside any modal loop.
  void SendKey(TKeyCode key, uint16_t shift = 0) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = key;
    e.KeyDown.ControlKeyState = shift;
    Dialog->HandleEvent(e);
  }
  void SendText(std::string_view cp437) {
    for (unsigned char c : cp437) SendKey(c);
  }
  // Screen row of dialog row y (the menu bar takes row 0).
  static int ScreenY(int y) { return y + 1; }

  TDialog* Dialog = nullptr;
  TButton* Ok = nullptr;
};
