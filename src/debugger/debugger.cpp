/*
 * Turns debugger commands into runs of the session, carries those out in short slices and shows
 * the result in the windows and the source's editor. A stepping or run command first sets the
 * session's goal; Started then sets the idle task and runs one slice, and later RunSlice calls go
 * on until the session stops and Refresh redraws everything. End clears Active_, after which
 * commands and slices are refused. A window pointer is null once its window has reported to
 * Forget, so it is checked before use. Source lines count from 1 in the map but from 0 in the
 * editor's marks, hence the + 1 and - 1.
 */
#include "debugger/debugger.h"

#include <algorithm>

#include "debugger/code_window.h"
#include "debugger/cpu_window.h"
#include "debugger/debugger_commands.h"
#include "debugger/memory_window.h"
#include "debugger/program_window.h"
#include "debugger/stack_window.h"
#include "editor/asm_words.h"
#include "editor/edit_window.h"
#include "help/help_commands.h"
#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/status_line.h"

namespace {

// One slice of the idle time, and the rest of a program that polls the
// keyboard without finding a key.
constexpr auto kSlice = std::chrono::milliseconds(15);
constexpr int kPollRestMs = 10;

void Redraw(TDebugWindow* w) {
  if (w) w->Refresh();
}

// Posts the request as an event instead of opening the help from here, so it is handled after the
// current command has returned. Without an application nothing happens.
void AskHelp(uint16_t topic) {
  TEvent event;
  event.What = evCommand;
  event.Message.Command = cmHelpOnTopic;
  event.Message.InfoWord = topic;
  if (Application) Application->PutEvent(event);
}

// Takes void pointers so that pointers to different window classes can be compared without looking
// into the objects.
bool SameWindow(const void* a, const void* b) { return a == b; }

}  // namespace

TEditWindow* EditWindowOf(const std::string& file) {
  if (!DeskTop || file.empty()) return nullptr;
  // The cast is sound because the predicate accepts a view only after its dynamic_cast succeeded;
  // no match stays nullptr. File names must be equal character by character.
  return static_cast<TEditWindow*>(DeskTop->FirstThat([&](TView* v) {
    auto* w = dynamic_cast<TEditWindow*>(v);
    return w && !w->Editor->IsClipboard() && w->Editor->FileName == file;
  }));
}

// A desktop of 80 x 23 gives right = min(max(28, 26), 40) = 28 and left = 52; codeTop is 9,
// memoryTop 23 - 5 = 18, stackTop 8 and screenTop 8 + 15 * 2 / 5 = 14. Neighbours share these
// edges, so the six rectangles leave no gap. The order of the result must match the fields of
// TDebuggerLayout.
TDebuggerLayout LayOutDebugger(TPoint desk) {
  // A wide terminal gives the right column (and the program's screen) more.
  const int right = std::min(std::max<int>(kCpuWindowSize.x, desk.x / 3), desk.x / 2);
  const int left = desk.x - right;
  const int codeTop = desk.y * 2 / 5, memoryTop = desk.y - std::max(5, desk.y / 5);
  const int stackTop = std::min<int>(kCpuWindowSize.y, desk.y / 2), screenTop = stackTop + (desk.y - stackTop) * 2 / 5;
  return {TRect(0, 0, left, codeTop),           TRect(0, codeTop, left, memoryTop),
          TRect(0, memoryTop, left, desk.y),    TRect(left, 0, desk.x, stackTop),
          TRect(left, stackTop, desk.x, screenTop), TRect(left, screenTop, desk.x, desk.y)};
}

TDebugger::TDebugger(std::unique_ptr<TDebugSession> session, std::string sourceFile)
    : Session_(std::move(session)), SourceFile_(std::move(sourceFile)) {
  OpenWindows();
  if (Application) Application->SetIdleTask(this);
  SyncBreakpoints();
  Refresh();
}

