#pragma once
// The one interface between the application framework and a screen with a
// keyboard and a mouse. The tty backend serves a real terminal; the
// memory backend serves tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/term/input_event.h"
#include "platform/term/screen_buffer.h"

// The terminal as the program found it: its size and its line modes (the
// backend's own record, opaque to everyone else).
struct TVideoState {
  int Columns = 0;
  int Rows = 0;
  std::string Modes;
};

class TTerminal {
 public:
  virtual ~TTerminal() = default;

  // Takes over the terminal (full screen, raw keys, mouse). False when it
  // cannot be had; Resume after Suspend takes it over again.
  virtual bool Start() = 0;
  // Gives the terminal back exactly as it was found; for a child program
  // or the end of the run.
  virtual void Suspend() = 0;
  virtual bool Resume() = 0;
  // The state found before the first Start changed anything (before it,
  // the state now).
  virtual TVideoState StartupState() const = 0;
  // Puts a terminal that was given back into state: its modes and, where
  // the terminal lets a program set it, its size.
  virtual void RestoreState(const TVideoState& state) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Whether colours reach the screen; without them the program draws in
  // its monochrome palette.
  virtual bool HasColors() const { return true; }

  // Brings the terminal up to date with the buffer: only changed cells,
  // in one write.
  virtual void Present(const TScreenBuffer& screen) = 0;
  // Forgets what the terminal shows, so the next Present repaints all.
  virtual void Invalidate() = 0;
  // With shown, the terminal shows its normal screen as the last program
  // that had the terminal left it, in place of the program's own, and
  // Present draws nothing; input goes on as before. Without, the
  // program's screen comes back and the next Present repaints it whole.
  virtual void ShowNormalScreen(bool /*shown*/) {}

  // Waits up to timeoutMs (0: just looks, negative: forever) for input and
  // appends what arrived. Returns false when nothing came.
  virtual bool WaitInput(int timeoutMs, std::vector<TInputEvent>& out) = 0;

  // Milliseconds on a monotonic clock; the memory backend's is fake.
  virtual uint64_t NowMs() const = 0;

  // Rings the terminal's bell.
  virtual void Bell() {}

  // True when no input will ever come again (the memory backend once its
  // script is used up); the framework then ends its modal loops.
  virtual bool InputEnded() const { return false; }
};
