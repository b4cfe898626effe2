#pragma once
// The built-in debugger on the desktop: a session with its windows (CPU,
// Code, Speicher, Stapel, Programmbildschirm) laid out beside the source's
// edit window, whose lines show the next instruction and the breakpoints.
// It carries out the commands of its status line and runs the program in
// slices of the event loop's idle time.
//
// When the program ends, by itself, by Ctrl+\ or an emulation error, the
// windows show the last state and say why, and steps can still be taken
// back. Esc or Ctrl+F2 ends the session (so does closing the CPU window);
// the windows then keep the last state.
#include <array>
#include <memory>
#include <string>

#include "debugger/debug_session.h"
#include "debugger/debug_window.h"
#include "platform/ui/program.h"

class TCodeView;
class TCpuView;
class TEditWindow;
class TFileEditor;
class TMemoryView;
class TProgramPane;
class TStackView;
using TCpuWindow = TDebugViewWindow<TCpuView>;
using TCodeWindow = TDebugViewWindow<TCodeView>;
using TMemoryWindow = TDebugViewWindow<TMemoryView>;
using TStackWindow = TDebugViewWindow<TStackView>;
using TProgramWindow = TDebugViewWindow<TProgramPane>;

class TDebugger : public TIdleTask {
 public:
  // Takes the loaded session; sourceFile is the path of the source the
  // listing is of (its edit window is looked for on the desktop), empty
  // for none.
  TDebugger(std::unique_ptr<TDebugSession> session, std::string sourceFile);
  ~TDebugger() override;
  TDebugger(const TDebugger&) = delete;
  TDebugger& operator=(const TDebugger&) = delete;

  // The session goes on (its keys are on the status line).
  bool Active() const { return Active_; }
  TDebugSession& Session() { return *Session_; }

  // A command of the status line; false for any other.
  bool Command(uint16_t command);
  void RunTo(uint16_t segment, uint16_t offset);
  void ToggleBreakpointAt(uint16_t segment, uint16_t offset);
  void InstructionHelp(const TInstruction& instruction);
  // Ends the session; the windows keep the last state and show why.
  void End(std::string why);

  // Edits of the user; each window shows them.
  void SetRegisters(const TRegisters& registers);
  void SetByte(uint32_t linear, uint8_t value);

  // What the Code window's top line says: why the program stands still.
  std::string StateText() const;
  // The program runs or waits for a key: typed keys are its.
  bool ProgramTakesKeys() const { return Active_ && Session_->Running(); }

  int RunSlice() override;
  // A window has gone; the CPU window's going ends the session.
  void Forget(TDebugWindow* window);

  // The source's editor, when its window is open.
  TFileEditor* SourceEditor() const;
  TCpuWindow* Cpu = nullptr;
  TCodeWindow* Code = nullptr;
  TMemoryWindow* Memory = nullptr;
  TStackWindow* Stack = nullptr;
  TProgramWindow* Screen = nullptr;

 private:
  void OpenWindows();
  // The breakpoints of the source's marks, as addresses for the session.
  void SyncBreakpoints();
  // After a command's run began: runs its first slice at once.
  void Started();
  // After a run has stopped, or the state changed otherwise.
  void Refresh();
  void ShowExecutionLine();
  // Gives the focus back that the program screen took for a key.
  void RestoreFocus();
  void Notice(const std::string& text);
  // F4 and Ctrl+F8 at the source's caret.
  void RunToCaret();
  void ToggleBreakpointAtCaret();
  void ToggleBreakpointLine(int line);
  void StepBack();

  std::unique_ptr<TDebugSession> Session_;
  std::string SourceFile_;
  bool Active_ = true;
  std::string Notice_;
  // The window in front before the program screen took the focus for a
  // key the program waits for.
  TView* FocusBeforeKey_ = nullptr;
};

// The edit window of file (a full path) on the desktop; nullptr when none.
TEditWindow* EditWindowOf(const std::string& file);

// The desktop's places of the windows: the source and Code, Speicher
// below it on the left; CPU, Stapel and Programmbildschirm on the right.
struct TDebuggerLayout {
  TRect Source, Code, Memory, Cpu, Stack, Screen;
};
TDebuggerLayout LayOutDebugger(TPoint desk);
