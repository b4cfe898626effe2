/*
 * Frames one file editor in a window with scroll bars and a position indicator. The constructor
 * creates those three hidden and first, because the editor takes pointers to them. Closing and
 * titling ask the editor at each call whether it is the clipboard.
 */
#include "editor/edit_window.h"

#include <algorithm>
#include <climits>

#include "editor/editor_commands.h"
#include "platform/term/cp437.h"
#include "platform/ui/scroll_bar.h"
#include "editor/indicator.h"

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : TWindow(bounds, "", number) {
  Options |= ofTileable;
  int w = Size.x, h = Size.y;
  // In a window 80 wide the indicator covers columns 2 to 15 and this bar 18 to 77.
  auto* horz = new TScrollBar(TRect(18, h - 1, w - 2, h));
  horz->Hide();
  Insert(horz);
  auto* vert = new TScrollBar(TRect(w - 1, 1, w, h - 1));
  vert->Hide();
  Insert(vert);
  auto* indicator = new TIndicator(TRect(2, h - 1, 16, h));
  indicator->Hide();
  Insert(indicator);
  TRect interior = GetExtent();
  interior.Grow(-1, -1);
  Editor = new TFileEditor(interior, horz, vert, indicator, fileName);
  Insert(Editor);
}

void TEditWindow::Close() {
  if (Editor->IsClipboard()) Hide();
  else TWindow::Close();
}

std::string TEditWindow::GetTitle(int maxSize) {
  std::string title = Editor->IsClipboard() ? "Clipboard"
                      : Editor->FileName.empty() ? "Untitled"
                                                 : Editor->FileName;
  // Without the clamp a negative maxSize would convert to a huge length and return the whole
  // title.
  return title.substr(0, static_cast<size_t>(std::max(maxSize, 0)));
}

std::string TEditWindow::FrameTitle(int maxSize) {
  // The full title is converted before the cut, so maxSize counts converted bytes.
  return NameToCp437(GetTitle(INT_MAX)).substr(0, static_cast<size_t>(std::max(maxSize, 0)));
}

void TEditWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmUpdateTitle) {
    if (Frame) Frame->DrawView();
    ClearEvent(event);
  }
}

const TPalette& TEditWindow::GetPalette() const {
  constexpr uint8_t m = kEditWindowMarkColors;
  constexpr uint8_t s = kEditorSyntaxColors;
  // Entry 11 gives 143 and entry 17 gives 149.
  static const TPalette palette{8, 9, 10, 11, 12, 13, 14, 15, m, m + 1, s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6};
  return palette;
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  min.x = kMinEditWindowWidth;
}
