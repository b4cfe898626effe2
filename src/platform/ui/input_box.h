#pragma once
// InputBox: a small modal dialog with a title, a labelled input line of at
// most limit characters (up to 255) and the buttons "O~K~" and "Abbruch",
// centred on the desktop. With OK, s receives the text typed; otherwise it
// keeps its value. Returns the command that ended the box.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/point_rect.h"

uint16_t InputBox(std::string_view title, std::string_view label, std::string& s, int limit);
// bounds in desktop coordinates.
uint16_t InputBoxRect(const TRect& bounds, std::string_view title, std::string_view label, std::string& s,
                      int limit);
