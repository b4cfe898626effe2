#pragma once
// The framework's own command codes. Codes below 256 can be disabled in
// the command set; the system's own codes are listed with the system.
#include <cstdint>

enum : uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  cmCut = 20,
  cmCopy = 21,
  cmPaste = 22,
  cmClear = 24,
  cmTile = 25,
  cmCascade = 26,

  // Text the terminal delivered as pasted: InfoPtr is a const std::string*
  // of code page 437 bytes with CR LF line ends, valid while the event is
  // handled. Above 255, so that it is never disabled.
  cmPasteText = 480,
  // The focused view has the user back: its window came to the front, or
  // a child program ended. A view showing a file looks whether it changed.
  cmFocusRegained = 481,

  // Broadcasts.
  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
  cmRecordHistory = 60,
  cmGrabDefault = 61,
  cmReleaseDefault = 62,
};

// Help contexts with a meaning of their own.
enum : uint16_t {
  hcNoContext = 0,
  hcDragging = 1,
};
