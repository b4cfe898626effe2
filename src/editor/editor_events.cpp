// Keyboard and mouse input of the editor view and its command table.
#include "editor/editor.h"
#include "editor/editor_commands.h"
#include "editor/editor_keys.h"
#include "editor/search_commands.h"

namespace {

constexpr int kWheelLines = 3;

uint16_t ShiftStateOf(const TEvent& event) {
  if (event.What & evMouse) return event.Mouse.ControlKeyState;
  if (event.What == evKeyDown) return event.KeyDown.ControlKeyState;
  return 0;
}

}  // namespace

void TEditor::ConvertEvent(TEvent& event) {
  if (event.What != evKeyDown) return;
  uint16_t command = ConvertKey(event.KeyDown.KeyCode, event.KeyDown.ControlKeyState, PrefixState);
  if (command == 0) return;
  if ((command >> 8) == 0xFF) {
    ClearEvent(event);
    return;
  }
  event.What = evCommand;
  event.Message.Command = command;
  event.Message.InfoPtr = nullptr;
}

void TEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  uint16_t shiftState = ShiftStateOf(event);
  ConvertEvent(event);
  bool center = !CaretVisible();
  uint8_t mode = Selecting || (shiftState & (kbLeftShift | kbRightShift)) ? smExtend : 0;

  switch (event.What) {
    case evMouseDown:
      if (event.Mouse.DoubleClick) mode |= smByLine;
      TrackMouse(event, mode);
      ClearEvent(event);
      break;
    case evMouseWheel:
      // Scrolls the view; the caret stays where it is, as in other editors.
      Lock();
      ScrollTo(ScrollPos.X, ScrollPos.Y + (event.Mouse.Buttons & mbWheelUp ? -kWheelLines : kWheelLines));
      Unlock();
      ClearEvent(event);
      break;
    case evKeyDown: {
      uint8_t c = event.KeyDown.CharCode();
      if (c == kTab || c >= 32) {
        TypeCharacter(c, center);
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.Message.Command == cmPasteText) {
        InsertPastedText(*static_cast<const std::string*>(event.Message.InfoPtr), center);
        ClearEvent(event);
        break;
      }
      // The search commands ask the user first and lock only around
      // each change they make.
      if (RunSearchCommand(event.Message.Command)) {
        ClearEvent(event);
        break;
      }
      Lock();
      if (ExecuteCommand(event.Message.Command, mode)) {
        TrackCaret(center);
        ClearEvent(event);
      }
      Unlock();
      break;
    case evBroadcast:
      if (event.Message.Command != cmScrollBarChanged) break;
      for (TScrollBar* bar : {HorzScrollBar, VertScrollBar}) {
        if (!bar || event.Message.InfoPtr != bar) continue;
        TEditorPoint scroll = ScrollPos;
        int16_t& coordinate = bar == HorzScrollBar ? scroll.X : scroll.Y;
        if (bar->Value != coordinate) {
          coordinate = static_cast<int16_t>(bar->Value);
          SetScrollPos(scroll);
          Update(ufView);
        }
        ClearEvent(event);
        break;
      }
      break;
  }
}

bool TEditor::RunSearchCommand(uint16_t command) {
  switch (command) {
    case cmFind: Find(*this); break;
    case cmReplace: Replace(*this); break;
    case cmSearchAgain: DoSearchReplace(*this); break;
    case cmGotoPosition: GotoPosition(*this); break;
    default: return false;
  }
  return true;
}

