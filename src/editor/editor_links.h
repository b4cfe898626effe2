#pragma once
// What an editor needs of the views it keeps up to date: its two scroll
// bars and its line:column indicator. The views themselves are built by
// the edit window; the editor only shows and hides them while it is
// active and hands them its position.
#include "editor/editor_buffer.h"

class TView;

class TScrollBarLink {
 public:
  virtual ~TScrollBarLink() = default;
  // The bar as a view: shown and hidden by the editor, and the argument of
  // the cmScrollBarChanged broadcasts it sends.
  virtual TView* LinkedView() = 0;
  virtual int Value() const = 0;
  virtual void SetParams(int value, int min, int max, int pageStep, int arrowStep) = 0;
};

class TIndicatorLink {
 public:
  virtual ~TIndicatorLink() = default;
  virtual TView* LinkedView() = 0;
  virtual void SetValue(TEditorPoint position, bool modified) = 0;
};
