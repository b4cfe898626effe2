/*
 * Holds the one terminal, screen buffer and event queue that the user interface shares, and
 * switches them on and off. The init and done functions tolerate repeated calls, and
 * TView::ScreenBuffer is set only while the screen is active.
 */
#include "platform/ui/services.h"

#include "platform/ui/view.h"

namespace {

TTerminal* TheTerminal = nullptr;
bool VideoStarted = false;   // the terminal was taken at least once
bool VideoActive = false;
bool SysErrorOn = false;
std::unique_ptr<TEventQueue> Queue;
TScreenBuffer TheScreen;

}  // namespace

void UseTerminal(TTerminal* terminal) {
  if (terminal == TheTerminal) return;
  // A new backend starts afresh.
  Queue.reset();
  VideoStarted = VideoActive = false;
  TView::ScreenBuffer = nullptr;
  TheTerminal = terminal;
}
TTerminal* Terminal() { return TheTerminal; }

void InitMemory() {}
void DoneMemory() {}

bool InitVideo() {
  // Returns true if the screen is already active and false if there is no terminal.
  if (!TheTerminal || VideoActive) return VideoActive;
  // Start is for the first time only; after a DoneVideo the same terminal is resumed.
  bool ok = VideoStarted ? TheTerminal->Resume() : TheTerminal->Start();
  if (!ok) return false;
  VideoStarted = VideoActive = true;
  if (TheScreen.Width() != TheTerminal->Width() || TheScreen.Height() != TheTerminal->Height())
    TheScreen.Resize(TheTerminal->Width(), TheTerminal->Height());
  TheTerminal->Invalidate();
  // Set last, when the buffer has the terminal's size, because views draw through this pointer.
  TView::ScreenBuffer = &TheScreen;
  return true;
}

void DoneVideo() {
  if (!VideoActive) return;
  TheTerminal->Suspend();
  VideoActive = false;
  TView::ScreenBuffer = nullptr;
}

TScreenBuffer& Screen() { return TheScreen; }

void InitEvents() {
  // An existing queue is kept, along with whatever it holds.
  if (TheTerminal && !Queue) Queue = std::make_unique<TEventQueue>(TheTerminal);
}

void DoneEvents() { Queue.reset(); }
TEventQueue* Events() { return Queue.get(); }

void InitSysError() { SysErrorOn = true; }
void DoneSysError() { SysErrorOn = false; }
bool SysErrorActive() { return SysErrorOn; }

TServices::TServices() {
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
}

TServices::~TServices() {
  DoneSysError();
  DoneEvents();
  DoneVideo();
  DoneMemory();
}
