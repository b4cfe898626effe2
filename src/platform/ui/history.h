#pragma once
// THistory: the small arrow beside an input line that drops down the
// history of its id. A click on it, or the Down key in the input line,
// opens the list; the entry chosen replaces the input line's text. The
// input line's text joins the history when the dialog ends with OK (the
// check of validity before the end is the moment).
#include <cstdint>

#include "platform/ui/view.h"

class TInputLine;
class THistoryWindow;

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  // Records the input line's text when the dialog ends with OK.
  bool Valid(uint16_t command) override;
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  virtual void RecordHistory(std::string_view s);

  TInputLine* Link;
  uint8_t HistoryId;

 private:
  void OpenList(TEvent& event);
};
