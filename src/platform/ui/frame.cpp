/*
 * Draws a window's border row by row through one line buffer and turns mouse presses on that
 * border into commands or drags. Draw and HandleEvent work from the same icon columns and window
 * flags, so moving an icon in one means moving it in the other. The window is looked up from Owner
 * on each call; under an owner that is not a TWindow the frame draws a plain border and takes no
 * mouse action.
 */
#include "platform/ui/frame.h"

#include <algorithm>
#include <string>

#include "platform/dos/dos_text.h"
#include "platform/ui/window.h"

namespace {

// Each icon is three cells wide, a width that both the drawing and the hit tests count on.
constexpr uint8_t kCloseIcon[] = {'[', 0xFE, ']'};
constexpr uint8_t kZoomIcon[] = {'[', 0x18, ']'};
constexpr uint8_t kUnzoomIcon[] = {'[', 0x12, ']'};

// Frame colours: passive frame, passive title, active frame, active title,
// icons.
enum : uint8_t { cPassiveFrame = 1, cPassiveTitle = 2, cActiveFrame = 3, cActiveTitle = 4, cIcons = 5 };

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

const TPalette& TFrame::GetPalette() const {
  static const TPalette palette = {1, 1, 2, 2, 3};
  return palette;
}

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(Owner);
  bool active = Owner && (Owner->State & sfActive);
  bool dragging = Owner && (Owner->State & sfDragging);
  // A window being dragged gets the single border and loses its icons, but an active one keeps its
  // active colours.
  const TBoxChars& border = active && !dragging ? kDoubleBox : kSingleBox;
  uint8_t frameColor = static_cast<uint8_t>(GetColor(active ? cActiveFrame : cPassiveFrame));
  uint8_t titleColor = static_cast<uint8_t>(GetColor(active ? cActiveTitle : cPassiveTitle));
  uint8_t iconColor = static_cast<uint8_t>(GetColor(cIcons));
  int w = Size.x;

  TDrawBuffer b;
  // Top line: corners, title, number and icons.
  b.MoveChar(0, border.Horizontal, frameColor, w);
  b.PutChar(0, border.TopLeft);
  b.PutChar(w - 1, border.TopRight);
  uint8_t flags = window ? window->Flags : 0;
  if (window) {
    // The number moves left to clear the zoom icon: at width 40 it stands in column 33 with the
    // icon and in 37 without. 0 stands for no number.
    int numberX = window->Number >= 1 && window->Number <= 9 ? w - ((flags & wfZoom) ? 7 : 3) : 0;
    // In a narrow window the number would reach the left corner, so it is left out: width 8 with a
    // zoom icon gives 1.
    if (numberX <= 1) numberX = 0;
    // The title gets width - 10 columns, centred between the icons, and
    // gives way to the number: a blank always stays between the two.
    int room = w - 10;
    std::string title = window->FrameTitle(std::max(room, 0));
    int len = static_cast<int>(title.size());
    if (len > 0) {
      int leftmost = (w - room) / 2;
      int x = (w - len) / 2;
      // At width 30 with a zoom icon the number is in column 23 and leftmost is 5. A title of 18
      // starts at 6 and would end past the number, so x becomes 5 and len 17, leaving column 22
      // blank.
      if (numberX && x + len > numberX - 1) {
        x = std::max(numberX - 1 - len, leftmost);
        len = std::min(len, numberX - 1 - x);
      }
      // The cut above can leave nothing: at width 11 with a zoom icon and a number, a one-letter
      // title comes out with len -2.
      if (len > 0) {
        b.MoveChar(x - 1, ' ', titleColor, 1);
        b.MoveStr(x, std::string_view(title).substr(0, static_cast<size_t>(len)), titleColor);
        b.MoveChar(x + len, ' ', titleColor, 1);
      }
    }
    if (numberX) b.MoveChar(numberX, static_cast<uint8_t>('0' + window->Number), frameColor, 1);
  }
  if (active && !dragging) {
    if ((flags & wfClose) && w > 6) b.MoveBuf(kCloseIconX, kCloseIcon, iconColor, 3);
    if ((flags & wfZoom) && w > 8) {
      TPoint min, max;
      window->SizeLimits(min, max);
      b.MoveBuf(w - kZoomIconFromRight, window->Size == max ? kUnzoomIcon : kZoomIcon, iconColor, 3);
    }
  }
  WriteLine(0, 0, w, 1, b);

  // Sides with the interior blank.
  b.MoveChar(0, ' ', frameColor, w);
  b.PutChar(0, border.Vertical);
  b.PutChar(w - 1, border.Vertical);
  WriteLine(0, 1, w, Size.y - 2, b);

  // Bottom line with the resize corner.
  b.MoveChar(0, border.Horizontal, frameColor, w);
  b.PutChar(0, border.BottomLeft);
  b.PutChar(w - 1, border.BottomRight);
  // These are the same two columns that HandleEvent accepts as the grow corner.
  if (active && !dragging && (flags & wfGrow) && w > 2) {
    b.MoveChar(w - 2, kSingleBox.Horizontal, iconColor, 1);
    b.MoveChar(w - 1, kSingleBox.BottomRight, iconColor, 1);
  }
  if (Size.y > 1) WriteLine(0, Size.y - 1, w, 1, b);
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Draw chooses border, colours and icons by these two states, so other changes need no redraw
  // here.
  if (aState & (sfActive | sfDragging)) DrawView();
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(Owner);
  if (event.What != evMouseDown || !window) return;
  TPoint m = MakeLocal(event.Mouse.Where);
  bool active = window->State & sfActive;
  int w = Size.x;

  auto post = [&](uint16_t command) {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = command;
    // The window goes along so that the receiver can tell which one the command is for.
    e.Message.InfoPtr = window;
    PutEvent(e);
  };
  // An icon acts when the button is released over it.
  auto trackIcon = [&](int from, uint16_t command) {
    while (MouseEvent(event, evMouseMove)) {
    }
    m = MakeLocal(event.Mouse.Where);  // where the button was released
    if (m.y == 0 && m.x >= from && m.x < from + 3) post(command);
    ClearEvent(event);
  };

  if (m.y == 0) {
    // The icons are tested first because they share the top row with the title, where a press
    // would otherwise zoom or drag. In an inactive window they do not act, and the press falls
    // through to those cases.
    if (active && (window->Flags & wfClose) && m.x >= kCloseIconX && m.x < kCloseIconX + 3) {
      trackIcon(kCloseIconX, cmClose);
    } else if (active && (window->Flags & wfZoom) &&
               m.x >= w - kZoomIconFromRight && m.x < w - kZoomIconFromRight + 3) {
      trackIcon(w - kZoomIconFromRight, cmZoom);
    } else if ((window->Flags & wfZoom) && event.Mouse.DoubleClick) {
      post(cmZoom);
      ClearEvent(event);
    } else if (window->Flags & wfMove) {
      window->DragWindow(event, dmDragMove);
    }
  } else if (active && (window->Flags & wfGrow) && m.y == Size.y - 1 && m.x >= w - 2) {
    window->DragWindow(event, dmDragGrow);
  }
}
