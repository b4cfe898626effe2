/*
 * Builds key events whose code holds a scan code in the high byte and a character in the low byte.
 * The keyboard rows are expanded at compile time into a table indexed by ASCII character, which
 * typed characters, control bytes and Alt combinations share. Named keys bypass it and pick a
 * finished code by key and modifier. Each path ends in KeyEvent.
 */
#include "platform/term/key_tables.h"

#include <array>
#include <string_view>

namespace {

// Scan 0 marks a character that no row contains; AltKey relies on this to report that there is no
// such key.
struct TAsciiKey {
  uint8_t Scan = 0;
  bool Shifted = false;
};

// The US keyboard rows: each string holds the keys of consecutive scan
// codes from the given start, unshifted and shifted.
constexpr struct {
  uint8_t FirstScan;
  std::string_view Plain, Shifted;
} kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", ""},
};

// A character's place in its string is its distance from FirstScan, so the strings must not skip
// or reorder keys. 'c' is at index 3 of the row starting at 0x2B and gets 0x2E; 'C' gets the same
// scan code with Shifted set.
constexpr std::array<TAsciiKey, 128> MakeAsciiKeys() {
  std::array<TAsciiKey, 128> keys{};
  for (const auto& row : kRows) {
    for (size_t i = 0; i < row.Plain.size(); ++i)
      keys[static_cast<unsigned char>(row.Plain[i])] = {static_cast<uint8_t>(row.FirstScan + i), false};
    for (size_t i = 0; i < row.Shifted.size(); ++i)
      keys[static_cast<unsigned char>(row.Shifted[i])] = {static_cast<uint8_t>(row.FirstScan + i), true};
  }
  return keys;
}

constexpr std::array<TAsciiKey, 128> kAsciiKeys = MakeAsciiKeys();

// Takes 0x01 to 0x1A only: 0x03 becomes 'c' and yields 0x2E.
TKeyCode ScanOfLetter(unsigned char ctrlByte) {
  return kAsciiKeys['a' + ctrlByte - 1].Scan;
}

// Plain, Shift, Ctrl, Alt, in the order of TNamedKey.
constexpr TKeyCode kNamedKeys[][4] = {
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x5200, 0x0500, 0x0400, 0xA200},  // Ins
    {0x5300, 0x0700, 0x0600, 0xA300},  // Del
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
};

}  // namespace

TInputEvent KeyEvent(TKeyCode code, uint16_t shift) {
  TInputEvent ev;
  ev.What = TInputEvent::Kind::Key;
  ev.KeyCode = code;
  ev.ShiftState = shift;
  return ev;
}

uint16_t ShiftStateOf(unsigned modifiers) {
  uint16_t shift = 0;
  if (modifiers & kmShift) shift |= kbLeftShift;
  if (modifiers & (kmAlt | kmMeta)) shift |= kbAltShift;
  if (modifiers & kmCtrl) shift |= kbCtrlShift;
  return shift;
}

TInputEvent CharKey(unsigned char c) {
  // Bytes from 0x80 up lie outside the 128-entry table, so the code is the byte alone, with scan
  // code 0.
  if (c >= 0x80) return KeyEvent(c, 0);
  const TAsciiKey& k = kAsciiKeys[c];
  // 'A' gives 0x1E41 with the Shift bit, 'a' gives 0x1E61 without it.
  return KeyEvent(static_cast<TKeyCode>(k.Scan << 8 | c), k.Shifted ? kbLeftShift : 0);
}

TInputEvent ControlKey(unsigned char b) {
  // Backspace, Tab and Enter lie inside the Ctrl+letter range, so they must be picked out before
  // the range test below, or 0x09 would come out as Ctrl+I.
  switch (b) {
    case 0x00: return KeyEvent(0x0300, kbCtrlShift);
    case 0x08: case 0x7F: return KeyEvent(kbBack, 0);
    case 0x09: return KeyEvent(kbTab, 0);
    case 0x0D: return KeyEvent(kbEnter, 0);
    case 0x1B: return KeyEvent(kbEsc, 0);
    case 0x1C: return KeyEvent(0x2B1C, kbCtrlShift);
    case 0x1D: return KeyEvent(0x1B1D, kbCtrlShift);
    case 0x1E: return KeyEvent(0x071E, kbCtrlShift);
    case 0x1F: return KeyEvent(0x0C1F, kbCtrlShift);
    default: break;
  }
  // Zero was handled above, as ScanOfLetter needs. 0x03 becomes 0x2E03.
  if (b <= 0x1A) return KeyEvent(static_cast<TKeyCode>(ScanOfLetter(b) << 8 | b), kbCtrlShift);
  return CharKey(b);
}

std::optional<TInputEvent> AltKey(unsigned char b) {
  switch (b) {
    case ' ': return KeyEvent(kbAltSpace, kbAltShift);
    case 0x08: case 0x7F: return KeyEvent(kbAltBack, kbAltShift);
    case 0x09: return KeyEvent(0xA500, kbAltShift);
    case 0x0D: return KeyEvent(0x1C00, kbAltShift);
    default: break;
  }
  if (b >= 0x01 && b <= 0x1A)
    return KeyEvent(static_cast<TKeyCode>(ScanOfLetter(b) << 8), kbAltShift | kbCtrlShift);
  // The range test must come first, since it guards the table index. Scan code 0 rejects 0x00 and
  // 0x1B to 0x1F, so ESC followed by ESC is no Alt key.
  if (b >= 0x80 || kAsciiKeys[b].Scan == 0) return std::nullopt;
  const TAsciiKey& k = kAsciiKeys[b];
  // The top row (digits, minus, equals) has Alt codes of its own.
  unsigned scan = k.Scan >= 0x02 && k.Scan <= 0x0D ? k.Scan + 0x76u : k.Scan;
  // The low byte stays zero, as an Alt combination carries no character: '1' has scan code 0x02
  // and becomes 0x7800, while 'a' becomes 0x1E00.
  return KeyEvent(static_cast<TKeyCode>(scan << 8), kbAltShift | (k.Shifted ? kbLeftShift : 0));
}

TInputEvent NamedKey(TNamedKey key, unsigned modifiers) {
  // The enum value is the row index, so TNamedKey and kNamedKeys must keep the same order.
  const TKeyCode* codes = kNamedKeys[static_cast<size_t>(key)];
  int column = 0;
  if (modifiers & (kmAlt | kmMeta)) column = 3;
  else if (modifiers & kmCtrl) column = 2;
  else if (modifiers & kmShift) column = 1;
  // One modifier picks the code, but the shift state reports them all: Ctrl+Shift+Up is 0x8D00
  // with both bits set.
  return KeyEvent(codes[column], ShiftStateOf(modifiers));
}
