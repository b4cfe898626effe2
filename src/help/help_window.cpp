#include "help/help_window.h"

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