TDebugger::~TDebugger() {
  // Ending first takes this object off as the application's idle task, while the session and the
  // windows still exist for the redraw.
  if (Active_) End({});
  for (TDebugWindow* w : std::array<TDebugWindow*, 5>{Cpu, Code, Memory, Stack, Screen}) {
    if (!w) continue;
    // Cuts the way back, so the window's destructor does not call Forget on a debugger that is
    // itself being destroyed.
    w->Debugger = nullptr;
    TView::Destroy(w);
  }
}

void TDebugger::OpenWindows() {
  if (!DeskTop) return;
  TDebuggerLayout at = LayOutDebugger(DeskTop->Size);
  if (TEditWindow* source = EditWindowOf(SourceFile_)) source->Locate(at.Source);
  DeskTop->Insert(Screen = new TProgramWindow(at.Screen, *this));
  DeskTop->Insert(Stack = new TStackWindow(at.Stack, *this));
  DeskTop->Insert(Memory = new TMemoryWindow(at.Memory, *this));
  DeskTop->Insert(Cpu = new TCpuWindow(at.Cpu, *this));
  DeskTop->Insert(Code = new TCodeWindow(at.Code, *this));
  // Selected after the insertions, so the source has the focus when the session opens.
  if (TEditWindow* source = EditWindowOf(SourceFile_)) source->Select();
}

TFileEditor* TDebugger::SourceEditor() const {
  TEditWindow* w = EditWindowOf(SourceFile_);
  return w ? w->Editor : nullptr;
}

void TDebugger::Forget(TDebugWindow* window) {
  // Called from the window's destructor: it is compared by address only.
  const bool cpu = SameWindow(window, Cpu);
  // Cleared before End below, whose Refresh would otherwise draw the window that is being
  // destroyed. That is why the answer is kept in cpu.
  if (cpu) Cpu = nullptr;
  if (SameWindow(window, Code)) Code = nullptr;
  if (SameWindow(window, Memory)) Memory = nullptr;
  if (SameWindow(window, Stack)) Stack = nullptr;
  if (SameWindow(window, Screen)) Screen = nullptr;
  if (SameWindow(window, FocusBeforeKey_)) FocusBeforeKey_ = nullptr;
  if (cpu) End(ToCp437("Debugger beendet"));
}

bool TDebugger::Command(uint16_t command) {
  if (!Active_) return false;
  switch (command) {
    case cmDebugStepInto: Session_->StepInto(); break;
    case cmDebugStepOver: Session_->StepOver(); break;
    case cmDebugRun: Session_->Run(); break;
    case cmDebugRunToCursor: RunToCaret(); return true;
    case cmDebugToggleBreakpoint: ToggleBreakpointAtCaret(); return true;
    case cmDebugStepBack: StepBack(); return true;
    case cmDebugEnd: End(ToCp437("Debugger beendet")); return true;
    case cmDebugBreak:
      // Ends it, a run too; the way back stays.
      Session_->Machine().Break();
      // Does nothing when no run is in progress, so the Refresh after it is needed for a program
      // that was standing still.
      RunSlice();
      Refresh();
      return true;
    case cmDebugHelp: {
      // The topic of the debugger's window in front, else the debugger's.
      uint16_t topic = DeskTop && DeskTop->Current ? DeskTop->Current->HelpCtx : uint16_t{hcDebugger};
      AskHelp(topic >= hcDebuggerFirst && topic <= hcDebuggerLast ? topic : uint16_t{hcDebugger});
      return true;
    }
    default: return false;
  }
  // Reached only by the two steps and the plain run; the other commands have returned by now,
  // RunToCaret having called Started itself if it found a target.
  Started();
  return true;
}

void TDebugger::Started() {
  Notice({});
  if (Application) Application->SetIdleTask(this);
  // The session refuses to begin a run on an ended program, so the user is told why nothing moves.
  if (Session_->Ended()) {
    Notice(ToCp437("Das Programm ist zu Ende: Shift+F7 geht zurück, Esc beendet den Debugger."));
    return;
  }
  RunSlice();
}

