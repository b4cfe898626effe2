#include "app/ide_app.h"

#include "app/about_dialog.h"
#include "app/ide_menus.h"
#include "app/startup_files.h"
#include "config/config_file.h"
#include "editor/editor_dialog.h"
#include "editor/editor_dialogs.h"
#include "exec/env_var.h"
#include "platform/dos/short_string.h"
#include "platform/ui/desktop.h"

std::vector<std::string> TIdeApp::Arguments;

namespace {

TProgInit IdeInit() {
  return TProgInit{&MakeIdeStatusLine, &MakeIdeMenuBar, &TProgram::InitDeskTop};
}

}  // namespace

TIdeApp::TIdeApp() : THelpApp(IdeInit()) {
  ExeName = "VARNO.EXE";
  HelpFileName = "VARNO.HLP";
  EditorDialog = EditorDialogHandler;
  CreateClipWindow();
  NextWindowNo = 1;
  ExecuteDialog(new TAboutDialog, nullptr);

  TStartupFiles files = TakeStartupFiles(Arguments);
  SourceFile = files.SourceFile;
  OpenEditWindow(SourceFile);
  ErrorFile = files.ErrorFile;

  ReadConfiguration();
  DevelopMode = true;
  MakeBackup = true;
}

void TIdeApp::ReadConfiguration() {
  struct {
    const char* Key;
    std::string TIdeApp::*Field;
    const char* Default;
  } const keys[] = {
      {"BP-PFAD:", &TIdeApp::ToolDir, "C:\\BP\\BIN\\"},
      {"LibPfad:", &TIdeApp::LibDir, "C:\\BP\\LIB\\"},
      {"OBJPfad:", &TIdeApp::ObjDir, "C:\\BP\\OBJ\\"},
      {"INCPfad:", &TIdeApp::IncDir, "C:\\BP\\INC\\"},
      {"ENDUNG:", &TIdeApp::DefaultMask, "*.ASM"},
  };
  int error = 0;
  std::unique_ptr<TConfigList> list;
  std::string name = LocateConfigFile(GetEnvVar("PATH"));
  if (!name.empty()) list = ReadConfigFile(name, error);
  for (const auto& k : keys) {
    std::string value = k.Key;
    bool found = list && ConfigValue(value, *list, true) == 0;
    this->*k.Field = found ? CutString(value, kPathLength) : std::string(k.Default);
  }
  FreeConfig(list);
}
