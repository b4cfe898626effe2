#pragma once
// An editor in a plain window on a test desk: events are fed from a queue,
// drawing goes to an 80x25 screen buffer that tests read back.
#include <gtest/gtest.h>

#include <string>

#include "buffer_fixture.h"
#include "editor/editor.h"
#include "platform/ui/group.h"
#include "platform/ui/window.h"
#include "test_desk.h"

// Counts the full redraws of the view.
class TCountingEditor : public TEditor {
 public:
  using TEditor::TEditor;
  void Draw() override {
    ++Draws;
    TEditor::Draw();
  }
  int Draws = 0;
};

inline TEvent KeyDownEvent(uint16_t keyCode, uint16_t shift = 0) {
  TEvent event;
  event.What = evKeyDown;
  event.KeyDown.KeyCode = keyCode;
  event.KeyDown.ControlKeyState = shift;
  return event;
}

inline TEvent MouseAt(uint16_t what, int x, int y, bool doubleClick = false, uint16_t shift = 0) {
  TEvent event;
  event.What = what;
  event.Mouse.Where = {x, y};
  event.Mouse.Buttons = what == evMouseUp ? 0 : mbLeftButton;
  event.Mouse.DoubleClick = doubleClick;
  event.Mouse.ControlKeyState = shift;
  return event;
}

inline TEvent CommandEvent(uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Message.Command = command;
  return event;
}

class EditorViewTest : public testing::Test {
 protected:
  // The window spans (0,0)-(42,12), so the editor's interior is 40x10 at
  // screen position (1,1).
  static constexpr int Left = 1, Top = 1, Width = 40, Height = 10;

  void SetUp() override {
    TView::ScreenBuffer = &Screen;
    TView::CurCommandSet = TCommandSet::All();
    Desk.SetState(sfExposed, true);
    Window = MakeWindow(TRect(0, 0, Width + 2, Height + 2));
    Editor = new TCountingEditor(TRect(1, 1, Width + 1, Height + 1), nullptr, nullptr, nullptr, 8192);
    Window->Insert(Editor);
    Desk.Insert(Window);
    Window->Select();
  }
  virtual TWindow* MakeWindow(const TRect& bounds) { return new TWindow(bounds, "Test", wnNoNumber); }
  void TearDown() override {
    Desk.Delete(Window);
    TView::Destroy(Window);
    TView::ScreenBuffer = nullptr;
  }

  void Load(const std::string& text) { ASSERT_TRUE(LoadText(*Editor, text)); }
  std::string Text() const { return TextOf(*Editor); }

  // Delivers an event the way the desk does: mouse to the view under it,
  // the rest along the focus.
  TEvent Send(TEvent event) {
    Desk.HandleEvent(event);
    return event;
  }
  TEvent Key(uint16_t keyCode, uint16_t shift = 0) { return Send(KeyDownEvent(keyCode, shift)); }
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) Key(key);
  }
  TEvent Command(uint16_t command) { return Send(CommandEvent(command)); }
  void Type(const std::string& text) {
    for (unsigned char c : text) Key(c);
  }
  // Clicks at the editor's cell (x, y); further mouse events may follow.
  void Click(int x, int y, bool doubleClick = false, std::initializer_list<TEvent> then = {}) {
    Desk.Pending.assign(then.begin(), then.end());
    Send(MouseAt(evMouseDown, Left + x, Top + y, doubleClick));
  }

  // The editor's row y as text, and the attribute of its cell (x, y).
  std::string Row(int y) const {
    std::string row;
    for (int x = 0; x < Width; ++x) row += static_cast<char>(Screen.At(Left + x, Top + y).Char);
    return row;
  }
  uint8_t AttrAt(int x, int y) const { return Screen.At(Left + x, Top + y).Attr; }
  uint8_t NormalAttr() const { return Editor->GetColor(0x0201) & 0xFF; }
  uint8_t SelectedAttr() const { return Editor->GetColor(0x0201) >> 8; }

  TScreenBuffer Screen{80, 25};
  TTestDesk Desk;
  TWindow* Window = nullptr;
  TCountingEditor* Editor = nullptr;
};
