#pragma once
// The application object: menus, status line, the command dispatch and the
// IDE's settings for the whole run.
#include <cstdint>
#include <string>
#include <vector>

#include "app/help_app.h"
#include "config/ide_settings.h"
#include "toolchain/build_app.h"

class TEditWindow;
struct TMenuItem;

// The configuration's settings (ToolDir, LibDir, ObjDir, IncDir,
// DefaultMask) are fields of the application for the whole run; the build
// settings and the edit-window operations serve the build commands
// through TBuildApp.
class TIdeApp : public THelpApp, public TIdeSettings, public TBuildApp {
 public:
  TIdeApp();

  // The command-line arguments (without the program name); main() sets
  // them before constructing the application.
  static std::vector<std::string> Arguments;

  void HandleEvent(TEvent& event) override;
  // While the built-in debugger is active, the views of no help context
  // of their own take its status line.
  uint16_t GetHelpCtx() override;
  void Idle() override;

  // Flips one of the four Option toggles; its menu label decides the way.
  void ToggleMenuOption(uint16_t command);
  // Switches the syntax colours of every edit window, and the menu's mark.
  void SetSyntaxColors(bool on);
  // Follows the items chosen last from the menu bar down to the one with
  // command; nullptr when that path does not lead there.
  TMenuItem* FindChosenItem(uint16_t command);
  // The focused view is an edit window whose text is modified.
  bool CurrentEditorModified();
  void SaveCurrentEditor();

  // Opens an edit window on fileName, an untitled one when it is empty.
  void OpenEditWindow(const std::string& fileName) override;
  // The front view whose class is exactly TEditWindow, hidden ones too.
  TEditWindow* TopEditWindow() override;
  const std::string& ToolPrefix() const override { return ToolDir; }
  // The topic of the mnemonic, register or directive at the caret of the
  // focused edit window; the opcode index for any other word.
  uint16_t WordHelpTopic() override;

  TEditWindow* ClipWindow = nullptr;
  uint16_t NextWindowNo = 1;
  bool MakeBackup = true;

 private:
  void ReadConfiguration();
  void CreateClipWindow();
  // The question whether to save the focused, modified edit window first.
  void AskSaveBeforeBuild();

  // Actions of the command table.
  void CmNew();
  void CmOpen();
  void CmShowClipboard();
  template <uint16_t Command>
  void Toggle() { ToggleMenuOption(Command); }
  template <void (*Action)(TBuildApp&)>
  void Build() { Action(*this); }
  template <void (*Action)(TBuildApp&)>
  void SaveAndBuild() {
    AskSaveBeforeBuild();
    Action(*this);
  }
  void CmLastError();
  void CmChangeDir();
  void CmDirectories();
  void CmInfo();
  void CmHexCalc();
  void CmCalculator();
  void CmAsciiTable();
  void CmProgCalc();
  void CmPrint();
  void CmUserScreen();
  // The built-in debugger's commands, and F7 or F8 on an edit window
  // starting it.
  void DebuggerEvent(TEvent& event);

  struct TCommandRow;
  static const TCommandRow kCommandTable[];
};
