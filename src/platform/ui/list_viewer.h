#pragma once
// TListViewer: a list of Range items in NumCols columns with a focus bar,
// moved by the arrow and page keys and the mouse. Space or a double click
// selects the focused item (SelectItem, announced to the owner as
// cmListItemSelected). The vertical scroll bar follows the focus; the
// horizontal one, if any, shifts the texts.
#include <string>

#include "platform/ui/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  // The text of item, cut to maxLen characters.
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item) const { return item == Focused; }
  virtual void SelectItem(int item);
  // Moves the focus to item (clamped) and scrolls it into sight.
  virtual void FocusItem(int item);
  void SetRange(int range);

  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;
  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;

 private:
  int ColumnWidth() const { return NumCols > 0 ? Size.x / NumCols : Size.x; }
  int ItemsShown() const { return Size.y * NumCols; }
  // The item under a point of the view (may lie beyond Range).
  int ItemAt(TPoint local) const;
  bool HandleKey(TEvent& event);
  void UpdateBars();
};
