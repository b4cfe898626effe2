/*
 * Builds the help window from a frame, two scroll bars and a viewer that takes over the help file,
 * and fits the window to Room when one is set. ChangeBounds corrects the rows of requested bounds,
 * SizeLimits caps the size, and Zoom switches between Room's bounds and the remembered ZoomRect.
 */
#include "help/help_window.h"

#include <algorithm>

#include "help/help_viewer.h"
#include "platform/ui/scroll_bar.h"

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> hFile, uint16_t context)
    : TWindow(TRect(0, 0, 80, 20), "Hilfe", wnNoNumber) {
  Options |= ofCentered;
  TRect r = GetExtent();
  r.Grow(-2, -1);
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  Viewer = new THelpViewer(r, h, v, std::move(hFile), context);
  Insert(Viewer);
}

const TPalette& THelpWindow::GetPalette() const {
  // Frame passive and active, frame icons, scroll bar page and controls,
  // text, cross reference, selected cross reference.
  static const TPalette palette{128, 129, 130, 131, 132, 133, 134, 135};
  return palette;
}

void THelpWindow::ChangeBounds(const TRect& bounds) {
  TRect r = bounds;
  if (Room) {
    const TRect room = Room->GetBounds();
    // The height is cut first, so that the clamp's upper limit cannot fall below its lower one.
    // With a room of rows 1 to 24, a window asked for at 20 to 40 keeps its height of 20 and moves
    // to 4 to 24. Columns stay as asked.
    const int height = std::min(r.b.y - r.a.y, room.b.y - room.a.y);
    r.a.y = std::clamp(r.a.y, room.a.y, room.b.y - height);
    r.b.y = r.a.y + height;
  }
  TWindow::ChangeBounds(r);
}

void THelpWindow::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  if (Room) max = Room->Size;
}

void THelpWindow::Zoom() {
  if (!Room) return TWindow::Zoom();
  const TRect room = Room->GetBounds();
  // ZoomRect is stored only on the way up; storing it when the window already fills the room would
  // lose the size to return to.
  if (GetBounds() != room) {
    ZoomRect = GetBounds();
    Locate(room);
  } else {
    Locate(ZoomRect);
  }
}
