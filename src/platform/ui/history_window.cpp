/*
 * Shows one history in a framed list and turns the user's choice into the command that ends the
 * modal state. The viewer takes the number of entries once, when built, and fetches each text from
 * the store by id when drawing. The window outlives the modal state, and GetSelection then reads
 * the focused entry, so it must be called before the window is destroyed.
 */
#include "platform/ui/history_window.h"

#include <algorithm>

#include "platform/ui/history_store.h"
#include "platform/ui/scroll_bar.h"

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  SetRange(HistoryCount(historyId));
  if (HScrollBar) {
    int widest = 0;
    for (int i = 0; i < Range; ++i) widest = std::max(widest, static_cast<int>(HistoryStr(historyId, i).size()));
    // A widest entry of 30 in a view 20 wide lets the bar run from 0 to 13; entries of up to 17
    // characters leave it at 0.
    HScrollBar->SetRange(0, std::max(0, widest - Size.x + 3));
  }
}

const TPalette& THistoryViewer::GetPalette() const {
  // Through the history window's own palette: normal, normal, focused,
  // normal, divider.
  static const TPalette palette{6, 6, 7, 6, 6};
  return palette;
}

std::string THistoryViewer::GetText(int item, int maxLen) { return HistoryStr(HistoryId, item).substr(0, maxLen); }

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.What == evMouseDown && event.Mouse.DoubleClick) ||
      (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
    // The base class takes the press first, so that the entry under the mouse has the focus when
    // GetSelection reads it.
    if (event.What == evMouseDown) TListViewer::HandleEvent(event);
    // An empty list ends as cancelled, which makes THistory::OpenList leave the input line's text
    // alone.
    EndModal(Range > 0 ? cmOK : cmCancel);
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId) : TWindow(bounds, "", wnNoNumber) {
  Flags = wfClose;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  Viewer = new THistoryViewer(r, StandardScrollBar(sbHorizontal | sbHandleKeyboard),
                              StandardScrollBar(sbVertical | sbHandleKeyboard), historyId);
  Insert(Viewer);
}

const TPalette& THistoryWindow::GetPalette() const {
  // frame passive, frame active, frame icon, scroll bar page, scroll bar
  // controls, viewer normal, viewer focused: input line colours.
  static const TPalette palette{19, 19, 21, 24, 25, 19, 20};
  return palette;
}

void THistoryWindow::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && !ContainsMouse(event)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() const {
  return Viewer->Range > 0 ? Viewer->GetText(Viewer->Focused, 255) : std::string();
}
