// Edit windows of the application and the commands that open or show them.
#include <typeinfo>

#include "app/ide_app.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "platform/term/cp437.h"
#include "platform/ui/chdir_dialog.h"
#include "platform/ui/desktop.h"
#include "platform/ui/file_dialog.h"

namespace {

constexpr uint8_t kOpenHistory = 1;
constexpr uint8_t kChangeDirHistory = 0;

TEditWindow* AsEditWindow(TView* v) { return dynamic_cast<TEditWindow*>(v); }

}  // namespace

void TIdeApp::CreateClipWindow() {
  auto* w = static_cast<TEditWindow*>(ValidView(new TEditWindow(DeskTop->GetExtent(), "", wnNoNumber)));
  if (!w) return;
  w->Hide();
  if (!InsertWindow(w)) return;
  ClipWindow = w;
  Clipboard = w->Editor;
  Clipboard->UndoEnabled = false;
}

void TIdeApp::OpenEditWindow(const std::string& fileName) {
  TRect r = GetExtent();
  r.b.y -= 2;
  // File names keep their full length: on POSIX a cut path names another
  // file.
  InsertWindow(new TEditWindow(r, fileName, static_cast<int16_t>(NextWindowNo)));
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

void TIdeApp::CmNew() { OpenEditWindow(""); }

void TIdeApp::CmOpen() {
  TFileDialogRec name;
  name.Set(DefaultMask);
  auto* d = new TFileDialog(DefaultMask, ToCp437("Datei öffnen"), ToCp437("~D~ateiname "),
                            fdOpenButton | fdOKButton, kOpenHistory);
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
