#include "editor/frame_button.h"

#include <utility>

#include "platform/dos/dos_text.h"


TFrameButton::TFrameButton(const TRect& bounds, std::string_view title, uint16_t command,
                           uint8_t flags)
    : TButton(bounds, title, command, flags) {}

const TPalette& TFrameButton::GetPalette() const {
  // Dialog entries: frame passive twice, frame active, button disabled,
  // label shortcut three times, button shadow.
  static const TPalette palette{1, 1, 2, 13, 9, 9, 9, 15};
  return palette;
}

void TFrameButton::Draw() {
  // The face on the middle row: the framework's button one row lower and
  // one row shorter.
  ++Origin.y;
  --Size.y;
  TButton::Draw();
  --Origin.y;
  ++Size.y;

  uint8_t light = MapColor(3), dark = MapColor(1);
  if (Down) std::swap(light, dark);
  int w = Size.x;
  TDrawBuffer top, bottom;
  top.MoveChar(0, kSingleBox.TopLeft, light, 1);
  top.MoveChar(1, kSingleBox.Horizontal, light, w - 2);
  top.MoveChar(w - 1, ' ', dark, 1);
  bottom.MoveChar(0, ' ', light, 1);
  bottom.MoveChar(1, kSingleBox.Horizontal, dark, w - 2);
  bottom.MoveChar(w - 1, kSingleBox.BottomRight, dark, 1);
  TDrawBuffer left, right;
  left.MoveChar(0, kSingleBox.Vertical, light, 1);
  right.MoveChar(0, kSingleBox.Vertical, dark, 1);
  WriteLine(0, 0, w, 1, top);
  WriteLine(0, 2, w, 1, bottom);
  WriteLine(0, 1, 1, 1, left);
  WriteLine(w - 1, 1, 1, 1, right);
}

void TFrameButton::HandleEvent(TEvent& event) {
  if (event.What != evMouseDown || GetState(sfDisabled)) {
    TButton::HandleEvent(event);
    return;
  }
  // The click presses the button wherever the mouse is released. The
  // command is given once the mouse is released, so that the mouse loop
  // below cannot swallow it.
  Down = true;
  DrawView();
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    bool over = MouseInView(event.Mouse.Where);
    if (over != Down) {
      Down = over;
      DrawView();
    }
  }
  if (Down) {
    Down = false;
    DrawView();
  }
  Press();
  ClearEvent(event);
}
