#pragma once
// Whether a key press reaches a control by its hot letter: Alt with the
// letter always does; the bare letter only when plain is true (the control
// has the focus, or the focused control did not want the letter and the
// owner is in its post-process phase).
#include "platform/dos/dos_text.h"
#include "platform/ui/event.h"
#include "platform/ui/hot_keys.h"

inline bool MatchesHotKey(const TEvent& event, unsigned char hot, bool plain) {
  if (event.What != evKeyDown || hot == 0) return false;
  if (event.KeyDown.KeyCode == GetAltCode(hot)) return true;
  return plain && event.KeyDown.CharCode() != 0 && UpperCase437(event.KeyDown.CharCode()) == hot &&
         !(event.KeyDown.ControlKeyState & (kbAltShift | kbCtrlShift));
}
