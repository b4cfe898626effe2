#pragma once
// The editor's WordStar key maps: the primary map and the maps of the
// second key after Ctrl+Q and after Ctrl+K. A command word with 0xFF in
// its high byte is a prefix whose low byte becomes the new prefix state.
#include <array>
#include <cstdint>
#include <span>

struct TKeyBinding {
  uint16_t KeyCode;
  uint16_t Command;
};

using TKeyMap = std::span<const TKeyBinding>;

enum : uint16_t {
  kmPrefixCtrlQ = 0xFF01,
  kmPrefixCtrlK = 0xFF02,
};

// Indexed by the prefix state: 0 none, 1 after Ctrl+Q, 2 after Ctrl+K.
extern const std::array<TKeyMap, 3> KeyMaps;

// The first entry whose low byte equals the key's and whose high byte is 0
// or the key's; 0 when none matches.
uint16_t LookupKey(TKeyMap map, uint16_t keyCode);

// Turns one key into a command word through the maps: updates the prefix
// state and may clear the character of a shifted keypad key in keyCode.
// Returns 0 when the key has no command, or a prefix command (consumed).
uint16_t ConvertKey(uint16_t& keyCode, uint16_t shiftState, uint16_t& prefixState);
