/*
 * Runs the editor's search, replace and go-to commands. Find and Replace fill a record from the
 * remembered texts and options, show the dialog and, unless it is cancelled, store the answers and
 * enter DoSearchReplace. That loop works from the remembered values alone, so it can also run
 * again without a dialog. Search selects one match at a time, and the loop replaces it if asked
 * to.
 */
#include "editor/search_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "editor/search_options.h"
#include "editor/text_search.h"
#include "platform/dos/dos_text.h"

void Find(TEditor& editor) {
  TFindRecord record;
  record.Find.Set(FindText);
  record.Options = EditorOptions;
  if (EditorDialog(edFind, &record) == cmCancel) return;
  FindText = record.Find.Get();
  // The replace bit is cleared here and set in Replace, so a repeated search does again what the
  // last dialog asked for.
  EditorOptions = record.Options & ~eoDoReplace;
  DoSearchReplace(editor);
}

void Replace(TEditor& editor) {
  TReplaceRecord record;
  record.Find.Set(FindText);
  record.Replace.Set(ReplaceText);
  record.Options = EditorOptions;
  if (EditorDialog(edReplace, &record) == cmCancel) return;
  FindText = record.Find.Get();
  ReplaceText = record.Replace.Get();
  EditorOptions = record.Options | eoDoReplace;
  DoSearchReplace(editor);
}

void DoSearchReplace(TEditor& editor) {
  constexpr uint16_t replaceAll = eoReplaceAll | eoDoReplace;
  bool foundAny = false;
  uint16_t answer;
  do {
    // cmCancel ends the loop, and it stands unless a match is found in replace mode. A plain find
    // therefore stops after one match even with eoReplaceAll set, while any prompt answer other
    // than cmCancel goes on to the next match.
    answer = cmCancel;
    if (!Search(editor, FindText, EditorOptions)) {
      // A replace-all run ends silently at the end of the text, but one
      // that found nothing at all says so.
      if ((EditorOptions & replaceAll) != replaceAll || !foundAny) EditorDialog(edSearchFailed, nullptr);
    } else {
      foundAny = true;
      if (EditorOptions & eoDoReplace) {
        answer = cmYes;
        if (EditorOptions & eoPromptReplace) {
          // The caret's place in the text less the scroll offset is its place in the view, which
          // is made global for the prompt.
          TPoint caret = editor.MakeGlobal(
              {editor.CaretPos.X - editor.ScrollPos.X, editor.CaretPos.Y - editor.ScrollPos.Y});
          answer = EditorDialog(edReplacePrompt, &caret);
        }
        if (answer == cmYes) {
          editor.Lock();
          editor.InsertText(ReplaceText.data(), static_cast<uint16_t>(ReplaceText.size()), false);
          editor.TrackCaret(false);
          editor.Unlock();
        }
      }
    }
  } while (answer != cmCancel && (EditorOptions & eoReplaceAll));
}

bool Search(TEditor& editor, std::string_view text, uint16_t options) {
  std::optional<uint16_t> at = FindMatch(editor, text, options);
  if (!at) return false;
  editor.Lock();
  editor.SetSelection(*at, static_cast<uint16_t>(*at + text.size()), false);
  editor.TrackCaret(!editor.CaretVisible());
  editor.Unlock();
  return true;
}

int16_t ParseGotoNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == text.size()) return 0;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    // Kept to 16 bits at each digit, so long input wraps instead of overflowing: "70000" gives
    // 4464, and "40000" comes out as -25536.
    value = (value * 10 + static_cast<uint32_t>(text[i] - '0')) & 0xFFFF;
  }
  return static_cast<int16_t>(negative ? 0x10000 - value : value);
}

void GotoPosition(TEditor& editor) {
  TGotoRecord record;
  record.Line.Set(CutString(std::to_string(editor.CaretPos.Y + 1), kGotoNumberLength));
  record.Column.Set(CutString(std::to_string(editor.CaretPos.X + 1), kGotoNumberLength));
  if (EditorDialog(edGotoPosition, &record) != cmOK) return;
  // Positions are shown from 1 but kept from 0. Zero, negative and unreadable input all become 1.
  int line = std::max<int>(ParseGotoNumber(record.Line.Get()), 1);
  int column = std::max<int>(ParseGotoNumber(record.Column.Get()), 1);
  // Both distances are taken before the caret moves; dX has to count from the old column.
  int dY = (line - 1) - editor.CaretPos.Y;
  int dX = (column - 1) - editor.CaretPos.X;

  editor.Lock();
  editor.SetCaret(editor.LineMove(editor.Caret, static_cast<int16_t>(dY)), 0);
  // The column is reached in character steps from the old column, so a
  // tab or a line end counts as one step and steps cross line ends.
  uint16_t p = editor.Caret;
  for (; dX < 0 && p > 0; ++dX) p = editor.PrevChar(p);
  for (; dX > 0 && p < editor.TextLen; --dX) p = editor.NextChar(p);
  editor.SetCaret(p, 0);
  editor.TrackCaret(true);
  editor.Unlock();
}
