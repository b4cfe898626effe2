/*
 * Gives a group the behaviour of a framed window. The group handles each event first; what it
 * leaves is matched against the window commands, the Tab keys and the broadcast that selects a
 * window by number. Flags decides both which commands are acted on and which ones SetState enables
 * while the window is selected. Zooming and dragging both take their bounds from SizeLimits.
 */
#include "platform/ui/window.h"

#include <algorithm>

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  ZoomRect = GetBounds();
  Frame = InitFrame(GetExtent());
  Insert(Frame);
}

TFrame* TWindow::InitFrame(const TRect& bounds) { return new TFrame(bounds); }

void TWindow::Close() {
  if (Valid(cmClose)) {
    Frame = nullptr;
    // Frees this object, so neither Close nor its caller may touch a member afterwards.
    Destroy(this);
  }
}

std::string TWindow::GetTitle(int maxSize) {
  // A negative maxSize would turn into a huge size_t and return the whole title; raised to 0, it
  // gives an empty one.
  return Title.substr(0, static_cast<size_t>(std::max(maxSize, 0)));
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // Only the size is compared: a window of the largest size that was moved still goes back to
  // ZoomRect. With max 80x23, a 40x12 window is remembered and enlarged, and the next call
  // restores it.
  if (Size != max) {
    ZoomRect = GetBounds();
    Locate(TRect(0, 0, max.x, max.y));
  } else {
    Locate(ZoomRect);
  }
}

void TWindow::DragWindow(TEvent& event, uint8_t mode) {
  if (!Owner) return;
  TPoint min, max;
  SizeLimits(min, max);
  DragView(event, static_cast<uint8_t>(DragMode | mode), Owner->GetExtent(), min, max);
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  // A command without InfoPtr is meant for whichever window gets it; otherwise InfoPtr must name
  // this window.
  auto forMe = [&] { return !event.Message.InfoPtr || event.Message.InfoPtr == this; };
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmResize:
        if (Flags & (wfMove | wfGrow)) {
          uint8_t mode = 0;
          if (Flags & wfMove) mode |= dmDragMove;
          if (Flags & wfGrow) mode |= dmDragGrow;
          TEvent keys;
          // A key event rather than a mouse-down makes DragView take its moves from the keyboard.
          keys.What = evKeyDown;
          DragWindow(keys, mode);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) && forMe()) {
          // Cleared first, because Close may free the window.
          ClearEvent(event);
          // A modal window is still in use by the ExecView running it, so it is asked to cancel
          // instead of being freed here.
          if (State & sfModal) {
            TEvent cancel;
            cancel.What = evCommand;
            cancel.Message.Command = cmCancel;
            PutEvent(cancel);
          } else {
            Close();
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && forMe()) {
          Zoom();
          ClearEvent(event);
        }
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
             Number > 0 &&
             event.Message.InfoWord == static_cast<uint16_t>(Number) && (Options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

const TPalette& TWindow::GetPalette() const {
  static const TPalette blue = {8, 9, 10, 11, 12, 13, 14, 15};
  static const TPalette cyan = {16, 17, 18, 19, 20, 21, 22, 23};
  static const TPalette gray = {24, 25, 26, 27, 28, 29, 30, 31};
  switch (Palette) {
    case wpCyanWindow: return cyan;
    case wpGrayWindow: return gray;
    default: return blue;
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if (aState & sfSelected) {
    // Re-enters this method without sfSelected, so the recursion stops after one level.
    SetState(sfActive, enable);
    TCommandSet windowCommands{cmNext, cmPrev};
    // Built from Flags on every call: enabling and disabling cover the same commands only if Flags
    // stays unchanged while the window is selected.
    if (Flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (Flags & wfClose) windowCommands += cmClose;
    if (Flags & wfZoom) windowCommands += cmZoom;
    if (enable)
      EnableCommands(windowCommands);
    else
      DisableCommands(windowCommands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinWinSize;
}
