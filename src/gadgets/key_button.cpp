#include "gadgets/key_button.h"

TKeyButton::TKeyButton(const TRect& bounds, std::string_view title, TCalcKey key)
    : TButton(bounds, title, cmCalcButton, bfNormal | bfBroadcast), Key(key) {
  Options &= ~ofSelectable;
}

void TKeyButton::HandleEvent(TEvent& event) {
  // The command is always enabled; whether the key is greyed is the
  // display's choice (digits outside the number base), which a change of
  // the command set must not undo.
  if (event.What == evBroadcast && event.Message.Command == cmCommandSetChanged) return;
  TButton::HandleEvent(event);
}