// Gives -1 when there is nothing to go on with: no run, one that has just stopped, or a program
// waiting for a key. A program that polls the keyboard gives 10, any other running one 0.
int TDebugger::RunSlice() {
  if (!Active_ || !Session_->Running()) return -1;
  bool running = Session_->Continue(kSlice);
  const bool waiting = running && Session_->Machine().State() == TMachineState::WaitingForKey;
  if (running) {
    // The program waits for a key: where it is typed comes to the front.
    if (waiting && Screen && DeskTop && DeskTop->Current != Screen) {
      // Remembered only when another window is in front; otherwise a second wait would store the
      // program screen itself and RestoreFocus would lead nowhere.
      FocusBeforeKey_ = DeskTop->Current;
      Screen->Select();
    }
    // During a run only these two windows are kept up to date; the others follow in the Refresh
    // once it stops.
    if (Screen) Screen->Refresh();
    if (Code) Code->Refresh();
    return waiting ? -1 : Session_->Machine().Polling() ? kPollRestMs : 0;
  }
  RestoreFocus();
  Refresh();
  return -1;
}

void TDebugger::RestoreFocus() {
  if (!FocusBeforeKey_) return;
  FocusBeforeKey_->Select();
  FocusBeforeKey_ = nullptr;
}

void TDebugger::Refresh() {
  ShowExecutionLine();
  for (TDebugWindow* w : std::array<TDebugWindow*, 5>{Cpu, Code, Memory, Stack, Screen}) Redraw(w);
}

void TDebugger::ShowExecutionLine() {
  TFileEditor* editor = SourceEditor();
  if (!editor) return;
  TLineMarks& marks = editor->LineMarks;
  // While the program runs or after its end the line is 0, so the mark becomes -1, no line. A
  // current line of 12 becomes mark 11.
  const int line = Active_ && !Session_->Ended() && !Session_->Running() ? Session_->CurrentLine() : 0;
  // Most steps stay on their line: the editor is drawn only for a move.
  if (marks.Execution() == line - 1) return;
  marks.SetExecution(line - 1);
  // The mark belongs to the source as it was built; the caret needs the line's present place, and
  // stays put when there is none.
  int now = marks.Now(line - 1);
  if (now >= 0) {
    editor->SetCaret(editor->LineMove(0, static_cast<int16_t>(now)), 0);
    editor->TrackCaret(false);
  }
  editor->DrawView();
}

std::string TDebugger::StateText() const {
  // The order is the precedence: a notice hides everything else until it is cleared, and an end
  // reason comes before the running and breakpoint texts.
  if (!Notice_.empty()) return Notice_;
  std::string end = Session_->EndText();
  if (!end.empty()) return end;
  if (Session_->Running()) {
    return ToCp437(Session_->Machine().State() == TMachineState::WaitingForKey
                       ? "Das Programm wartet auf eine Taste (im Programmbildschirm)"
                       : "Das Programm läuft ... Strg+\\ bricht ab");
  }
  if (Session_->AtBreakpoint()) return ToCp437("Angehalten am Haltepunkt");
  return {};
}

void TDebugger::Notice(const std::string& text) {
  if (text == Notice_) return;
  Notice_ = text;
  if (StatusLine) StatusLine->SetNotice(text);
  if (Code) Code->Refresh();
}

void TDebugger::End(std::string why) {
  if (!Active_) return;
  Session_->End(std::move(why));
  // Must come before Refresh, which then takes the execution mark off the source. With the notice
  // cleared as well, StateText falls through to the reason just given to the session.
  Active_ = false;
  Notice_.clear();
  if (StatusLine) StatusLine->SetNotice({});
  if (Application) Application->SetIdleTask(nullptr);
  if (FocusBeforeKey_) FocusBeforeKey_ = nullptr;
  Refresh();
}

// Rebuilds the whole set from the editor's marks, which are the master copy. Marked lines without
// code are left out, and without an open source editor the set is empty.
void TDebugger::SyncBreakpoints() {
  std::set<uint32_t> linear;
  if (TFileEditor* editor = SourceEditor()) {
    for (int built : editor->LineMarks.Breakpoints())
      if (auto offset = Session_->Map().OffsetOf(built + 1)) linear.insert(Linear(Session_->CodeSegment(), *offset));
  }
  Session_->SetBreakpoints(std::move(linear));
}

