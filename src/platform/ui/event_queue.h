#pragma once
// TEventQueue turns what the terminal backend reports into the framework's
// events: it tells mouse presses, releases and moves apart, recognises
// double clicks and repeats a held button as evMouseAuto, all by the
// backend's clock. A paste becomes the command cmPasteText.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/term/terminal.h"
#include "platform/ui/event.h"

class TEventQueue {
 public:
  static constexpr uint64_t kDoubleClickMs = 400;
  static constexpr uint64_t kRepeatDelayMs = 400;
  static constexpr uint64_t kRepeatIntervalMs = 80;

  explicit TEventQueue(TTerminal* terminal) : Terminal_(terminal) {}

  // The next event if one is there; evNothing otherwise.
  void Poll(TEvent& event);
  // Like Poll, but waits up to maxMs for one (negative: until input comes).
  void Wait(TEvent& event, int maxMs);
  // Forgets pending input and the mouse state (after a child program).
  void Reset();
  // True once after the terminal reported a new size.
  bool TakeResize();
  // The mouse buttons held now.
  uint8_t Buttons() const { return Buttons_; }
  // The mouse position last reported.
  TPoint Where() const { return Where_; }

 private:
  bool Translate(const TInputEvent& in, TEvent& out);
  void Next(TEvent& event);

  TTerminal* Terminal_;
  // What the terminal handed over, taken from RawNext_ on; refilled only
  // when used up, so the vector keeps its room and a key allocates nothing.
  std::vector<TInputEvent> Raw_;
  size_t RawNext_ = 0;
  // Empties Raw_ and appends what the terminal has within timeoutMs.
  void Refill(int timeoutMs);
  uint8_t Buttons_ = 0;
  TPoint Where_;
  uint16_t Shift_ = 0;
  uint64_t LastDownMs_ = 0;
  TPoint LastDownWhere_{-1, -1};
  uint8_t LastDownButtons_ = 0;
  bool LastWasDouble_ = false;
  uint64_t NextAutoMs_ = 0;
  bool Resized_ = false;
  // The text of the last paste, which its command event points to.
  std::string PastedText_;
};
