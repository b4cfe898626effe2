#pragma once
// TProgram: the root group that owns the desktop, the menu bar and the
// status line, reads the events and runs the main loop. TApplication adds
// the platform services and the window commands.
//
// Install the terminal backend before constructing the application:
//   UseTerminal(&backend);   // or TProgram::UseTerminal
//   TMyApp app;  app.Run();
// The views are made by the Init... functions in TProgInit, so that a
// derived application supplies its own menu bar and status line while the
// program is being constructed: it passes TProgInit{&TMyApp::InitStatusLine,
// &TMyApp::InitMenuBar, &TMyApp::InitDeskTop} up its constructor chain.
//
// Keys reach the status line first (in GetEvent), then the menu bar (a
// pre-process view), then the focused view; commands nobody consumed come
// to HandleEvent of the application last.
//
// When the terminal reports that its input has ended (the memory terminal
// once a test's script is used up), every modal loop ends with cmCancel and
// Run returns, without asking the windows.
#include <cstdint>
#include <deque>

#include "platform/ui/group.h"
#include "platform/ui/services.h"

class TDeskTop;
class TDialog;
class TMenuBar;
class TStatusLine;
class TWindow;

// Work that goes on in slices while no event waits (a program the IDE runs
// on its own screen): TProgram::Idle gives it one slice at a time. The
// answer is when the next one is wanted: 0 as soon as no event waits, a
// number of milliseconds, or -1 when only input can bring more work.
class TIdleTask {
 public:
  virtual ~TIdleTask() = default;
  virtual int RunSlice() = 0;
};

struct TProgInit {
  TStatusLine* (*CreateStatusLine)(TRect);
  TMenuBar* (*CreateMenuBar)(TRect);
  TDeskTop* (*CreateDeskTop)(TRect);
};

class TProgram : public TGroup {
 public:
  static void UseTerminal(TTerminal* terminal) { ::UseTerminal(terminal); }

  // The framework's own views: an empty menu, a status line with Alt+X.
  static TProgInit DefaultInit();
  explicit TProgram(const TProgInit& init = DefaultInit());
  ~TProgram() override;

  static TStatusLine* InitStatusLine(TRect r);
  static TMenuBar* InitMenuBar(TRect r);
  static TDeskTop* InitDeskTop(TRect r);

  virtual void Run();
  // Called whenever no event waits.
  virtual void Idle();
  // The task Idle runs a slice of, until it is set to null; the owner
  // takes it away before it ends.
  void SetIdleTask(TIdleTask* task) { IdleTask_ = task; }
  virtual void OutOfMemory();

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  bool Valid(uint16_t command) override;

  // Checks w and inserts it into the desktop; nullptr (and w freed) when it
  // is not valid or the focus cannot move.
  TWindow* InsertWindow(TWindow* w);
  // Runs d modally in the desktop with data loaded into it before and
  // copied back after (unless cancelled), then frees d.
  uint16_t ExecuteDialog(TDialog* d, void* data);
  // p when it is valid; otherwise frees it (reporting lack of memory) and
  // returns nullptr.
  TView* ValidView(TView* p);
  bool CanMoveFocus();

  // Give the terminal to a child program and take it back, redrawing all.
  // Without the screen (shutVideo false) the terminal stays ours and keeps
  // the last frame while only input is not read; the redraw afterwards
  // repaints every cell, over what the child wrote there.
  void Suspend(bool shutVideo = true);
  void Resume(bool initVideo = true);
  // Brings the terminal up to date now (it is otherwise done before
  // waiting for input).
  void FlushScreen();
  // Shows the terminal's normal screen, what the last program that had the
  // terminal left there, until a key, a click or a paste, which goes no
  // further; then the application's screen comes back as it was.
  void ShowNormalScreenUntilKey();
  // The loop sleeps until input or a signal comes; a view that must act at
  // a time of its own (a clock) asks here, from Idle, to be woken after ms
  // milliseconds. A request holds for one wait.
  void WakeUpAfter(uint64_t ms);

  // The palette setting: apColor, apBlackWhite or apMonochrome. A
  // terminal without colours gets the monochrome one, and no shadows.
  static int AppPalette;
  static void UsePalette(int palette);
  // Set when memory runs short; ValidView then refuses new views.
  static bool LowMemory;

 private:
  void ScreenResized();
  void InputHasEnded(TEvent& event);
  void UpdateCursor();
  std::deque<TEvent> Pending_;
  bool InputEnded_ = false;
  uint64_t WakeAt_ = 0;  // by the terminal's clock; 0: no request
  TIdleTask* IdleTask_ = nullptr;
  // The commands the views were last told of (cmCommandSetChanged).
  TCommandSet Announced_;
};

// The application and its standard views.
extern TProgram* Application;
extern TDeskTop* DeskTop;
extern TMenuBar* MenuBar;
extern TStatusLine* StatusLine;
