/*
 * Fetches and restores the terminal's startup state; without a terminal, saving yields a default
 * record and restoring does nothing.
 */
#include "app/video_state.h"

#include "platform/ui/services.h"

TVideoState SaveVideoState() {
  TTerminal* terminal = Terminal();
  return terminal ? terminal->StartupState() : TVideoState{};
}

void RestoreVideoState(const TVideoState& state) {
  if (TTerminal* terminal = Terminal()) terminal->RestoreState(state);
}
