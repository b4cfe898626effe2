#pragma once
// TIndicator: the caret's line and column on the bottom line of an edit
// window's frame, with ☼ in its first cell while the text is modified.
// The colon stays on cell 7, so line numbers grow to the left and columns
// to the right.
#include "editor/editor_links.h"
#include "platform/ui/view.h"

class TIndicator : public TView, public TIndicatorLink {
 public:
  explicit TIndicator(const TRect& bounds);

  void Draw() override;
  const TPalette& GetPalette() const override;
  // Redraws when the window starts or stops being dragged: the frame line
  // it sits on changes from double to single.
  void SetState(uint16_t aState, bool enable) override;

  TView* LinkedView() override { return this; }
  void SetValue(TEditorPoint position, bool modified) override;

  TEditorPoint Position;
  bool Modified = false;
};
