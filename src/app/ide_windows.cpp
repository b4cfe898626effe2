// Edit windows of the application and the commands that open or show them.

#include <typeinfo>

#include "app/ide_app.h"
#include "app/ide_commands.h"
#include "editor/asm_words.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "platform/dos/file_names.h"
#include "platform/dos/text_rescue.h"
#include "platform/term/cp437.h"
#include "platform/ui/chdir_dialog.h"
#include "platform/ui/desktop.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/history_ids.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_text.h"

namespace {

TEditWindow* AsEditWindow(TView* v) { return dynamic_cast<TEditWindow*>(v); }

// A rescued text from an interrupted run lies beside the file, or in the
// home or a temporary directory: the user compares the two; neither is
// touched. One beside the file is named as it is shown there.
void WarnOfRescuedText(const std::string& fileName) {
  if (fileName.empty()) return;
  std::string rescue = LatestRescueFile(fileName);
  if (rescue.empty()) return;
  TPathParts parts = SplitPath(rescue);
  std::string name = parts.Dir == SplitPath(fileName).Dir ? parts.Name : rescue;
  MessageBox(Centred(ToCp437("Es gibt eine Notsicherung:")) + "\r" + Centred(NameToCp437(name)) + "\r" +
                 Centred(ToCp437("Beide Dateien bleiben unverändert.")),
             mfWarning | mfOKButton);
}

// Another VARNO has the file open: two sets of changes would overwrite
// each other, so the user decides whether to open it here too.
bool OpenAnyway(const TFileEditor& editor) {
  pid_t holder = editor.LockHolder();
  if (holder == 0) return true;
  std::string text = ToCp437("Die Datei ist schon in einem anderen VARNO geöffnet (Prozess " +
                             std::to_string(holder) + "). Trotzdem öffnen?");
  return MessageBox(text, mfWarning | mfYesButton | mfNoButton) == cmYes;
}

}  // namespace

void TIdeApp::CreateClipWindow() {
  auto* w = static_cast<TEditWindow*>(ValidView(new TEditWindow(DeskTop->GetExtent(), "", wnNoNumber)));
  if (!w) return;
  w->Hide();
  if (!InsertWindow(w)) return;
  ClipWindow = w;
  Clipboard = w->Editor;
  Clipboard->SetUndoEnabled(false);
}

void TIdeApp::OpenEditWindow(const std::string& fileName) {
  TRect r = GetExtent();
  r.b.y -= 2;
  // File names keep their full length: on POSIX a cut path names another
  // file.
  auto* w = static_cast<TEditWindow*>(InsertWindow(new TEditWindow(r, fileName, static_cast<int16_t>(NextWindowNo))));
  if (w) WarnOfRescuedText(w->Editor->FileName);
  if (w && !OpenAnyway(*w->Editor)) w->Close();
  // The number is used up even when the window did not open.
  ++NextWindowNo;
}

TEditWindow* TIdeApp::TopEditWindow() {
  return AsEditWindow(DeskTop->FirstThat([](TView* v) { return typeid(*v) == typeid(TEditWindow); }));
}

bool TIdeApp::CurrentEditorModified() {
  TEditWindow* w = AsEditWindow(DeskTop->Current);
  return w && w->Editor->Modified;
}

void TIdeApp::SaveCurrentEditor() {
  if (TEditWindow* w = AsEditWindow(DeskTop->Current)) w->Editor->Save();
}

uint16_t TIdeApp::WordHelpTopic() {
  TEditWindow* w = AsEditWindow(DeskTop->Current);
  const TAsmWord* word = w ? FindAsmWord(AsmWordAt(*w->Editor, w->Editor->Caret)) : nullptr;
  return word ? word->HelpContext : static_cast<uint16_t>(hcOpcodes);
}

void TIdeApp::CmNew() { OpenEditWindow(""); }

void TIdeApp::CmOpen() {
  TFileDialogRec name;
  name.Set(DefaultMask);
  auto* d = new TFileDialog(DefaultMask, ToCp437("Datei öffnen"), ToCp437("~D~ateiname "),
                            fdOpenButton | fdOKButton, kOpenFileHistory);
  if (ExecuteDialog(d, &name) == cmCancel) return;
  OpenEditWindow(name.Get());
  SourceFile = name.Get();
}

void TIdeApp::CmShowClipboard() {
  if (!ClipWindow) return;
  ClipWindow->Select();
  ClipWindow->Show();
}

void TIdeApp::CmChangeDir() { ExecuteDialog(new TChDirDialog(cdNormal, kChangeDirHistory), nullptr); }
