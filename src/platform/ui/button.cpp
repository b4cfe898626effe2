/*
 * Draws a push button and turns clicks, keys and the cmDefault broadcast into Press, which
 * broadcasts Command to the owner or passes it to PutEvent. DrawState paints both positions from
 * State and AmDefault. AmDefault marks the button that answers cmDefault; focus moves it through
 * MakeDefault, whose broadcasts the bfDefault button obeys by giving the role up or taking it
 * back.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/ui/group.h"
#include "platform/ui/hot_key_match.h"
#include "platform/ui/hot_keys.h"

namespace {

// Button colours: 1 normal, 2 default, 3 selected, 4 disabled, 5 normal
// shortcut, 6 default shortcut, 7 selected shortcut, 8 shadow.
constexpr uint16_t cNormal = 0x0501, cDefault = 0x0602, cSelected = 0x0703, cDisabled = 0x0404;
constexpr uint8_t cShadow = 8;

constexpr uint8_t kShadowTop = 0xDC;     // ▄
constexpr uint8_t kShadowSide = 0xDB;    // █
constexpr uint8_t kShadowBottom = 0xDF;  // ▀

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault(flags & bfDefault) {
  // The pre- and post-process options let the hot key work while another control has the focus;
  // the broadcast mask lets in the default and command-set messages.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

const TPalette& TButton::GetPalette() const {
  static const TPalette palette = {10, 11, 12, 13, 14, 14, 14, 15};
  return palette;
}

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
  // The order decides: disabled wins over selected, and selected over default. The low byte is the
  // text colour, the high byte the hot letter's.
  uint16_t colors = cNormal;
  if (State & sfDisabled)
    colors = cDisabled;
  else if ((State & sfActive) && (State & sfSelected))
    colors = cSelected;
  else if (AmDefault)
    colors = cDefault;
  colors = GetColor(colors);
  uint8_t face = static_cast<uint8_t>(colors);
  uint8_t shadow = static_cast<uint8_t>(GetColor(cShadow));

  int w = Size.x - 1;  // the last column and row hold the shadow
  // A button one row high still gets a face row, but then no bottom shadow.
  int faceRows = std::max(Size.y - 1, 1);
  int titleRow = (faceRows - 1) / 2;
  int shift = down ? 1 : 0;
  for (int y = 0; y < Size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', shadow, Size.x);
    if (y < faceRows) {
      b.MoveChar(shift, ' ', face, w);
      if (y == titleRow) {
        int len = CStrLen(Title);
        // With Size.x 10 and a title of length 2, w is 9 and x is 3. A title wider than the face
        // gives a negative x, which the next line raises to 0.
        int x = (Flags & bfLeftJust) ? 1 : (w - len) / 2;
        b.MoveCStr(shift + std::max(x, 0), Title, colors);
      }
      // Pressed, the face is shifted one column and covers this one, so the side shadow is drawn
      // only when raised.
      if (!down) b.MoveChar(w, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
    } else if (!down) {
      b.MoveChar(1, kShadowBottom, shadow, w);
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}

void TButton::Press() {
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if (Flags & bfBroadcast) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = Command;
    e.Message.InfoPtr = this;
    PutEvent(e);
  }
}

// A bfDefault button never asks for the role; it only reacts to the broadcasts other buttons send
// from here.
void TButton::MakeDefault(bool enable) {
  if (Flags & bfDefault) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    TRect click = GetExtent();
    if (State & sfDisabled) {
      ClearEvent(event);
      return;
    }
    if ((Flags & bfGrabFocus)) TView::HandleEvent(event);
    bool down = false;
    // Redraws only when the pointer crosses the edge, so moving about inside does not repaint.
    auto follow = [&] {
      bool inside = click.Contains(MakeLocal(event.Mouse.Where));
      if (inside != down) {
        down = inside;
        DrawState(down);
      }
    };
    follow();
    while (MouseEvent(event, evMouseMove)) follow();
    follow();  // where the button was released
    if (down) {
      Press();
      DrawState(false);
    }
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evKeyDown: {
      // The plain letter counts only in the post-process phase, after the focused control has had
      // its chance to take it as text.
      bool byHotKey = MatchesHotKey(event, ::HotKey(Title), Owner && Owner->Phase == phPostProcess);
      bool bySpace = (State & sfFocused) && event.KeyDown.CharCode() == ' ';
      if ((byHotKey || bySpace) && !(State & sfDisabled)) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && !(State & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (Flags & bfDefault) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          bool disabled = !CommandEnabled(Command);
          // State & sfDisabled yields the mask's bit, so it is made a bool before it is compared.
          if (disabled != static_cast<bool>(State & sfDisabled)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
      }
      break;
  }
}
