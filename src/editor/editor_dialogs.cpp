/*
 * Turns the editor's dialog codes into German message boxes and dialogs and hands the pressed
 * button back as a command code. EditorDialogHandler picks the case: plain messages go straight to
 * a box, those about a file pass through WithFileName first, and the find, replace and go-to cases
 * build a fresh dialog and run it on the caller's record. Text with umlauts is written in UTF-8
 * here and must go through ToCp437 before it is shown; pure ASCII text is the same in both and may
 * skip that.
 */
#include "editor/editor_dialogs.h"

#include <string>
#include <string_view>

#include "editor/editor_dialog.h"
#include "editor/frame_button.h"
#include "editor/search_options.h"
#include "platform/term/cp437.h"
#include "platform/ui/cluster.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/history.h"
#include "platform/ui/history_ids.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program.h"

namespace {

constexpr uint16_t kErrorBox = mfError | mfOKButton;
constexpr uint16_t kQuestionBox = mfInformation | mfYesNoCancel;
constexpr int kPromptWidth = 40;
constexpr int kPromptHeight = 7;

// The template must contain "%s", since replace throws when find returns npos. The name goes in
// after the search, so a "%s" within the name itself stays as it is.
std::string WithFileName(std::string_view utf8Template, const void* info) {
  std::string text = ToCp437(utf8Template);
  // The name as the file system holds it, shown in code page 437.
  std::string name = NameToCp437(*static_cast<const std::string*>(info));
  size_t at = text.find("%s");
  return text.replace(at, 2, name);
}

// An input line with its label and history arrow, inserted in that order.
TInputLine* InsertSearchField(TDialog* d, int top, int inputRight, std::string_view label,
                              int labelRight, uint8_t historyId) {
  // The label takes the row above the field and the arrow the three columns to its right, so top
  // must be at least 1 and the dialog wider than inputRight + 3.
  auto* input = new TInputLine(TRect(3, top, inputRight, top + 1), kSearchTextLength);
  d->Insert(input);
  d->Insert(new TLabel(TRect(2, top - 1, labelRight, top), ToCp437(label), input));
  d->Insert(new THistory(TRect(inputRight, top, inputRight + 3, top + 1), input, historyId));
  return input;
}

// The bounds need one row per item: the find dialog passes rows 5 to 7 for two, the replace dialog
// 8 to 12 for four. Another item means moving the buttons down too.
TCheckBoxes* OptionBoxes(const TRect& bounds, std::initializer_list<const char*> utf8Items) {
  std::vector<std::string> items;
  for (const char* item : utf8Items) items.push_back(ToCp437(item));
  return new TCheckBoxes(bounds, std::move(items));
}

// The titles are not converted, so okTitle has to be ASCII. Each button is 10 columns wide: with
// okLeft 10 and cancelLeft 21, one column stays free between them.
void InsertButtons(TDialog* d, int okLeft, int cancelLeft, int top, std::string_view okTitle) {
  d->Insert(new TFrameButton(TRect(okLeft, top, okLeft + 10, top + 3), okTitle, cmOK, bfDefault));
  d->Insert(new TFrameButton(TRect(cancelLeft, top, cancelLeft + 10, top + 3), "ABBRUCH", cmCancel,
                             bfNormal));
}

// Call this last, because the focus can only go to views that are already inserted.
TDialog* Finish(TDialog* d) {
  d->Options |= ofCentered;
  d->SelectNext(false);  // the first input line takes the focus
  return d;
}

uint16_t RunDialog(TDialog* d, void* record) { return Application->ExecuteDialog(d, record); }

// The file dialog's record holds the name: the current one going in, the
// chosen one coming out.
uint16_t SaveAsDialog(std::string& name) {
  TFileDialogRec record;
  record.Set(name);
  auto* d = new TFileDialog("*.*", "Speichern als", "~N~ame", fdOKButton, kSaveAsHistory);
  uint16_t answer = RunDialog(d, &record);
  // On cancel the caller's name stays untouched.
  if (answer != cmCancel) name = record.Get();
  return answer;
}

uint16_t ReplacePrompt(const TPoint& caret) {
  TRect bounds = ReplacePromptBounds(caret, DeskTop->MakeGlobal({0, 0}), DeskTop->Size);
  return MessageBoxRect(bounds, ToCp437("Soll dies ersetzt werden?"), kQuestionBox);
}

}  // namespace

TDialog* BuildFindDialog() {
  auto* d = new TDialog(TRect(0, 0, 38, 12), "SUCHE");
  InsertSearchField(d, 3, 32, "~S~uche nach..", 15, kSearchTextHistory);
  d->Insert(OptionBoxes(TRect(3, 5, 35, 7), {"~G~roß/Kleinschreibung", "~N~ur Großschreibung"}));
  InsertButtons(d, 9, 21, 8, "O~K~");
  return Finish(d);
}

