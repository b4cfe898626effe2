#pragma once
// TWindow: a group with a frame that the user moves, sizes, zooms and
// closes. Windows numbered 1 to 9 show the number in the frame and are
// selected with Alt and the digit.
#include <string>
#include <string_view>

#include "platform/ui/frame.h"
#include "platform/ui/group.h"

class TScrollBar;

// Window flags.
enum : uint8_t {
  wfMove = 0x01,
  wfGrow = 0x02,
  wfClose = 0x04,
  wfZoom = 0x08,
};

// Window palettes.
enum : uint8_t {
  wpBlueWindow = 0,
  wpCyanWindow = 1,
  wpGrayWindow = 2,
};

constexpr int16_t wnNoNumber = 0;

// The smallest window the user can size to.
constexpr TPoint kMinWinSize{16, 6};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int16_t number);

  // The frame every window starts with.
  static TFrame* InitFrame(const TRect& bounds);

  // Closes the window when Valid(cmClose) agrees: it is unlinked and freed.
  virtual void Close();
  // The window's title, at most maxSize characters.
  virtual std::string GetTitle(int maxSize);
  // The title as the frame shows it: a title that is a file's name keeps
  // its bytes in GetTitle and is converted for the screen here.
  virtual std::string FrameTitle(int maxSize) { return GetTitle(maxSize); }
  // Toggles between the largest size and ZoomRect.
  virtual void Zoom();
  // A scroll bar on the frame (the scroll bar unit defines it).
  TScrollBar* StandardScrollBar(uint16_t aOptions);
  // Moves or sizes within the owner, by mouse (a mouse-down event) or keys.
  void DragWindow(TEvent& event, uint8_t mode);

  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int16_t Number;
  uint8_t Palette = wpBlueWindow;
  TFrame* Frame = nullptr;
  std::string Title;
};
