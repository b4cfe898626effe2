#pragma once
// The terminal as the program found it: recorded before the platform
// takes the terminal and put back after the platform has let it go,
// whatever the platform or a child program did in between.
#include "platform/term/terminal.h"

TVideoState SaveVideoState();
void RestoreVideoState(const TVideoState& state);

// A base constructed before the platform starts and destroyed after it
// has stopped, so that its record brackets the whole run.
class TStartupVideo {
 public:
  TVideoState StartupVideo;

 protected:
  TStartupVideo() : StartupVideo(SaveVideoState()) {}
  ~TStartupVideo() { RestoreVideoState(StartupVideo); }
  TStartupVideo(const TStartupVideo&) = delete;
  TStartupVideo& operator=(const TStartupVideo&) = delete;
};
