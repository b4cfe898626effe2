#include "app/help_app.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/ide_commands.h"
#include "exec/exec_swap.h"
#include "help/help_file.h"
#include "help/help_window.h"
#include "platform/dos/dos_system.h"
#include "platform/dos/file_names.h"
#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_text.h"

namespace {

// Entries 128 to 135 of the application palette: the help window's frame,
// scroll bars, text and cross references; 136 and 137 (the edit window's
// kEditWindowMarkColors): the debugger's line of the next instruction and its
// breakpoint lines, which differ from the selection in every palette; 138
// to 142 (kDebugWindowColors): the debugger windows' normal text, what a
// step changed, the cursor, the next instruction and a breakpoint, which
// their marks (►, ■) tell apart where the palette has few looks; 143 to
// 149 (kEditorSyntaxColors): the edit windows' syntax colours of comments,
// strings, numbers, mnemonics, registers, directives and labels, which keep
// the editor's background, so that the selection stands out from all of
// them (without colours only the comments differ, dimmed).
const TPalette& HelpPalette(int setting) {
  static const TPalette color = StandardAppPalette(apColor) +
                                TPalette{0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E} + TPalette{0x30, 0x4F} +
                                TPalette{0x30, 0x3F, 0x1F, 0x2F, 0x4F} +
                                TPalette{0x17, 0x1B, 0x13, 0x1F, 0x1A, 0x1D, 0x1C};
  static const TPalette blackWhite = StandardAppPalette(apBlackWhite) +
                                     TPalette{0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70} +
                                     TPalette{0x78, 0x0F} + TPalette{0x07, 0x0F, 0x70, 0x0F, 0x78} +
                                     TPalette{0x08, 0x0F, 0x07, 0x0F, 0x07, 0x0F, 0x0F};
  static const TPalette monochrome = StandardAppPalette(apMonochrome) +
                                     TPalette{0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70} +
                                     TPalette{0x78, 0x0F} + TPalette{0x07, 0x0F, 0x70, 0x0F, 0x78} +
                                     TPalette{0x08, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};
  switch (setting) {
    case apBlackWhite: return blackWhite;
    case apMonochrome: return monochrome;
    default: return color;
  }
}

// Shown on the user's screen before the shell's prompt, so that the user
// knows how to come back: in lower case, which a POSIX shell knows and a
// DOS command processor takes as well.
constexpr const char* kShellGreeting = "\nVARNO: Mit exit kehren Sie zu VARNO zurück.\n";

}  // namespace

THelpApp::THelpApp(const TProgInit& init) : TBaseApp(init) { RegisterHelpTypes(); }

const TPalette& THelpApp::GetPalette() const { return HelpPalette(AppPalette); }

void THelpApp::GetEvent(TEvent& event) {
  TBaseApp::GetEvent(event);
  if (event.What != evCommand) return;
  // Every help request is taken here, so that F1 works inside a dialog too.
  switch (event.Message.Command) {
    case cmHelpContents: ShowHelp(hcHelpContents); break;
    case cmOpcodeHelp: ShowHelp(hcOpcodes); break;
    case cmHelpBack: ShowHelp(hcPrevTopic); break;
    case cmHelpIndex: ShowHelp(hcHelpContents); break;
    case cmHelpOnHelp: ShowHelp(hcHelpOnHelp); break;
    case cmHelpOnTopic: ShowHelp(event.Message.InfoWord); break;
    case cmWordHelp: ShowHelp(WordHelpTopic()); break;
    default: return;
  }
  ClearEvent(event);
}

uint16_t THelpApp::WordHelpTopic() { return hcOpcodes; }

std::string LocateHelpFile(const std::string& name, const std::string& exeDir) {
  for (const std::string& dir : {std::string(), exeDir}) {
    std::string found = ResolveFileName(JoinPath(dir, name));
    if (!found.empty() && IsPlainFile(found)) return found;
  }
  return {};
}

void THelpApp::ShowHelp(uint16_t topic) {
  if (HelpActive) {
    TEvent event;
    event.What = evCommand;
    event.Message.Command = cmHelpTopic;
    event.Message.InfoWord = topic;
    PutEvent(event);
    return;
  }
  HelpActive = true;
  // Read anew for every request: nothing of one help file outlives its window.
  auto hFile = std::make_unique<THelpFile>(std::make_unique<TBufStream>(LocateHelpFile(HelpFileName, GetExeDir())));
  if (hFile->Stream().Status != stOk) {
    hFile.reset();
    MessageBox(Centred(ToCp437("Hilfe-Datei nicht gefunden.")), mfError | mfOKButton);
  } else if (auto* w = static_cast<THelpWindow*>(ValidView(new THelpWindow(std::move(hFile), topic)))) {
    // It keeps to the desktop's room, frame and text in sight and the menu
    // and status lines uncovered, on a smaller screen too.
    w->Room = DeskTop;
    const TPoint room = DeskTop ? DeskTop->Size : Size;
    if (w->Size.x > room.x || w->Size.y > room.y)
      w->ChangeBounds(TRect(0, 0, std::min(w->Size.x, room.x), std::min(w->Size.y, room.y)));
    w->HelpCtx = hcHelpWindow;
    ExecView(w);
    Destroy(w);
  }
  HelpActive = false;
}

void THelpApp::RunDosShell() {
  Suspend();
  std::fputs(kShellGreeting, stdout);
  std::fflush(stdout);
  const int16_t result = ExecSwap("", "", kSwapAnywhere, kNeedAllMemory, true);
  Resume();
  // The status a shell ends with is that of the last command typed in it
  // (on DOS, EXIT always gave 0): only a shell that did not run is a failure.
  if (result != 0 && !LastChildStarted())
    MessageBox(Centred("Es ist ein Fehler aufgetreten, kann Dos nicht starten"), mfError | mfOKButton);
}

std::string GetExeDir() {
  return AddBackslash(SplitPath(RunningProgramPath()).Dir);
}

std::string AddBackslash(std::string dir) {
  if (!dir.empty() && dir.back() != ':' && dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}
