#pragma once
// The editor's links. A buffer reports to its view: which parts of the
// screen a change touches, that a change found no room; and it asks how
// many rows the view shows.
#include "editor/editor_buffer.h"

class TView;

class TBufferLink {
 public:
  virtual ~TBufferLink() = default;
  virtual void Update(uint8_t flags) = 0;  // uf... flags
  // Text lines first..last look different (a selection moved over them):
  // the next Update draws them.
  virtual void UpdateLines(int first, int last) = 0;
  virtual int16_t VisibleRows() const = 0;
  virtual void BufferFull() = 0;
};

// What an editor needs of its line:column indicator: the edit window
// builds it; the editor shows and hides it while it is active and hands it
// the caret's position.
class TIndicatorLink {
 public:
  virtual ~TIndicatorLink() = default;
  virtual TView* LinkedView() = 0;
  virtual void SetValue(TEditorPoint position, bool modified) = 0;
};
