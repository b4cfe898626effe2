#include "toolchain/debug_program.h"

#include "debugger/cpu_window.h"
#include "editor/edit_window.h"
#include "platform/dos/file_names.h"
#include "platform/dos/whole_file.h"
#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "toolchain/build_app.h"
#include "toolchain/run_program.h"

namespace {

// The marks follow the lines of the build they were anchored to. A new
// build anchors them anew; breakpoints whose lines moved in between are
// lost, as their addresses may be others now.
void AnchorMarks(TBuildApp& app, TFileEditor& editor, const std::string& listing) {
  TFileIdentity build = FileIdentityOf(listing);
  TFileIdentity& anchored = app.AnchoredListings[editor.FileName];
  TLineMarks& marks = editor.LineMarks;
  if (marks.Anchored() && anchored == build) return;
  if (marks.Anchored() && marks.Moved() && !marks.Breakpoints().empty()) {
    marks.ClearBreakpoints();
    MessageBox(ToCp437("Die Haltepunkte sind gelöscht: das Programm wurde neu übersetzt, und Zeilen haben sich "
                       "verschoben."),
               mfInformation | mfOKButton);
  }
  marks.Anchor(editor.Extent.Y);
  anchored = build;
}

// NAME.LST in the current directory, in any letter case; empty when
// there is none.
std::string ListingOf(const std::string& source) {
  std::string name = SplitPath(source).Name;
  return name.empty() ? std::string() : ResolveFileName(name.substr(0, name.rfind('.')) + ".LST");
}

}  // namespace

void StartBuiltinDebugger(TBuildApp& app) {
  if (app.ProgramName.empty()) return;
  if (app.Debugger && app.Debugger->Active() && app.Debugger->Cpu) {
    app.Debugger->Cpu->Select();
    return;
  }
  std::string params;
  if (!AskParameters(params)) return;
  const std::string source = app.SourceFile.empty() ? std::string() : FullPath(app.SourceFile);
  const std::string listingPath = ListingOf(source);
  std::string listing;
  if (!listingPath.empty()) ReadFileBytes(listingPath, listing);
  auto session = std::make_unique<TDebugSession>();
  std::string error;
  if (!session->Load(app.ProgramName, params, listing, error)) {
    MessageBox(error, mfError | mfOKButton);
    return;
  }
  // The windows of a session before go with it.
  app.Debugger.reset();
  if (!source.empty() && !EditWindowOf(source)) app.OpenEditWindow(source);
  TEditWindow* window = source.empty() ? nullptr : EditWindowOf(source);
  if (window && !listing.empty()) AnchorMarks(app, *window->Editor, listingPath);
  app.Debugger = std::make_unique<TDebugger>(std::move(session), window ? source : std::string());
  if (listing.empty())
    MessageBox(ToCp437("Kein Listing gefunden (die Assembler-Option /l schreibt es): der Debugger zeigt den Code "
                       "ohne Quellzeilen."),
               mfInformation | mfOKButton);
}
