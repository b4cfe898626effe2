#pragma once
// The framework's events: key presses, mouse actions, commands and
// broadcasts, all in one record as views receive them.
#include <cstdint>

#include "platform/term/input_event.h"
#include "platform/term/key_codes.h"
#include "platform/ui/point_rect.h"

enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evMouse = 0x000F,
  // The wheel, reported at the mouse position; Mouse.Buttons holds
  // mbWheelUp or mbWheelDown.
  evMouseWheel = 0x0020,
  evKeyDown = 0x0010,
  evKeyboard = 0x0010,
  evCommand = 0x0100,
  evBroadcast = 0x0200,
  evMessage = 0xFF00,
};

// Which events go to the view under the mouse and which along the focus.
constexpr uint16_t kPositionalEvents = evMouse | evMouseWheel;
constexpr uint16_t kFocusedEvents = evKeyboard | evCommand;

enum : uint8_t {
  mbWheelUp = 0x10,
  mbWheelDown = 0x20,
};

struct TKeyDownEvent {
  TKeyCode KeyCode = kbNoKey;
  uint16_t ControlKeyState = 0;
  uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
};

struct TMouseEvent {
  TPoint Where;  // screen coordinates
  uint8_t Buttons = 0;
  bool DoubleClick = false;
  uint16_t ControlKeyState = 0;
};

struct TMessageEvent {
  uint16_t Command = 0;
  // One information field seen through the type the command agrees on;
  // InfoWord and InfoInt read the low bits of what was stored.
  union {
    void* InfoPtr = nullptr;
    uint16_t InfoWord;
    int32_t InfoInt;
  };
};

struct TEvent {
  uint16_t What = evNothing;
  TKeyDownEvent KeyDown;
  TMouseEvent Mouse;
  TMessageEvent Message;
};
