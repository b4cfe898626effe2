#pragma once
// A desk for editor views outside an application: events come from a
// queue, colours from the standard application palette.
#include <deque>

#include "platform/ui/group.h"

class TTestDesk : public TGroup {
 public:
  explicit TTestDesk(const TRect& bounds = TRect(0, 0, 80, 25)) : TGroup(bounds) {
    State |= sfSelected | sfFocused | sfActive;
  }
  // When the queue runs dry the mouse button counts as released, so a
  // mouse loop always ends.
  void GetEvent(TEvent& event) override {
    if (Pending.empty()) {
      event = TEvent{};
      event.What = evMouseUp;
      return;
    }
    event = Pending.front();
    Pending.pop_front();
  }
  const TPalette& GetPalette() const override { return StandardAppPalette(apColor); }
  std::deque<TEvent> Pending;
};
