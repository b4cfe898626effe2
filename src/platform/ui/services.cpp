/*
 * Keeps the one terminal, event queue and screen buffer that the whole user interface shares.
 * UseTerminal must come before the services start, since video and events do nothing without a
 * terminal. TView::ScreenBuffer is set only while the video is active, which is how drawing code
 * can tell whether there is a screen.
 */
#include "platform/ui/services.h"

#include "platform/ui/view.h"

namespace {

TTerminal* gTerminal = nullptr;
bool gVideoStarted = false;   // the terminal was taken at least once
bool gVideoActive = false;
bool gSysErrorOn = false;
std::unique_ptr<TEventQueue> gQueue;
TScreenBuffer gScreen;

}  // namespace

void UseTerminal(TTerminal* terminal) {
  if (terminal == gTerminal) return;
  // A new backend starts afresh.
  gQueue.reset();
  gVideoStarted = gVideoActive = false;
  TView::ScreenBuffer = nullptr;
  gTerminal = terminal;
}
TTerminal* Terminal() { return gTerminal; }

void InitMemory() {}
void DoneMemory() {}

bool InitVideo() {
  if (!gTerminal || gVideoActive) return gVideoActive;
  // The first call starts the terminal; after a DoneVideo it is resumed instead. On failure the
  // flags stay as they were, so a later call can try again.
  bool ok = gVideoStarted ? gTerminal->Resume() : gTerminal->Start();
  if (!ok) return false;
  gVideoStarted = gVideoActive = true;
  if (gScreen.Width() != gTerminal->Width() || gScreen.Height() != gTerminal->Height())
    gScreen.Resize(gTerminal->Width(), gTerminal->Height());
  gTerminal->Invalidate();
  TView::ScreenBuffer = &gScreen;
  return true;
}

void DoneVideo() {
  if (!gVideoActive) return;
  gTerminal->Suspend();
  gVideoActive = false;
  TView::ScreenBuffer = nullptr;
}

TScreenBuffer& Screen() { return gScreen; }

void InitEvents() {
  // A queue that already exists is kept, so a second call loses no events.
  if (gTerminal && !gQueue) gQueue = std::make_unique<TEventQueue>(gTerminal);
}

void DoneEvents() { gQueue.reset(); }
TEventQueue* Events() { return gQueue.get(); }

void InitSysError() { gSysErrorOn = true; }
void DoneSysError() { gSysErrorOn = false; }
bool SysErrorActive() { return gSysErrorOn; }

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
