/*
 * Translates key codes into editor command words through three tables: one for a first key and one
 * for each prefix. ConvertKey normalises the key, picks the table by the prefix state and leaves
 * the search to LookupKey. The prefix state belongs to the caller, so a two-key command works only
 * when the same variable is passed to both calls.
 */
#include "editor/editor_keys.h"

#include <bitset>
#include <cstddef>

#include "editor/editor_commands.h"
#include "platform/dos/dos_text.h"
#include "platform/term/key_codes.h"

namespace {

const TKeyBinding kPrimaryKeys[] = {
    {0x0001, cmWordLeft},      {0x0003, cmPageDown},    {0x0004, cmCharRight},
    {0x0005, cmLineUp},        {0x0006, cmWordRight},   {0x0007, cmDeleteChar},
    {0x0008, cmBackspace},     {0x000B, kmPrefixCtrlK}, {0x000C, cmSearchAgain},
    {0x000D, cmNewLine},       {0x000F, cmToggleIndent}, {0x0011, kmPrefixCtrlQ},
    {0x0012, cmPageUp},        {0x0013, cmCharLeft},    {0x0014, cmDeleteWord},
    {0x0015, cmUndo},          {0x0016, cmToggleInsert}, {0x0018, cmLineDown},
    {0x0019, cmDeleteLine},    {kbLeft, cmCharLeft},    {kbRight, cmCharRight},
    {kbCtrlLeft, cmWordLeft},  {kbCtrlRight, cmWordRight}, {kbHome, cmLineHome},
    {kbEnd, cmLineEnd},        {kbUp, cmLineUp},        {kbDown, cmLineDown},
    {kbPgUp, cmPageUp},        {kbPgDn, cmPageDown},    {kbCtrlPgUp, cmTextHome},
    {kbCtrlPgDn, cmTextEnd},   {kbIns, cmToggleInsert}, {kbDel, cmDeleteChar},
    {kbShiftIns, cmPaste},     {kbShiftDel, cmCut},     {kbCtrlIns, cmCopy},
    {kbCtrlDel, cmClear},
};

// Letters here and in the Ctrl+K table must be capitals, because ConvertKey folds the second key
// to a capital before the lookup.
const TKeyBinding kCtrlQKeys[] = {
    {'A', cmReplace},           {'C', cmTextEnd}, {'D', cmLineEnd},  {'F', cmFind},
    {'H', cmDeleteToLineStart}, {'R', cmTextHome}, {'S', cmLineHome}, {'Y', cmDeleteToLineEnd},
};

const TKeyBinding kCtrlKKeys[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
    {'I', cmIndentBlock}, {'U', cmOutdentBlock},
};

// The keypad block from Home to PgDn.
constexpr uint8_t kFirstKeypadScan = 0x47;
constexpr uint8_t kLastKeypadScan = 0x51;

}  // namespace

// The order is tied to the low bytes of the prefix commands: 0xFF01 selects entry 1, 0xFF02 entry
// 2.
const std::array<TKeyMap, 3> KeyMaps = {TKeyMap(kPrimaryKeys), TKeyMap(kCtrlQKeys), TKeyMap(kCtrlKKeys)};

uint16_t LookupKey(TKeyMap map, uint16_t keyCode) {
  uint8_t character = keyCode & 0xFF;
  uint8_t scan = keyCode >> 8;
  for (const TKeyBinding& binding : map) {
    uint8_t bindingScan = binding.KeyCode >> 8;
    // A binding with high byte 0 accepts any scan code: 0x0013 matches 0x1F13 as well.
    if ((binding.KeyCode & 0xFF) == character && (bindingScan == 0 || bindingScan == scan)) {
      return binding.Command;
    }
  }
  return 0;
}

uint16_t ConvertKey(uint16_t& keyCode, uint16_t shiftState, uint16_t& prefixState) {
  uint8_t scan = keyCode >> 8;
  // A shifted keypad key may arrive as a digit; it acts as the cursor key.
  if ((shiftState & (kbLeftShift | kbRightShift)) && scan >= kFirstKeypadScan && scan <= kLastKeypadScan) {
    // The caller's key changes too: 0x4B34 becomes 0x4B00.
    keyCode &= 0xFF00;
  }
  uint16_t key = keyCode;
  if (prefixState != 0) {
    // The second key matches as a capital letter however it was typed.
    uint8_t character = key & 0xFF;
    // Ctrl+F as second key is 0x06 and becomes 0x46, 'F'. Only the copy changes, not keyCode.
    if (character >= 1 && character <= 26) key += 0x40;
    else key = static_cast<uint16_t>((key & 0xFF00) | AsciiUpperCase(character));
  }
  // A binding matches only its own character, so most typed characters
  // are ruled out by the set of characters each map binds.
  static const std::array<std::bitset<256>, KeyMaps.size()> bound = [] {
    std::array<std::bitset<256>, KeyMaps.size()> sets;
    for (size_t i = 0; i < KeyMaps.size(); ++i)
      for (const TKeyBinding& binding : KeyMaps[i]) sets[i].set(binding.KeyCode & 0xFF);
    return sets;
  }();
  // The range test comes first, so an unknown prefix state yields 0 instead of indexing past the
  // maps.
  uint16_t command = prefixState < KeyMaps.size() && bound[prefixState].test(key & 0xFF)
                         ? LookupKey(KeyMaps[prefixState], key)
                         : 0;
  // Cleared even when nothing matched, so an unbound second key ends the sequence.
  prefixState = 0;
  if ((command >> 8) == 0xFF) prefixState = command & 0xFF;
  return command;
}
