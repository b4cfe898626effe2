/*
 * Runs the root view: it builds the status line, menu bar and desktop, and feeds events to the
 * modal loops. GetEvent takes events put back first, then the terminal's; when none waits it runs
 * Idle, presents the screen and sleeps until input or a wake-up time. The status line sees keys
 * before it returns, so a shortcut reaches the caller already turned into a command. Suspend and
 * Resume hand the terminal over and take it back, and work as a pair. The global view pointers are
 * set in the constructor and cleared in the destructor.
 */
#include "platform/ui/program.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/hot_keys.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/status_line.h"
#include "platform/ui/window.h"

TProgram* Application = nullptr;
TDeskTop* DeskTop = nullptr;
TMenuBar* MenuBar = nullptr;
TStatusLine* StatusLine = nullptr;

int TProgram::AppPalette = apColor;
bool TProgram::LowMemory = false;

namespace {

TRect ScreenExtent() { return TRect(0, 0, Screen().Width(), Screen().Height()); }

}  // namespace

TProgInit TProgram::DefaultInit() {
  return TProgInit{&TProgram::InitStatusLine, &TProgram::InitMenuBar, &TProgram::InitDeskTop};
}

TProgram::TProgram(const TProgInit& init) : TGroup(ScreenExtent()) {
  Application = this;
  // This only switches to monochrome. A terminal with colours keeps whatever AppPalette was set
  // before construction.
  if (TTerminal* t = Terminal(); t && !t->HasColors()) UsePalette(apMonochrome);
  SetCommands(InitialCommands());
  // With the flag cleared and Announced_ equal to the starting set, the first Idle has no change
  // to broadcast.
  CommandSetChanged = false;
  Announced_ = CurCommandSet;
  TheTopView = nullptr;
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  TRect r = GetExtent();
  // Drawn once, when all three are in.
  Lock();
  // Each creator gets the whole extent by value and cuts its own part from it. With the standard
  // ones on 80 by 25 cells, the status line takes row 24, the menu bar row 0 and the desktop rows
  // 1 to 23.
  if (init.CreateStatusLine && (StatusLine = init.CreateStatusLine(r))) Insert(StatusLine);
  if (init.CreateMenuBar && (MenuBar = init.CreateMenuBar(r))) Insert(MenuBar);
  if (init.CreateDeskTop && (DeskTop = init.CreateDeskTop(r))) Insert(DeskTop);
  DrawView();
  Unlock();
}

TProgram::~TProgram() {
  State &= ~sfExposed;
  Destroy(DeskTop);
  DeskTop = nullptr;
  Destroy(MenuBar);
  MenuBar = nullptr;
  Destroy(StatusLine);
  StatusLine = nullptr;
  if (Application == this) Application = nullptr;
}

TStatusLine* TProgram::InitStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(r, NewStatusDef(0, 0xFFFF,
                                         NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                                                      StdStatusKeys(nullptr)),
                                         nullptr));
}

TMenuBar* TProgram::InitMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, new TMenu());
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
  r.a.y++;
  r.b.y--;
  return new TDeskTop(r);
}

void TProgram::UsePalette(int palette) {
  AppPalette = palette;
  // Grey on black shows as nothing on a monochrome screen.
  ShadowSize = palette == apMonochrome ? TPoint{0, 0} : TPoint{2, 1};
}

void TProgram::Run() { Execute(); }

