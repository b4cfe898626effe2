#pragma once
// The drop-down list of a history: a small window under the input line
// with the entries of one history id, newest first. Enter or a double
// click takes the focused entry (cmOK), Esc or a click outside ends it.
#include <string>

#include "platform/ui/list_viewer.h"
#include "platform/ui/window.h"

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId);

  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  uint8_t HistoryId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  // The entry chosen: the focused one.
  std::string GetSelection() const;

  THistoryViewer* Viewer = nullptr;
};
