#pragma once
// What an editor needs of its line:column indicator: the edit window
// builds it; the editor shows and hides it while it is active and hands it
// the caret's position.
#include "editor/editor_buffer.h"

class TView;

class TIndicatorLink {
 public:
  virtual ~TIndicatorLink() = default;
  virtual TView* LinkedView() = 0;
  virtual void SetValue(TEditorPoint position, bool modified) = 0;
};
