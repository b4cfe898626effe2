#include "app/base_app.h"

#include "app/clock_view.h"
#include "app/ide_commands.h"
#include "platform/term/cp437.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"

TBaseApp::TBaseApp(const TProgInit& init) : TApplication(init) {
  Clock = InitClock();
  if (Clock) Insert(Clock);
}

TBaseApp::~TBaseApp() {
  if (Clock) {
    Delete(Clock);
    TView::Destroy(Clock);
    Clock = nullptr;
  }
}

TClockView* TBaseApp::InitClock() {
  TRect r = GetExtent();
  auto* clock = new TClockView(TRect(r.b.x - 9, 0, r.b.x - 1, 1));
  // A terminal can change its size: the clock keeps to the right end.
  clock->GrowMode = gfGrowLoX | gfGrowHiX;
  return clock;
}

void TBaseApp::Idle() {
  TApplication::Idle();
  UpdateWindowCommands();
  OpenMenuOnEmptyDeskTop();
  if (Clock) {
    Clock->Update();
    WakeUpAfter(TClockView::MsToNextMinute());
  }
}

void TBaseApp::UpdateWindowCommands() {
  auto visible = [](TView* v) { return v->GetState(sfVisible); };
  bool tileable = DeskTop->FirstThat([&](TView* v) { return visible(v) && (v->Options & ofTileable); });
  bool closable = DeskTop->FirstThat([&](TView* v) {
    auto* w = dynamic_cast<TWindow*>(v);
    return w && visible(v) && (w->Flags & wfClose);
  });
  if (tileable) {
    EnableCommand(cmTile);
    EnableCommand(cmCascade);
  } else {
    DisableCommand(cmTile);
    DisableCommand(cmCascade);
  }
  if (closable) EnableCommand(cmCloseAll);
  else DisableCommand(cmCloseAll);
}

void TBaseApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmCloseAll) {
    CloseAllWindows();
    ClearEvent(event);
  }
}

// Front to back, each window as Alt+F3 closes it: a modified one asks its
// save question, the clipboard's only hides. A window still shown after
// its turn was kept by the user's Abbruch, which ends the round.
void TBaseApp::CloseAllWindows() {
  auto closable = [](TView* v) {
    auto* w = dynamic_cast<TWindow*>(v);
    return w && v->GetState(sfVisible) && (w->Flags & wfClose);
  };
  while (TView* v = DeskTop->FirstThat(closable)) {
    static_cast<TWindow*>(v)->Close();
    if (DeskTop->FirstThat([&](TView* p) { return p == v; }) && v->GetState(sfVisible)) return;
  }
}

void TBaseApp::OpenMenuOnEmptyDeskTop() {
  // The menu stays up until a window is opened or the program ends: Esc
  // leaves it, and the next idle call opens it again.
  if (Current != DeskTop || DeskTop->Current) return;
  TEvent e;
  e.What = evCommand;
  e.Message.Command = cmMenu;
  e.Message.InfoPtr = this;
  PutEvent(e);
}

void TBaseApp::EventError(TEvent& event) {
  if (event.What == evKeyDown && Current == DeskTop) {
    TKeyCode translated = kbNoKey;
    switch (event.KeyDown.KeyCode) {
      case kbUp: case kbLeft: case kbCtrlLeft: translated = kbShiftTab; break;
      case kbDown: case kbRight: case kbCtrlRight: translated = kbTab; break;
      default: break;
    }
    if (translated != kbNoKey) {
      TEvent key;
      key.What = evKeyDown;
      key.KeyDown.KeyCode = translated;
      PutEvent(key);
      ClearEvent(event);
    }
  }
  if (event.What != evNothing) TApplication::EventError(event);
}

void TBaseApp::OutOfMemory() {
  MessageBox(ToCp437("Not enough memory for this operation."), mfError | mfOKButton);
}
