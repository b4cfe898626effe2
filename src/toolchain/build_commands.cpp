#include "toolchain/build_commands.h"

#include "editor/edit_window.h"
#include "platform/dos/directory_service.h"
#include "platform/dos/file_names.h"
#include "platform/ui/message_box.h"
#include "toolchain/build_app.h"
#include "toolchain/line_viewer.h"
#include "toolchain/output_capture.h"
#include "toolchain/tool_command.h"
#include "toolchain/tool_run.h"

namespace {

constexpr size_t kNameLength = 8;
// Titles are full paths and are not cut: a cut path names another file.
constexpr int kTitleLength = 4096;

std::string TopTitle(TBuildApp& app) {
  TEditWindow* w = app.TopEditWindow();
  return w ? w->GetTitle(kTitleLength) : std::string();
}

void Inform(const std::string& text) { MessageBox(text, mfInformation | mfOKButton); }

// The failure report: the result word, then the tool's output.
void ReportFailure(TBuildApp& app, uint16_t result) {
  Inform("Fehler. Exitcode = " + std::to_string(result));
  ShowTextFile(app, kToolOutputFile, true);
}

}  // namespace

TObjectName SplitObjectName(const std::string& title) {
  TPathParts parts = SplitDosPath(title);
  size_t dot = parts.Name.rfind('.');
  if (dot != std::string::npos && dot > 0) parts.Name.resize(dot);
  return {parts.Dir, parts.Name.substr(0, kNameLength)};
}

void AssembleFile(TBuildApp& app) {
  Inform("Datei " + TopTitle(app) + " wird assembliert");
  if (!PassableInTail(app.SourceFile)) {
    ReportUnpassableName(app.SourceFile);
    app.AssembleFailed = true;
    return;
  }
  uint16_t result = RunTool(AsmCommandLine(app), &app.AssemblyTrace);
  app.AssembleFailed = result != 0;
  if (result != 0)
    ReportFailure(app, result);
  else
    Inform("Erfolgreich assembliert.");
}

void LinkFile(TBuildApp& app) {
  TObjectName parts = SplitObjectName(TopTitle(app));
  std::string objName = parts.Name + ".OBJ";
  Inform("Datei " + objName + " wird gelinkt");
  if (!PassableInTail(objName)) {
    ReportUnpassableName(objName);
    return;
  }
  uint16_t result = RunTool(LinkCommandLine(app, objName), &app.LinkTrace);
  if (result != 0) {
    ReportFailure(app, result);
    return;
  }
  Inform("Link erfolgreich");
  // The linker writes the program beside the object file, into the
  // directory it ran in, wherever the source lies.
  app.ProgramName = DirectoryService().CurrentDirectory() + parts.Name + app.OutputExt;
}

void MakeProgram(TBuildApp& app) {
  AssembleFile(app);
  if (app.AssembleFailed) {
    app.AssembleFailed = false;
    return;
  }
  LinkFile(app);
}
