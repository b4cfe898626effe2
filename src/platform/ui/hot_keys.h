#pragma once
// Texts with tilde-marked hot letters, and the Alt keys that reach them.
#include <string_view>

#include "platform/term/key_codes.h"

// Display length of a text with tilde pairs (the tildes take no cell).
int CStrLen(std::string_view text);
// The hot letter of a text (the first character after a tilde), folded to
// upper case (UpperCase437); 0 when the text has none.
unsigned char HotKey(std::string_view text);
// The character an Alt key stands for: Alt+letter gives the capital,
// Alt+digit the digit, Alt+Space character 0xF0 ("≡"); 0 for other keys.
unsigned char GetAltChar(TKeyCode keyCode);
// The Alt key of a character, the inverse of GetAltChar; kbNoKey when none.
TKeyCode GetAltCode(unsigned char c);
