#pragma once
// What a terminal backend reports: key presses, raw mouse reports and size
// changes. The application framework turns these into its own events
// (double clicks, auto-repeat and the rest).
#include <cstdint>
#include <string>

#include "platform/term/key_codes.h"

enum : uint8_t {
  mbLeftButton = 0x01,
  mbRightButton = 0x02,
  mbMiddleButton = 0x04,
};

struct TInputEvent {
  enum class Kind : uint8_t { Key, Mouse, WheelUp, WheelDown, Resize, Paste };
  Kind What = Kind::Key;
  TKeyCode KeyCode = kbNoKey;
  uint16_t ShiftState = 0;  // kb...Shift bits at the time of the event
  int X = 0, Y = 0;         // mouse position in cells, 0-based; Resize: new width, height
  uint8_t Buttons = 0;      // mb... bits held after this mouse report
  std::string Text;         // Paste: code page 437 bytes, lines ending in CR LF
};
