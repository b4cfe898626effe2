/*
 * Brings the IDE up in its constructor: the editor's dialogs and the clipboard window first, then
 * the information dialog, the edit window for the command-line file and the saved settings. The
 * base class gets the makers of status line, menu bar and desktop beforehand.
 */
#include "app/ide_app.h"

#include "app/about_dialog.h"
#include "app/ide_menus.h"
#include "app/startup_files.h"
#include "config/config_file.h"
#include "config/ide_settings.h"
#include "editor/editor_dialog.h"
#include "editor/editor_dialogs.h"
#include "exec/env_var.h"
#include "platform/dos/printer_port.h"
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
  // Open for the whole run, as the printer port always was; a failure
  // here is tried again when something is printed.
  PrinterPort().Open();
  DevelopMode = true;
  MakeBackup = true;
  SetSyntaxColors(StartWithSyntaxColors);
}

void TIdeApp::ReadConfiguration() {
  int error = 0;
  std::unique_ptr<TConfigList> list;
  std::string name = LocateConfigFile(GetEnvVar("PATH"));
  if (!name.empty()) list = ReadConfigFile(name, error);
  // Replaces the whole TIdeSettings part at once, so a setting made before this call is lost.
  // Without a configuration file the list is null.
  static_cast<TIdeSettings&>(*this) = ReadIdeSettings(list.get());
  FreeConfig(list);
}