void TDebugger::RunTo(uint16_t segment, uint16_t offset) {
  if (!Active_) return;
  Session_->RunTo(segment, offset);
  Started();
}

void TDebugger::RunToCaret() {
  TFileEditor* editor = SourceEditor();
  const TSourceMap& map = Session_->Map();
  if (map.Empty()) {
    Notice(ToCp437("Ohne Listing kennt der Debugger keine Zeilen: F4 im Fenster Code."));
    return;
  }
  if (!editor) {
    Notice(ToCp437("Das Fenster der Quelle ist geschlossen: F4 im Fenster Code."));
    return;
  }
  // The caret's line, or the next one with code; lines added since the
  // build are not in the program.
  for (int now = editor->CaretPos.Y; now < editor->Extent.Y; ++now) {
    int built = editor->LineMarks.Built(now);
    if (built < 0) continue;
    if (auto offset = map.OffsetOf(built + 1)) {
      RunTo(Session_->CodeSegment(), *offset);
      return;
    }
  }
  Notice(ToCp437("Nach dieser Zeile steht kein Befehl mehr."));
}

// Here line counts from 1. Callers pass 0 for a place without a source line, so the map must have
// no offset for 0.
void TDebugger::ToggleBreakpointLine(int line) {
  TFileEditor* editor = SourceEditor();
  if (!editor || !Session_->Map().OffsetOf(line)) {
    Notice(ToCp437("In dieser Zeile steht kein Befehl: kein Haltepunkt."));
    return;
  }
  TLineMarks& marks = editor->LineMarks;
  marks.SetBreakpoint(line - 1, marks.Breakpoints().count(line - 1) == 0);
  editor->DrawView();
  SyncBreakpoints();
  Notice({});
  // Needed although Notice can redraw this window too: it returns early when the text is
  // unchanged, and the new breakpoint would not show.
  if (Code) Code->Refresh();
}

void TDebugger::ToggleBreakpointAtCaret() {
  TFileEditor* editor = SourceEditor();
  int built = editor ? editor->LineMarks.Built(editor->CaretPos.Y) : -1;
  ToggleBreakpointLine(built + 1);
}

void TDebugger::ToggleBreakpointAt(uint16_t segment, uint16_t offset) {
  if (!Active_) return;
  ToggleBreakpointLine(segment == Session_->CodeSegment() ? Session_->Map().LineAt(offset) : 0);
}

void TDebugger::StepBack() {
  bool outside = false;
  const bool stepped = Session_->StepBack(outside);
  // Done even if no step was taken back, because the session has dropped its run by then, perhaps
  // one whose wait for a key had brought the program screen to the front.
  RestoreFocus();
  if (!stepped) {
    Notice(ToCp437("Weiter zurück geht es nicht: kein Schritt mehr aufgezeichnet."));
    return;
  }
  Refresh();
  Notice(outside ? ToCp437("Zurück nur im Rechner: was draußen geschah (Dateien, Tasten, das Programmende), bleibt.")
                 : "");
}

void TDebugger::SetRegisters(const TRegisters& registers) {
  Session_->Machine().SetRegisters(registers);
  Refresh();
}

void TDebugger::SetByte(uint32_t linear, uint8_t value) {
  // Goes through the session, not straight to memory, so that a byte in the BIOS data area or
  // video memory, such as linear B8000h, also counts up the screen version.
  Session_->WriteByte(linear, value);
  Refresh();
}

void TDebugger::InstructionHelp(const TInstruction& instruction) {
  // The opcode reference's topic of the mnemonic; its index for one the
  // help does not describe (and for bytes that are no instruction).
  const TAsmWord* word = instruction.Valid ? FindAsmWord(instruction.HelpWord()) : nullptr;
  AskHelp(word && word->Kind == TAsmToken::Mnemonic ? word->HelpContext : uint16_t{hcOpcodeIndex});
}