void TEditor::TrackMouse(TEvent& event, uint8_t mode) {
  do {
    Lock();
    if (event.What == evMouseAuto) {
      // Held still outside the view: scroll towards the mouse.
      TPoint mouse = MakeLocal(event.Mouse.Where);
      int x = ScrollPos.X, y = ScrollPos.Y;
      if (mouse.x < 0) --x;
      else if (mouse.x >= Size.x) ++x;
      if (mouse.y < 0) --y;
      else if (mouse.y >= Size.y) ++y;
      ScrollTo(x, y);
    }
    SetCaret(MouseOffset(event.Mouse.Where), mode);
    mode |= smExtend;
    Unlock();
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TEditor::TypeCharacter(uint8_t c, bool center) {
  Lock();
  // Overwrite replaces the character under the caret, never a line end.
  if (OverwriteMode && !HasSelection() && Caret != LineEnd(Caret)) SelectForDeletion(Caret, NextChar(Caret));
  InsertText(&c, 1, false);
  TrackCaret(center);
  Unlock();
}

// A paste goes in as it came, in one piece: no indentation is added and
// nothing in it is a key; a text the buffer has no room for is refused
// whole.
void TEditor::InsertPastedText(const std::string& text, bool center) {
  Lock();
  if (text.size() > kMaxBufferSize) BufferFull();
  else InsertText(text.data(), static_cast<uint16_t>(text.size()), false);
  TrackCaret(center);
  Unlock();
}

bool TEditor::ExecuteCommand(uint16_t command, uint8_t mode) {
  int page = Size.y - 1;
  switch (command) {
    case cmCut: ClipCut(); break;
    case cmCopy: ClipCopy(); break;
    case cmPaste: ClipPaste(); break;
    case cmClear: DeleteSelection(); break;
    case cmUndo: Undo(); break;
    case cmCharLeft: SetCaret(PrevChar(Caret), mode); break;
    case cmCharRight: SetCaret(NextChar(Caret), mode); break;
    case cmWordLeft: SetCaret(PrevWord(Caret), mode); break;
    case cmWordRight: SetCaret(NextWord(Caret), mode); break;
    case cmLineHome: SetCaret(LineStart(Caret), mode); break;
    case cmLineEnd: SetCaret(LineEnd(Caret), mode); break;
    case cmLineUp: SetCaret(LineMove(Caret, -1), mode); break;
    case cmLineDown: SetCaret(LineMove(Caret, 1), mode); break;
    case cmPageUp: SetCaret(LineMove(Caret, static_cast<int16_t>(-page)), mode); break;
    case cmPageDown: SetCaret(LineMove(Caret, static_cast<int16_t>(page)), mode); break;
    case cmTextHome: SetCaret(0, mode); break;
    case cmTextEnd: SetCaret(TextLen, mode); break;
    case cmNewLine: NewLine(); break;
    case cmBackspace: DeleteRange(PrevChar(Caret), Caret, true); break;
    case cmDeleteChar: DeleteRange(Caret, NextChar(Caret), true); break;
    case cmDeleteWord: DeleteRange(Caret, NextWord(Caret), false); break;
    case cmDeleteToLineStart: DeleteRange(LineStart(Caret), Caret, false); break;
    case cmDeleteToLineEnd: DeleteRange(Caret, LineEnd(Caret), false); break;
    case cmDeleteLine: DeleteRange(LineStart(Caret), NextLine(Caret), false); break;
    case cmToggleInsert: ToggleOverwrite(); break;
    case cmStartSelect: StartSelection(); break;
    case cmHideSelect: HideSelection(); break;
    case cmToggleIndent: AutoIndent = !AutoIndent; break;
    case cmIndentBlock: ShiftBlock(true); break;
    case cmOutdentBlock: ShiftBlock(false); break;
    default: return false;
  }
  return true;
}

void TEditor::SetCaret(uint16_t p, uint8_t mode) {
  uint16_t anchor = p;
  if (mode & smExtend) anchor = Caret == SelStart ? SelEnd : SelStart;
  if (p < anchor) {
    if (mode & smByLine) {
      p = PrevLine(NextLine(p));
      anchor = NextLine(PrevLine(anchor));
    }
    SetSelection(p, anchor, true);
  } else {
    if (mode & smByLine) {
      p = NextLine(p);
      anchor = PrevLine(NextLine(anchor));
    }
    SetSelection(anchor, p, false);
  }
}

void TEditor::NewLine() {
  static const uint8_t lineEnd[] = {kCR, kLF};
  // The line end replaces the selection, so the indentation is measured up
  // to its start: the bytes behind that are about to be deleted.
  uint16_t breakAt = SelStart;
  uint16_t lineStart = LineStart(breakAt);
  uint16_t indentEnd = lineStart;
  while (indentEnd < breakAt && (CharAt(indentEnd) == ' ' || CharAt(indentEnd) == kTab)) ++indentEnd;
  if (!InsertText(lineEnd, 2, false) || !AutoIndent) return;
  // The indentation lies before the line end just inserted, so it is
  // contiguous in front of the gap and untouched by the insertion.
  InsertBytes(&Buffer, lineStart, indentEnd - lineStart, UndoEnabled, false);
}

void TEditor::ToggleOverwrite() {
  OverwriteMode = !OverwriteMode;
  SetState(sfCursorIns, !GetState(sfCursorIns));
}
