// The commands the application carries out itself, after the windows and
// the framework have had their turn.
#include <climits>

#include "app/about_dialog.h"
#include "app/ide_app.h"
#include "app/ide_commands.h"
#include "app/ide_menus.h"
#include "toolchain/message_walk.h"
#include "config/directory_dialog.h"
#include "editor/edit_window.h"
#include "editor/search_options.h"
#include "editor/syntax_colors.h"
#include "gadgets/ascii_chart.h"
#include "gadgets/calculator.h"
#include "gadgets/hex_calculator.h"
#include "gadgets/prog_calculator.h"
#include "platform/term/cp437.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/message_box.h"
#include "print/print_file.h"
#include "toolchain/asm_options.h"
#include "toolchain/build_commands.h"
#include "toolchain/debug_program.h"
#include "toolchain/line_viewer.h"
#include "toolchain/link_options.h"
#include "toolchain/run_program.h"

struct TIdeApp::TCommandRow {
  uint16_t Command;
  void (TIdeApp::*Action)();
};

// Every action takes no parameters: the Toggle, Build and SaveAndBuild templates bind a command or
// a TBuildApp function at compile time to fit that form. The inherited RunDosShell converts to a
// TIdeApp member pointer implicitly.
const TIdeApp::TCommandRow TIdeApp::kCommandTable[] = {
    {cmNew, &TIdeApp::CmNew},
    {cmOpen, &TIdeApp::CmOpen},
    {cmShowClipboard, &TIdeApp::CmShowClipboard},
    {cmChangeDir, &TIdeApp::CmChangeDir},
    {cmDirectories, &TIdeApp::CmDirectories},
    {cmInfo, &TIdeApp::CmInfo},
    {cmShell, &TIdeApp::RunDosShell},
    {cmHexCalc, &TIdeApp::CmHexCalc},
    {cmCalculator, &TIdeApp::CmCalculator},
    {cmAsciiTable, &TIdeApp::CmAsciiTable},
    {cmProgCalc, &TIdeApp::CmProgCalc},
    {cmPrint, &TIdeApp::CmPrint},
    {cmToggleDevelop, &TIdeApp::Toggle<cmToggleDevelop>},
    {cmToggleBackup, &TIdeApp::Toggle<cmToggleBackup>},
    {cmToggleExtension, &TIdeApp::Toggle<cmToggleExtension>},
    {cmToggleSyntax, &TIdeApp::Toggle<cmToggleSyntax>},
    {cmAsmOptions, &TIdeApp::Build<EditAsmOptions>},
    {cmLinkOptions, &TIdeApp::Build<EditLinkOptions>},
    // The build commands ask first whether to save.
    {cmAssemble, &TIdeApp::SaveAndBuild<AssembleFile>},
    {cmLink, &TIdeApp::SaveAndBuild<LinkFile>},
    {cmMake, &TIdeApp::SaveAndBuild<MakeProgram>},
    {cmRunProgram, &TIdeApp::Build<RunProgram>},
    {cmDebugger, &TIdeApp::Build<RunDebugger>},
    {cmUserScreen, &TIdeApp::CmUserScreen},
    {cmRunInWindow, &TIdeApp::Build<RunInWindow>},
    {cmBuiltinDebugger, &TIdeApp::Build<StartBuiltinDebugger>},
    {cmLastError, &TIdeApp::CmLastError},
    {cmNextMessage, &TIdeApp::Build<NextMessage>},
    {cmPrevMessage, &TIdeApp::Build<PreviousMessage>},
};

// The base classes go first, then the debugger, then the table. A cleared event is no longer
// evCommand, so what one stage took is not carried out again by the next. A command without a row
// stays uncleared for the caller.
void TIdeApp::HandleEvent(TEvent& event) {
  THelpApp::HandleEvent(event);
  // Before the table, so that the debugger can claim a command that also has a row there.
  DebuggerEvent(event);
  if (event.What != evCommand) return;
  for (const TCommandRow& row : kCommandTable) {
    if (row.Command == event.Message.Command) {
      (this->*row.Action)();
      ClearEvent(event);
      return;
    }
  }
}

