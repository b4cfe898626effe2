/*
 * Turns typed keys and button broadcasts into calls of Press, which hands each key to the derived
 * display's ProcessKey and redraws.
 */
#include "gadgets/calc_display.h"

#include "platform/dos/dos_text.h"

TCalcDisplay::TCalcDisplay(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = evKeyDown | evBroadcast;
}

void TCalcDisplay::Press(TCalcKey key) {
  // Named keys are left alone, as the cast would cut them down to one byte.
  if (key < kFirstNamedKey) key = AsciiUpperCase(static_cast<unsigned char>(key));
  ProcessKey(key);
  DrawView();
}

bool TCalcDisplay::StartNumber() {
  if (Status == hsTyping) return false;
  Status = hsTyping;
  return true;
}

void TCalcDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evKeyDown) {
    TCalcKey key = KeyOf(event.KeyDown);
    if (key == kNoKey) return;
    Press(key);
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Message.Command == cmCalcButton) {
    auto* button = static_cast<TKeyButton*>(event.Message.InfoPtr);
    // Buttons of another window's calculator are ignored, and the event stays uncleared for its
    // own display.
    if (!button || button->Owner != Owner) return;
    Press(button->Key);
    ClearEvent(event);
  }
}

const TPalette& TCalcDisplay::GetPalette() const {
  static const TPalette palette{19};
  return palette;
}
