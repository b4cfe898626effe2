/*
 * Turns batches of raw terminal input into framework events, one per call. Refill fetches a batch
 * into Raw_, and Next runs its entries through Translate until one of them yields an event. When
 * the batch is used up, Next makes release or repeat events from the held-button state instead.
 * Translate maintains that state, so entries have to pass through it in the order they came.
 */
#include "platform/ui/event_queue.h"

#include <algorithm>
#include <vector>

#include "platform/ui/commands.h"

void TEventQueue::Reset() {
  Raw_.clear();
  RawNext_ = 0;
  Buttons_ = 0;
  LastDownButtons_ = 0;
  LastWasDouble_ = false;
}

bool TEventQueue::TakeResize() {
  bool r = Resized_;
  Resized_ = false;
  return r;
}

bool TEventQueue::Translate(const TInputEvent& in, TEvent& out) {
  uint64_t now = Terminal_->NowMs();
  out = TEvent{};
  switch (in.What) {
    case TInputEvent::Kind::Key:
      out.What = evKeyDown;
      out.KeyDown.KeyCode = in.KeyCode;
      out.KeyDown.ControlKeyState = in.ShiftState;
      Shift_ = in.ShiftState;
      return true;
    case TInputEvent::Kind::Resize:
      Resized_ = true;
      return false;
    case TInputEvent::Kind::Paste:
      // The event carries only a pointer, so the text stays readable until the next paste
      // overwrites it.
      PastedText_ = in.Text;
      out.What = evCommand;
      out.Message.Command = cmPasteText;
      out.Message.InfoPtr = &PastedText_;
      return true;
    case TInputEvent::Kind::WheelUp:
    case TInputEvent::Kind::WheelDown:
      out.What = evMouseWheel;
      out.Mouse.Where = {in.X, in.Y};
      out.Mouse.Buttons = in.What == TInputEvent::Kind::WheelUp ? mbWheelUp : mbWheelDown;
      out.Mouse.ControlKeyState = in.ShiftState;
      return true;
    case TInputEvent::Kind::Mouse: break;
  }
  TPoint where{in.X, in.Y};
  // Bits newly set are presses, bits gone are releases: with 1 held and 3 reported, pressed is 2
  // and released is 0.
  uint8_t pressed = in.Buttons & ~Buttons_;
  uint8_t released = Buttons_ & ~in.Buttons;
  out.Mouse.Where = where;
  out.Mouse.ControlKeyState = in.ShiftState;
  if (pressed) {
    out.What = evMouseDown;
    out.Mouse.Buttons = pressed;
    // A third quick click starts over rather than counting as another double.
    out.Mouse.DoubleClick = !LastWasDouble_ && pressed == LastDownButtons_ &&
                            where == LastDownWhere_ && now - LastDownMs_ <= kDoubleClickMs;
    LastWasDouble_ = out.Mouse.DoubleClick;
    LastDownButtons_ = pressed;
    LastDownWhere_ = where;
    LastDownMs_ = now;
    // A press at 1000 first repeats at 1400; after that Next spaces the repeats by the shorter
    // interval.
    NextAutoMs_ = now + kRepeatDelayMs;
  } else if (released) {
    out.What = evMouseUp;
    out.Mouse.Buttons = released;
  } else if (where != Where_) {
    out.What = evMouseMove;
    out.Mouse.Buttons = in.Buttons;
  } else {
    return false;
  }
  Buttons_ = in.Buttons;
  Where_ = where;
  return true;
}

void TEventQueue::Next(TEvent& event) {
  while (RawNext_ < Raw_.size()) {
    if (Translate(Raw_[RawNext_++], event)) return;
  }
  event = TEvent{};
  uint64_t now = Terminal_->NowMs();
  if (Buttons_ && Terminal_->InputEnded()) {
    // Nothing will ever release the button: let go of it.
    event.What = evMouseUp;
    event.Mouse.Where = Where_;
    event.Mouse.Buttons = Buttons_;
    Buttons_ = 0;
    return;
  }
  if (Buttons_ && now >= NextAutoMs_) {
    event.What = evMouseAuto;
    event.Mouse.Where = Where_;
    event.Mouse.Buttons = Buttons_;
    event.Mouse.ControlKeyState = Shift_;
    // Counted from now, not from the time it was due, so a late call gives one repeat and no burst
    // to catch up.
    NextAutoMs_ = now + kRepeatIntervalMs;
  }
}

void TEventQueue::Refill(int timeoutMs) {
  Raw_.clear();
  RawNext_ = 0;
  Terminal_->WaitInput(timeoutMs, Raw_);
}

void TEventQueue::Poll(TEvent& event) {
  // Refill clears Raw_, so it must not run while entries are still unread.
  if (RawNext_ == Raw_.size()) Refill(0);
  Next(event);
}

void TEventQueue::Wait(TEvent& event, int maxMs) {
  // No poll of the terminal first: input there ends the wait below at once.
  Next(event);
  if (event.What != evNothing) return;
  int timeout = maxMs;
  if (Buttons_) {
    uint64_t now = Terminal_->NowMs();
    // With 30 ms left and maxMs 100 the wait lasts 30 ms; an overdue repeat gives 0, and a
    // negative maxMs leaves the repeat as the bound.
    uint64_t due = NextAutoMs_ > now ? NextAutoMs_ - now : 0;
    timeout = static_cast<int>(maxMs < 0 ? std::min<uint64_t>(due, INT32_MAX)
                                          : std::min<uint64_t>(due, static_cast<uint64_t>(maxMs)));
  }
  Refill(timeout);
  Next(event);
}