TDialog* BuildReplaceDialog() {
  auto* d = new TDialog(TRect(0, 0, 40, 16), "Wiederholen");
  InsertSearchField(d, 3, 34, "~S~uche nach..", 15, kSearchTextHistory);
  InsertSearchField(d, 6, 34, "~E~rsetzen durch", 17, kReplaceTextHistory);
  d->Insert(OptionBoxes(TRect(3, 8, 37, 12), {"~G~roß/Kleinschreibung", "G~r~oßschreibung",
                                               "~E~rsetzen mit Bestätigung", "~A~lles durchsuchen"}));
  InsertButtons(d, 10, 21, 12, "O~K~");
  return Finish(d);
}

// Both fields share row 3 and are made directly, as InsertSearchField would add a history arrow to
// each.
TDialog* BuildGotoDialog() {
  auto* d = new TDialog(TRect(0, 0, 28, 8), ToCp437("Gehe zur Position"));
  auto* line = new TInputLine(TRect(3, 3, 10, 4), kGotoNumberLength);
  d->Insert(line);
  d->Insert(new TLabel(TRect(2, 2, 15, 3), "~S~palte", line));
  auto* column = new TInputLine(TRect(13, 3, 20, 4), kGotoNumberLength);
  d->Insert(column);
  d->Insert(new TLabel(TRect(12, 2, 25, 3), "~R~eihe", column));
  InsertButtons(d, 4, 16, 4, "O~k~");
  return Finish(d);
}

// The caret is in screen rows and the box in desktop rows, hence the origin in the sum. With an 80
// by 23 desktop at (0, 1) the box starts as columns 20 to 60, rows 1 to 8, and the limit is 8 + 1
// + 1 = 10. A caret on screen row 10 moves it down by 23 - 2 - 8 = 13, to rows 14 to 21; on row 11
// it stays on top.
TRect ReplacePromptBounds(TPoint caretOnScreen, TPoint desktopOrigin, TPoint desktopSize) {
  TRect r(0, 1, kPromptWidth, kPromptHeight + 1);
  r.Move((desktopSize.x - kPromptWidth) / 2, 0);
  int bottomOnScreen = r.b.y + desktopOrigin.y + 1;
  // Down until its bottom edge is two rows above the desktop's bottom.
  if (caretOnScreen.y <= bottomOnScreen) r.Move(0, desktopSize.y - 2 - r.b.y);
  return r;
}

// The code alone decides how info is cast, so the caller must pass exactly the type that belongs
// to it.
uint16_t EditorDialogHandler(int16_t dialog, void* info) {
  switch (dialog) {
    case edBufferFull: return MessageBox("Datei zu lang sorry.", kErrorBox);
    case edReadError: return MessageBox(WithFileName("Fehler beim Lesen von %s.", info), kErrorBox);
    case edWriteError:
      return MessageBox(WithFileName("Fehler beim schreiben von %s.", info), kErrorBox);
    case edCreateError:
      return MessageBox(WithFileName("Fehler beim erstellen von %s.", info), kErrorBox);
    case edSaveModified:
      return MessageBox(WithFileName("%s wurde geändert, speichern?", info), kQuestionBox);
    case edSaveUntitled: return MessageBox("Speichern unbenanntes Programm?", kQuestionBox);
    case edSaveAs: return SaveAsDialog(*static_cast<std::string*>(info));
    case edFind: return RunDialog(BuildFindDialog(), info);
    case edSearchFailed: return MessageBox("String nicht gefunden.", kErrorBox);
    case edReplace: return RunDialog(BuildReplaceDialog(), info);
    case edReplacePrompt: return ReplacePrompt(*static_cast<const TPoint*>(info));
    case edGotoPosition: return RunDialog(BuildGotoDialog(), info);
    // No is the default button here, so that a hasty Enter does not overwrite the other program's
    // changes.
    case edFileChanged:
      return MessageBox(WithFileName("%s wurde von einem anderen Programm geändert. Trotzdem überschreiben?", info),
                        mfWarning | mfYesButton | mfNoButton | mfDefaultNo);
    case edReloadFile:
      return MessageBox(WithFileName("%s wurde von einem anderen Programm geändert. Neu laden?", info),
                        mfInformation | mfYesButton | mfNoButton);
    case edBinaryFile:
      return MessageBox(WithFileName("%s enthält Nullbytes und ist keine Textdatei.", info),
                        kErrorBox);
    // An unknown code counts as cancelled, and nothing is shown.
    default: return cmCancel;
  }
}
