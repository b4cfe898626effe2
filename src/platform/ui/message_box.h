#pragma once
// MessageBox: a modal box with a German title by its kind and the buttons
// asked for ("~J~a", "~N~ein", "O~K~", "Abbruch"), centred on the desktop
// unless a rectangle is given. Lines of the message start at carriage
// returns; a line beginning with character 3 is centred. Returns the
// command of the button (cmYes, cmNo, cmOK, cmCancel; Esc gives cmCancel).
#include <cstdint>
#include <string_view>

#include "platform/ui/point_rect.h"

enum : uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  // The No button is the default (Enter) and has the focus, for questions
  // whose Yes loses something.
  mfDefaultNo = 0x1000,
  mfOKCancel = mfOKButton | mfCancelButton,
};

uint16_t MessageBox(std::string_view msg, uint16_t options);
// bounds in desktop coordinates.
uint16_t MessageBoxRect(const TRect& bounds, std::string_view msg, uint16_t options);
