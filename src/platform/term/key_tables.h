#pragma once
// DOS key codes for what a terminal can report: characters with their US
// keyboard scan codes, control bytes, Alt combinations and the named keys
// with Shift, Ctrl and Alt.
#include <cstdint>
#include <optional>

#include "platform/term/input_event.h"

// Named keys that arrive as escape sequences.
enum class TNamedKey : uint8_t {
  Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Modifier bits as xterm encodes them (its parameter minus one).
enum : uint8_t { kmShift = 1, kmAlt = 2, kmCtrl = 4, kmMeta = 8 };

// A key event with the given code and shift state bits.
TInputEvent KeyEvent(TKeyCode code, uint16_t shift);
// A code page 437 character typed as text; ASCII gets its scan code and,
// for capitals and shifted symbols, the Shift bit.
TInputEvent CharKey(unsigned char c);
// A control byte (0x00 to 0x1F, 0x7F): Ctrl+letter, Tab, Enter, Backspace, Esc.
TInputEvent ControlKey(unsigned char b);
// The key that ESC followed by byte b stands for, when it has one.
std::optional<TInputEvent> AltKey(unsigned char b);
// A named key with xterm modifier bits; Alt wins over Ctrl, Ctrl over Shift,
// as the PC keyboard gives them.
TInputEvent NamedKey(TNamedKey key, unsigned modifiers);
// The shift state bits for xterm modifier bits.
uint16_t ShiftStateOf(unsigned modifiers);
