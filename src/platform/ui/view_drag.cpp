// Moving and sizing a view with the mouse or the keyboard.
#include <algorithm>

#include "platform/ui/group.h"
#include "platform/ui/view.h"

namespace {

// Keeps at least one cell of the view inside the limits, and all of it on
// the sides the mode limits.
void Constrain(TPoint& origin, TPoint size, const TRect& limits, uint8_t mode) {
  // With limits from 0 to 80 and a width of 10, x stays within -9 to 79, so at least one column
  // remains inside.
  origin.x = std::min(std::max(origin.x, limits.a.x - size.x + 1), limits.b.x - 1);
  origin.y = std::min(std::max(origin.y, limits.a.y - size.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) origin.x = std::max(origin.x, limits.a.x);
  if (mode & dmLimitLoY) origin.y = std::max(origin.y, limits.a.y);
  // The upper limits are applied last and win over the lower ones: a view 100 wide in limits from
  // 0 to 80, limited on both sides, ends at x = -20 with its right edge in line.
  if (mode & dmLimitHiX) origin.x = std::min(origin.x, limits.b.x - size.x);
  if (mode & dmLimitHiY) origin.y = std::min(origin.y, limits.b.y - size.y);
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  auto moveGrow = [&](TPoint origin, TPoint size) {
    // The size is settled first, since Constrain places the origin by it. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    size.x = std::clamp(size.x, minSize.x, std::max(minSize.x, maxSize.x));
    size.y = std::clamp(size.y, minSize.y, std::max(minSize.y, maxSize.y));
    Constrain(origin, size, limits, mode);
    Locate(TRect(origin, origin + size));
  };

  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    if (mode & dmDragMove) {
      // The distance from the mouse to the origin stays fixed for the whole drag. Pressed at x 25
      // with Origin.x 10, the offset is -15, so moving to 30 puts the view at 15.
      TPoint offset = Origin - event.Mouse.Where;
      do {
        moveGrow(event.Mouse.Where + offset, Size);
      } while (MouseEvent(event, evMouseMove));
    } else {
      TPoint offset = Size - event.Mouse.Where;
      do {
        moveGrow(Origin, event.Mouse.Where + offset);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    // Arrows move; with Shift they size. Enter keeps, Esc restores.
    TRect saved = GetBounds();
    for (;;) {
      KeyEvent(event);
      // Each key starts from the place the view really has, so steps cut off by the limits do not
      // pile up.
      TPoint p = Origin, s = Size;
      bool shift = event.KeyDown.ControlKeyState & (kbLeftShift | kbRightShift);
      // Shift chooses sizing when both are allowed; without dmDragMove the plain arrows size too.
      bool grow = (mode & dmDragGrow) && (shift || !(mode & dmDragMove));
      auto step = [&](int dx, int dy) {
        if (grow) {
          s.x += dx; s.y += dy;
        } else if (mode & dmDragMove) {
          p.x += dx; p.y += dy;
        }
      };
      switch (event.KeyDown.KeyCode) {
        case kbLeft: step(-1, 0); break;
        case kbRight: step(1, 0); break;
        case kbUp: step(0, -1); break;
        case kbDown: step(0, 1); break;
        case kbCtrlLeft: step(-8, 0); break;
        case kbCtrlRight: step(8, 0); break;
        case kbHome: p.x = limits.a.x; break;
        case kbEnd: p.x = limits.b.x - s.x; break;
        case kbPgUp: p.y = limits.a.y; break;
        case kbPgDn: p.y = limits.b.y - s.y; break;
        case kbEnter:
          SetState(sfDragging, false);
          ClearEvent(event);
          return;
        case kbEsc:
          Locate(saved);
          SetState(sfDragging, false);
          ClearEvent(event);
          return;
        // This continues the outer loop, so an unknown key skips moveGrow.
        default: continue;
      }
      moveGrow(p, s);
    }
  }
  SetState(sfDragging, false);
  ClearEvent(event);
}
