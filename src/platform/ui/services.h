#pragma once
// The platform services under the application, started and stopped in a
// fixed order: memory, screen, events, system-error handler. A child
// program gets the terminal while they are stopped.
//
// The terminal backend is installed first with UseTerminal: main() puts
// the tty backend there, tests a memory terminal.
#include <memory>

#include "platform/term/screen_buffer.h"
#include "platform/term/terminal.h"
#include "platform/ui/event_queue.h"

void UseTerminal(TTerminal* terminal);
TTerminal* Terminal();

// Memory: nothing to set up or hand back on POSIX; the editors' blocks
// are swapped by the child runner itself.
void InitMemory();
void DoneMemory();
// Screen: takes the terminal (full screen) or gives it back. The screen
// buffer has the terminal's size.
bool InitVideo();
void DoneVideo();
TScreenBuffer& Screen();
// Events: the queue reading keys and mouse; none while stopped.
void InitEvents();
void DoneEvents();
TEventQueue* Events();
// System errors: no critical-error interrupt on POSIX; recorded so that
// the order of start and stop holds.
void InitSysError();
void DoneSysError();
bool SysErrorActive();

// Starts the services in order on construction, stops them in reverse.
class TServices {
 public:
  TServices();
  ~TServices();
  TServices(const TServices&) = delete;
  TServices& operator=(const TServices&) = delete;
};