void TProgram::Idle() {
  if (IdleTask_) {
    // An answer of 0 sets the wake-up time to now, so the next wait has a timeout of 0 and the
    // loop comes straight back. With -1 no request is made here.
    int next = IdleTask_->RunSlice();
    if (next >= 0) WakeUpAfter(static_cast<uint64_t>(next));
  }
  if (StatusLine) StatusLine->Update();
  // Commands switched off and on again while the program was busy (a
  // dialog's run) change nothing the views show: they hear only of a set
  // that differs from what they were told last.
  if (CommandSetChanged) {
    // Cleared before the broadcast, so that a change made by a view while it handles the message
    // is not wiped out.
    CommandSetChanged = false;
    if (!(CurCommandSet == Announced_)) {
      Announced_ = CurCommandSet;
      Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
  }
}

void TProgram::OutOfMemory() {}

void TProgram::GetEvent(TEvent& event) {
  event = TEvent{};
  if (!Pending_.empty()) {
    event = Pending_.front();
    Pending_.pop_front();
  } else if (TEventQueue* queue = Events()) {
    queue->Poll(event);
    if (queue->TakeResize()) ScreenResized();
    if (event.What == evNothing) {
      Idle();
      // Idle may have put events in the queue. They must be taken here, or the loop would go to
      // sleep with work waiting.
      if (!Pending_.empty()) {
        event = Pending_.front();
        Pending_.pop_front();
      } else {
        FlushScreen();
        // A timeout of -1 waits without limit. With WakeAt_ at 5000 and the clock at 4800 the wait
        // lasts at most 200 ms; a time already past gives 0. The request is then dropped, so
        // whoever needs another must ask again.
        int timeout = -1;
        if (WakeAt_) {
          uint64_t now = Terminal()->NowMs();
          timeout = WakeAt_ > now ? static_cast<int>(std::min<uint64_t>(WakeAt_ - now, INT32_MAX)) : 0;
          WakeAt_ = 0;
        }
        queue->Wait(event, timeout);
        if (queue->TakeResize()) ScreenResized();
        // Tested only when the wait brought no event, so input that did arrive is still delivered
        // first.
        if (event.What == evNothing && Terminal()->InputEnded()) InputHasEnded(event);
      }
    }
  }
  // A click goes to the status line only when that is the first child found under the mouse, so a
  // view found before it keeps its clicks.
  if (StatusLine && ((event.What & evKeyDown) ||
                     ((event.What & evMouseDown) &&
                      FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == StatusLine)))
    StatusLine->HandleEvent(event);
}

void TProgram::InputHasEnded(TEvent& event) {
  // Every modal level ends: the innermost now, the outer ones as their
  // loops come round; Esc ends the loops that wait for a key.
  InputEnded_ = true;
  EndState = cmCancel;
  if (TView* top = TopView(); top && top != this) top->EndModal(cmCancel);
  event.What = evKeyDown;
  event.KeyDown.KeyCode = kbEsc;
}

void TProgram::PutEvent(const TEvent& event) { Pending_.push_back(event); }

void TProgram::WakeUpAfter(uint64_t ms) {
  TTerminal* t = Terminal();
  if (!t) return;
  uint64_t at = t->NowMs() + ms;
  // The earliest request wins: at clock 1000, asking for 500 and then 200 ms leaves 1200. The
  // floor of 1 keeps a real request apart from 0, which means none.
  if (!WakeAt_ || at < WakeAt_) WakeAt_ = std::max<uint64_t>(at, 1);
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    // Alt+3 sends the number 3 in the pointer argument itself. The key is used up only if the
    // broadcast is answered; otherwise it goes on to the group.
    unsigned char c = GetAltChar(event.KeyDown.KeyCode);
    if (c >= '1' && c <= '9' &&
        Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(static_cast<uintptr_t>(c - '0'))))
      ClearEvent(event);
  }
  TGroup::HandleEvent(event);
  // Looked at after the group, so a view that clears cmQuit first keeps the program running.
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

const TPalette& TProgram::GetPalette() const { return StandardAppPalette(AppPalette); }

bool TProgram::Valid(uint16_t command) {
  // Nobody is left to answer the windows' questions.
  if (InputEnded_) return true;
  return TGroup::Valid(command);
}

bool TProgram::CanMoveFocus() { return !DeskTop || DeskTop->Valid(cmReleasedFocus); }

// Takes charge of p: after a null result the view is gone and the caller must not touch it. Low
// memory is tested first, so such a view is not even asked whether it is valid.
TView* TProgram::ValidView(TView* p) {
  if (!p) return nullptr;
  if (LowMemory) {
    Destroy(p);
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    Destroy(p);
    return nullptr;
  }
  return p;
}

TWindow* TProgram::InsertWindow(TWindow* w) {
  if (!ValidView(w)) return nullptr;
  // ValidView has freed a window it refused, but here w is still alive and must be freed before
  // giving up.
  if (!DeskTop || !CanMoveFocus()) {
    Destroy(w);
    return nullptr;
  }
  DeskTop->Insert(w);
  return w;
}