void TIdeApp::CmDirectories() { EditDirectories({ToolDir, LibDir, ObjDir, IncDir}); }

void TIdeApp::CmInfo() { ShowInfo(); }

// The calculators and the chart are not edit windows: they go straight
// into the desktop, without a window number; only the programmer's
// calculator is kept to one window.
void TIdeApp::CmHexCalc() { DeskTop->Insert(new THexCalculator); }
void TIdeApp::CmCalculator() { DeskTop->Insert(new TCalculator); }
void TIdeApp::CmAsciiTable() { DeskTop->Insert(new TAsciiChart); }
void TIdeApp::CmProgCalc() { OpenProgCalculator(); }

void TIdeApp::CmLastError() { ShowTextFile(*this, ErrorFile, true); }

void TIdeApp::CmPrint() {
  // The whole path: a title cut short would name another file.
  TEditWindow* front = TopEditWindow();
  // Without an edit window the name passed is empty.
  PrintFrontFile(front ? front->GetTitle(PATH_MAX) : "");
}

// For cmToggleBackup, 111, the bar's entry has command 0 and a submenu, so the loop moves to that
// submenu's Default, where 111 matches. An entry with another nonzero command ends the search with
// nullptr.
TMenuItem* TIdeApp::FindChosenItem(uint16_t command) {
  TMenuItem* item = MenuBar && MenuBar->Menu ? MenuBar->Menu->Default : nullptr;
  while (item && item->Command != command)
    item = item->Command == 0 && item->SubMenu ? item->SubMenu->Default : nullptr;
  return item;
}

void TIdeApp::ToggleMenuOption(uint16_t command) {
  TMenuItem* item = FindChosenItem(command);
  // When the last menu path ended elsewhere, neither the label nor the option changes, so the two
  // stay in step.
  if (!item) return;
  if (command == cmToggleExtension) {
    bool on = item->Param != kExtensionOn;
    item->Param = on ? kExtensionOn : kExtensionOff;
    DefaultMask = on ? "*.ASM" : "*.*";
    return;
  }
  // Any mark other than kToggleOn counts as off, so choosing such an item switches it on.
  bool on = item->Param != kToggleOn;
  item->Param = on ? kToggleOn : kToggleOff;
  // Has to leave before the assignment below, which takes every command other than cmToggleDevelop
  // for the backup toggle.
  if (command == cmToggleSyntax) {
    SetSyntaxColors(on);
    return;
  }
  (command == cmToggleDevelop ? DevelopMode : MakeBackup) = on;
  // The editor keeps its old file as NAME.BAK by its own option: the
  // toggle, whose help says it decides, switches that option too.
  if (command == cmToggleBackup) EditorOptions = on ? EditorOptions | eoBackupFiles : EditorOptions & ~eoBackupFiles;
}

void TIdeApp::SetSyntaxColors(bool on) {
  SyntaxColors = on;
  // Searched by command rather than along the path last chosen, because the constructor calls this
  // too, with no menu choice behind it. Without a menu bar the flag is still set.
  if (TMenuItem* item = MenuBar ? FindMenuItem(MenuBar->Menu, cmToggleSyntax) : nullptr)
    item->Param = on ? kToggleOn : kToggleOff;
  DeskTop->DrawView();
}

// Only a yes saves. After any other answer the text stays unsaved, and SaveAndBuild runs its
// action all the same.
void TIdeApp::AskSaveBeforeBuild() {
  if (!CurrentEditorModified()) return;
  if (MessageBox(ToCp437("Datei wurde verändert, soll vorher gespeichert werden?"),
                 mfWarning | mfYesButton | mfNoButton) == cmYes)
    SaveCurrentEditor();
}

