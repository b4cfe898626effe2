/*
 * Draws a caption and hands the focus to its linked control on a click or hot letter. Focus
 * broadcasts make it compare the link's state with Light and redraw only on a change.
 */
#include "platform/ui/label.h"

#include "platform/ui/group.h"
#include "platform/ui/hot_key_match.h"

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TView(bounds), Text(text), Link(link) {
  // The early phase lets Alt with the letter work ahead of the focused control; the late one
  // accepts the bare letter that control left over.
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

const TPalette& TLabel::GetPalette() const {
  // normal text, lit text, normal hot letter, lit hot letter
  static const TPalette palette{7, 8, 9, 9};
  return palette;
}

void TLabel::Draw() {
  uint16_t colors = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(colors), Size.x);
  b.MoveCStr(1, Text, colors);
  WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) Link->Focus();
  // The event is used up even when the link is missing, disabled or not selectable.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    if (MatchesHotKey(event, HotKey(Text), Owner && Owner->Phase == phPostProcess)) FocusLink(event);
  } else if (event.What == evBroadcast && Link &&
             (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
    bool light = (Link->State & sfFocused) != 0;
    if (light != Light) {
      Light = light;
      DrawView();
    }
  }
}