uint16_t TProgram::ExecuteDialog(TDialog* d, void* data) {
  if (!ValidView(d)) return cmCancel;
  if (data) d->SetData(data);
  uint16_t result = DeskTop ? DeskTop->ExecView(d) : ExecView(d);
  // Any result but cmCancel copies the data back, cmNo included. This has to happen before
  // Destroy, while the dialog still holds its fields.
  if (result != cmCancel && data) d->GetData(data);
  Destroy(d);
  return result;
}

// Stops the services in the reverse of Resume's order. Until Resume there is no event queue, so
// Events() gives null.
void TProgram::Suspend(bool shutVideo) {
  DoneSysError();
  DoneEvents();
  if (shutVideo) DoneVideo();
  DoneMemory();
}

void TProgram::ShowNormalScreenUntilKey() {
  TTerminal* t = Terminal();
  TEventQueue* queue = Events();
  if (!t || !queue) return;
  FlushScreen();
  t->ShowNormalScreen(true);
  TEvent event;
  bool resized = false;
  do {
    queue->Wait(event, -1);
    // TakeResize stands first so that it is called on every round, even once resized is true. The
    // views follow only after the application's screen is back.
    resized = queue->TakeResize() || resized;
  } while (!(event.What & (evKeyDown | evMouseDown | evCommand)) && !t->InputEnded());
  t->ShowNormalScreen(false);
  if (resized) ScreenResized();
  FlushScreen();
}

void TProgram::Resume(bool initVideo) {
  InitMemory();
  if (initVideo)
    InitVideo();
  else if (TTerminal* t = Terminal())
    t->Invalidate();
  InitEvents();
  InitSysError();
  ScreenResized();
  State |= sfExposed;
  DrawView();
  FlushScreen();
  // The child may have changed the files the windows show.
  TEvent back;
  // Being put back, this command comes out of GetEvent before new terminal input.
  back.What = evCommand;
  back.Message.Command = cmFocusRegained;
  PutEvent(back);
}

void TProgram::ScreenResized() {
  TTerminal* t = Terminal();
  if (!t) return;
  if (Screen().Width() != t->Width() || Screen().Height() != t->Height()) {
    Screen().Resize(t->Width(), t->Height());
    t->Invalidate();
  }
  // Taking the terminal back sizes the buffer already; the views follow here.
  if (Size != TPoint{Screen().Width(), Screen().Height()}) ChangeBounds(ScreenExtent());
}

void TProgram::UpdateCursor() {
  TScreenBuffer& screen = Screen();
  // Hidden is set first, so every early return below leaves no cursor on the screen.
  screen.Cursor = TCursorShape::Hidden;
  TView* v = this;
  while (TGroup* g = v->AsGroup()) {
    if (!g->Current) break;
    v = g->Current;
  }
  if (!(v->State & sfCursorVis) || !(v->State & sfFocused) || !v->Exposed()) return;
  if (!v->GetExtent().Contains(v->Cursor)) return;
  // The cursor shows only where the view itself shows.
  TPoint g = v->MakeGlobal(v->Cursor);
  // With the owner at global (10, 4), the view at (5, 3) in it and the cursor at (2, 1), g is (17,
  // 8), and taking off cursor and origin gives (10, 4) again.
  TPoint ownerOrigin = g - v->Cursor - v->Origin;  // global, of p's owner below
  for (const TView* p = v; p->Owner; p = p->Owner) {
    TPoint local = g - ownerOrigin;
    if (!p->Owner->GetExtent().Contains(local)) return;
    // Siblings listed before p lie in front of it; a visible one over the cursor's cell hides the
    // cursor.
    for (const TView* s = p->Owner->First(); s && s != p; s = s->Next)
      if ((s->State & sfVisible) && s->GetBounds().Contains(local)) return;
    // Steps one level up: the owner's own origin taken off leaves the origin of the next owner.
    ownerOrigin -= p->Owner->Origin;
  }
  screen.CursorX = g.x;
  screen.CursorY = g.y;
  screen.Cursor = (v->State & sfCursorIns) ? TCursorShape::Block : TCursorShape::Underline;
}

void TProgram::FlushScreen() {
  TTerminal* t = Terminal();
  if (!t || !ScreenBuffer) return;
  UpdateCursor();
  t->Present(Screen());
}
