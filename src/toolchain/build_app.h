#pragma once
// What the build commands need of the application: the settings they read
// and write for the whole run, and its edit-window operations. The
// application object derives from it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debugger/debugger.h"
#include "platform/dos/file_identity.h"

#include "toolchain/asm_options.h"
#include "toolchain/link_options.h"
#include "toolchain/message_walk.h"
#include "machine/text_video.h"
#include "toolchain/tool_run.h"

class TEditWindow;

class TBuildApp {
 public:
  virtual ~TBuildApp() = default;

  // The directory prefix of TASM.EXE and TLINK.EXE (the configuration's
  // BP-PFAD).
  virtual const std::string& ToolPrefix() const = 0;
  // The front edit window; the clipboard's counts, so there is one.
  virtual TEditWindow* TopEditWindow() = 0;
  virtual void OpenEditWindow(const std::string& fileName) = 0;

  std::string SourceFile;
  std::string ErrorFile;
  bool DevelopMode = true;
  bool AssembleFailed = false;
  std::string AsmOptions;
  std::string LinkOptions;
  std::string ProgramName;
  // The screen the last program run in the window left, for Alt+F5; a
  // program run through DOSBox since left its output on the terminal.
  std::optional<TTextScreen> LastProgramScreen;
  std::string OutputExt;
  // The dialogs reopen with the choices of their last closing.
  TAsmOptionsRec AsmOptionsRec;
  TLinkOptionsRec LinkOptionsRec;
  // The built-in debugger's session, and for each source the listing its
  // line marks were last anchored to.
  std::unique_ptr<TDebugger> Debugger;
  std::map<std::string, TFileIdentity> AnchoredListings;
  // What the last assembly and the last link left, each.
  TToolTrace AssemblyTrace;
  TToolTrace LinkTrace;
  // The message of the last tool output that Alt+F8 and Alt+F7 went to.
  TMessagePlace LastMessage;

  // The drives of the DOS tool run that left the file path as it is now;
  // nullptr when path is no output of such a run, or has changed since.
  const std::vector<TDosDrive>* DrivesOfOutput(const std::string& path) const;
};
