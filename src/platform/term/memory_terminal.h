#pragma once
// A terminal in memory for tests: input is injected, the clock is fake and
// what was presented is read back as text and attributes.
//
// WaitInput hands out injected input. With nothing queued it first calls
// OnDry (a test may look at the screen and inject more there) and then lets
// the fake clock run for the timeout instead of sleeping. Once the queue is
// empty for good, InputEnded reports it, so the framework ends its loops.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/input_event.h"
#include "platform/term/terminal.h"

class TMemoryTerminal : public TTerminal {
 public:
  explicit TMemoryTerminal(int width = 80, int height = 25);

  bool Start() override;
  void Suspend() override;
  bool Resume() override;
  // Its size at construction; RestoreState records what it got and whether
  // the terminal was still taken.
  TVideoState StartupState() const override { return {StartWidth_, StartHeight_, "memory"}; }
  void RestoreState(const TVideoState& state) override;
  int Width() const override { return Width_; }
  int Height() const override { return Height_; }
  bool HasColors() const override { return Colors; }
  void Present(const TScreenBuffer& screen) override;
  void Invalidate() override { ++InvalidateCount; }
  // What was presented before stays on Screen() meanwhile.
  void ShowNormalScreen(bool shown) override { NormalScreenShown = shown; }
  bool WaitInput(int timeoutMs, std::vector<TInputEvent>& out) override;
  uint64_t NowMs() const override { return Now_; }
  bool InputEnded() const override { return Queue_.empty() && EndWhenDry; }
  void Bell() override { ++Bells; }

  // --- input ---
  void InjectKey(TKeyCode key, uint16_t shiftState = 0);
  void InjectKeys(std::initializer_list<TKeyCode> keys);
  // Typed characters (code page 437), with the scan codes a PC gives them.
  void InjectText(std::string_view cp437);
  // A raw mouse report: the position and the buttons held after it.
  void InjectMouse(int x, int y, uint8_t buttons, uint16_t shiftState = 0);
  void Click(int x, int y, uint8_t button = mbLeftButton);
  void InjectWheel(int x, int y, bool up);
  // The terminal takes the new size and reports it.
  void InjectResize(int width, int height);
  // The size changed while someone else had the terminal: taken at once
  // and reported, as a real terminal does on resuming.
  void ResizeWhileAway(int width, int height);
  void AdvanceClock(uint64_t ms) { Now_ += ms; }
  bool InputPending() const { return !Queue_.empty(); }

  // --- what was presented ---
  const TScreenBuffer& Screen() const { return Shown_; }
  // Row y as code page 437 bytes, and as UTF-8 for readable assertions.
  std::string Row(int y) const;
  std::string RowUtf8(int y) const;
  // The whole screen in UTF-8, rows joined by newlines.
  std::string TextUtf8() const;
  uint8_t Attr(int x, int y) const;
  uint8_t Char(int x, int y) const;
  // Where UTF-8 text first appears on the screen; {-1, -1} when absent.
  struct TCell { int X, Y; };
  TCell Find(std::string_view utf8) const;

  std::function<void()> OnDry;
  // The timeout of every wait that found nothing queued (negative: forever).
  std::vector<int> Waits;
  bool EndWhenDry = true;
  int PresentCount = 0;
  bool NormalScreenShown = false;
  int InvalidateCount = 0;
  int Bells = 0;
  bool Colors = true;
  int StartCount = 0;
  int SuspendCount = 0;
  bool Active = false;
  std::vector<TVideoState> Restored;
  bool RestoredWhileActive = false;

 private:
  int Width_, Height_;
  int StartWidth_, StartHeight_;
  uint64_t Now_ = 1000000;
  std::deque<TInputEvent> Queue_;
  TScreenBuffer Shown_;
};
