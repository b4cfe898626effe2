/*
 * Checks how ConvertKey and LookupKey turn key codes into editor commands. A primary key gives its
 * command at once; Ctrl+Q or Ctrl+K instead sets the caller's prefix variable, which selects the
 * map for the next key and is cleared by it. The tables list the expected pairs, and the tests run
 * them through Convert or call the two functions directly.
 */
#include "editor/editor_keys.h"

#include <gtest/gtest.h>

#include "editor/editor_commands.h"
#include "platform/term/key_codes.h"

namespace {

// For the prefix tables, key holds a capital letter, from which the test derives the other two
// forms.
struct KeyCase {
  uint16_t key;
  uint16_t command;
};

// The keys as the keyboard delivers them, with their scan codes.
const KeyCase PrimaryCases[] = {
    {kbCtrlA, cmWordLeft},     {kbCtrlC, cmPageDown},      {kbCtrlD, cmCharRight},
    {kbCtrlE, cmLineUp},       {kbCtrlF, cmWordRight},     {kbCtrlG, cmDeleteChar},
    {kbCtrlH, cmBackspace},    {kbBack, cmBackspace},      {kbCtrlL, cmSearchAgain},
    {kbCtrlM, cmNewLine},      {kbEnter, cmNewLine},       {kbCtrlO, cmToggleIndent},
    {kbCtrlR, cmPageUp},       {kbCtrlS, cmCharLeft},      {kbCtrlT, cmDeleteWord},
    {kbCtrlU, cmUndo},     {kbCtrlV, cmToggleInsert},  {kbCtrlX, cmLineDown},
    {kbCtrlY, cmDeleteLine},   {kbLeft, cmCharLeft},       {kbRight, cmCharRight},
    {kbCtrlLeft, cmWordLeft},  {kbCtrlRight, cmWordRight}, {kbHome, cmLineHome},
    {kbEnd, cmLineEnd},        {kbUp, cmLineUp},           {kbDown, cmLineDown},
    {kbPgUp, cmPageUp},        {kbPgDn, cmPageDown},       {kbCtrlPgUp, cmTextHome},
    {kbCtrlPgDn, cmTextEnd},   {kbIns, cmToggleInsert},    {kbDel, cmDeleteChar},
    {kbShiftIns, cmPaste},     {kbShiftDel, cmCut},        {kbCtrlIns, cmCopy},
    {kbCtrlDel, cmClear},
};

const KeyCase CtrlQCases[] = {
    {'A', cmReplace},           {'C', cmTextEnd},  {'D', cmLineEnd},  {'F', cmFind},
    {'H', cmDeleteToLineStart}, {'R', cmTextHome}, {'S', cmLineHome}, {'Y', cmDeleteToLineEnd},
};

const KeyCase CtrlKCases[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
};

// ConvertKey can rewrite the key it is given, so this takes a copy and lets the tests pass
// constants. The prefix stays a reference because it carries the state from one call to the next.
uint16_t Convert(uint16_t key, uint16_t& prefix, uint16_t shift = 0) {
  return ConvertKey(key, shift, prefix);
}

TEST(EditorKeys, EveryPrimaryKeyReachesItsCommand) {
  // A change in the number of map entries fails here even if every key in the table still works.
  EXPECT_EQ(KeyMaps[0].size(), 37u);
  for (const KeyCase& c : PrimaryCases) {
    uint16_t prefix = 0;
    EXPECT_EQ(Convert(c.key, prefix), c.command) << std::hex << c.key;
    EXPECT_EQ(prefix, 0);
  }
}

// The second key counts as a capital however it was typed: plain, small
// or with Ctrl.
TEST(EditorKeys, PrefixMapsTakeTheSecondKeyInAnyForm) {
  struct {
    uint16_t prefixKey;
    uint16_t prefixState;
    std::span<const KeyCase> cases;
  } maps[] = {{kbCtrlQ, 1, CtrlQCases}, {kbCtrlK, 2, CtrlKCases}};
  for (auto& map : maps) {
    for (const KeyCase& c : map.cases) {
      uint16_t letter = c.key;
      // For F, 0x46, this gives small f as 0x66 and Ctrl+F as 0x06. The arithmetic holds only for
      // capital letters.
      for (uint16_t second : {letter, static_cast<uint16_t>(letter + 0x20),
                              static_cast<uint16_t>(letter - 0x40)}) {
        uint16_t prefix = 0;
        // The first key returns no command but 0xFF00 with the map's number, 0xFF01 for Ctrl+Q and
        // 0xFF02 for Ctrl+K, and leaves that number in prefix.
        EXPECT_EQ(Convert(map.prefixKey, prefix), 0xFF00 | map.prefixState);
        EXPECT_EQ(prefix, map.prefixState);
        EXPECT_EQ(Convert(second, prefix), c.command) << std::hex << map.prefixKey << " " << second;
        EXPECT_EQ(prefix, 0);
      }
    }
  }
}

TEST(EditorKeys, UnknownSecondKeyDropsThePrefixAndIsNotLookedUpAgain) {
  // Left has a command of its own in the primary map, so a result of 0 shows that this map was not
  // consulted after the prefix.
  for (uint16_t key : {uint16_t{'x'}, uint16_t{kbLeft}, uint16_t{kbCtrlB}}) {
    uint16_t prefix = 0;
    Convert(kbCtrlQ, prefix);
    uint16_t event = key;
    EXPECT_EQ(ConvertKey(event, 0, prefix), 0) << std::hex << key;
    EXPECT_EQ(event, key);  // the event stays as typed
    EXPECT_EQ(prefix, 0);
  }
}

TEST(EditorKeys, ShiftedKeypadDigitActsAsCursorKey) {
  uint16_t prefix = 0;
  // The high byte is the scan code, the low byte the character 7. With Shift held the key is
  // rewritten to kbHome in place, so the caller's event changes as well.
  uint16_t key = 0x4737;  // keypad 7 reported as the digit
  EXPECT_EQ(ConvertKey(key, kbLeftShift, prefix), cmLineHome);
  EXPECT_EQ(key, kbHome);
  key = 0x5133;  // keypad 3
  EXPECT_EQ(ConvertKey(key, kbRightShift, prefix), cmPageDown);
  key = 0x4737;  // without Shift the digit stays a digit
  EXPECT_EQ(ConvertKey(key, 0, prefix), 0);
  EXPECT_EQ(key, 0x4737);
}

TEST(EditorKeys, LookupMatchesTheCharacterWhateverTheScanCode) {
  // The low byte decides when it is not zero: 08 is a backspace and 0D a new line. Left has no
  // character, so its scan code 4B is what identifies it.
  EXPECT_EQ(LookupKey(KeyMaps[0], 0x0E08), cmBackspace);
  EXPECT_EQ(LookupKey(KeyMaps[0], 0x1C0D), cmNewLine);
  EXPECT_EQ(LookupKey(KeyMaps[0], 0x4B00), cmCharLeft);
  EXPECT_EQ(LookupKey(KeyMaps[0], 0x0F09), 0);  // Tab is typed, not a command
  EXPECT_EQ(LookupKey(KeyMaps[0], 0x1E61), 0);
}

}  // namespace
