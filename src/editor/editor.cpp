/*
 * Joins the text buffer to its view: setup and teardown, resizing, activation and the enabling of
 * commands. The buffer base is built first and reports to this view only after SetLink. Activation
 * then drives the rest: SetState shows or hides the linked views and refreshes the commands, whose
 * states depend on the selection, the undo counters and the shared Clipboard pointer.
 */
#include "editor/editor.h"

#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/editor_dialog.h"

TEditor* Clipboard = nullptr;

TEditor::TEditor(const TRect& bounds, TScrollBar* horzScrollBar, TScrollBar* vertScrollBar,
                 TIndicatorLink* indicator, uint16_t capacity)
    : TEditor(bounds, horzScrollBar, vertScrollBar, indicator, MakeFixedStorage(capacity)) {}

TEditor::TEditor(const TRect& bounds, TScrollBar* horzScrollBar, TScrollBar* vertScrollBar,
                 TIndicatorLink* indicator, std::unique_ptr<TEditorStorage> storage)
    : TView(bounds),
      TEditorBuffer(std::move(storage)),
      HorzScrollBar(horzScrollBar),
      VertScrollBar(vertScrollBar),
      Indicator(indicator) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Options |= ofSelectable;
  EventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;
  ShowCursor();
  SetLink(this);
  // A failed allocation leaves the object constructed but invalid, and Valid then returns false.
  if (!EditorValid) BufferFull();
}

void TEditor::BufferFull() { EditorDialog(edBufferFull, nullptr); }

TEditor::~TEditor() {
  // UpdateCommands reads through this pointer, so it must not outlive the editor.
  if (Clipboard == this) Clipboard = nullptr;
}

bool TEditor::IsClipboard() const { return Clipboard == this; }

bool TEditor::Valid(uint16_t) { return EditorValid; }

const TPalette& TEditor::GetPalette() const {
  // Normal and selected text of the owning window, its colours of the line
  // marks, then those of the syntax classes from Comment to Label (the
  // edit window's).
  static const TPalette palette{6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  // Entry 5, the first syntax class, maps to the window's entry 11, which maps to the
  // application's 143.
  return palette;
}

void TEditor::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // With 100 lines and 20 rows the top line is at most 80; text shorter than the view gives a
  // negative limit, raised to 0.
  SetScrollPos({static_cast<int16_t>(std::max(0, std::min<int>(ScrollPos.X, Extent.X - Size.x))),
                static_cast<int16_t>(std::max(0, std::min<int>(ScrollPos.Y, Extent.Y - Size.y)))});
  Update(ufView);
}

void TEditor::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (!(aState & sfActive)) return;
  // Scroll bars and indicator show only while their editor is active.
  TView* links[] = {HorzScrollBar, VertScrollBar, Indicator ? Indicator->LinkedView() : nullptr};
  for (TView* link : links) {
    if (!link) continue;
    if (enable) link->Show();
    else link->Hide();
  }
  // Runs after TView::SetState, since SetCommandState reads the new sfActive: losing activation
  // disables every command listed there.
  UpdateCommands();
}

void TEditor::SetCommandState(uint16_t command, bool enable) {
  if (enable && GetState(sfActive)) EnableCommand(command);
  else DisableCommand(command);
}

void TEditor::UpdateCommands() {
  SetCommandState(cmUndo, UndoDeleted != 0 || UndoInserted != 0);
  // For the clipboard itself, cut, copy and paste keep whatever state they had.
  if (!IsClipboard()) {
    SetCommandState(cmCut, HasSelection());
    SetCommandState(cmCopy, HasSelection());
    SetCommandState(cmPaste, Clipboard && Clipboard->HasSelection());
  }
  SetCommandState(cmClear, HasSelection());
  SetCommandState(cmFind, true);
  SetCommandState(cmReplace, true);
  SetCommandState(cmSearchAgain, true);
}
