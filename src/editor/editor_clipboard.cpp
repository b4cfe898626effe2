// Block selection and the clipboard commands. The clipboard is an editor
// too; its content is its selection, and copies move the bytes once,
// straight between the two buffers.
#include "editor/editor.h"

void TEditor::StartSelection() {
  HideSelection();
  SetSelecting(true);
}

void TEditor::HideSelection() {
  SetSelecting(false);
  SetSelection(Caret, Caret, false);
}

bool TEditor::ClipCopy() {
  if (!Clipboard || IsClipboard()) return false;
  bool copied = Clipboard->InsertFrom(*this);
  SetSelecting(false);
  Update(ufStatus);
  return copied;
}

void TEditor::ClipCut() {
  if (ClipCopy()) DeleteSelection();
}

void TEditor::ClipPaste() {
  if (Clipboard && !IsClipboard()) InsertFrom(*Clipboard);
}
