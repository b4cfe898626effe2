/*
 * Turns keys into DOS characters, edits the line of buffered input and writes to the active page.
 * ReadLine is built on ReadCharacter and Write, and nothing here blocks: without a key, a read
 * returns false with WaitForKey and the caller has to call again. Two things carry over between
 * calls, the scan code still owed for an extended key, kept in DOS data, and the unfinished line
 * in Line_.
 */
#include "machine/dos_console.h"

#include "machine/memory_map.h"

namespace {

constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEsc = 0x1B;

}  // namespace

void TDosConsole::Reset() {
  Line_.clear();
  PendingInput_.clear();
  Memory_.SetWord(DosData(ddPendingScan), 0);
}

bool TDosConsole::CharacterReady() {
  uint16_t key;
  return (Memory_.Word(DosData(ddPendingScan)) & 0x100) || Keyboard_.Peek(key);
}

void TDosConsole::ShowBreak() {
  Write('^');
  Write('C');
  Write('\r');
  Write('\n');
}

bool TDosConsole::BreakWaiting(TServiceCall& call) {
  uint16_t key;
  // Looking before taking leaves any other key in the buffer for the program.
  if (!Keyboard_.Peek(key) || (key & 0xFF) != kCtrlC) return false;
  Keyboard_.Take(key);
  ShowBreak();
  call.End = TServiceEnd::CtrlC;
  return true;
}

bool TDosConsole::ReadCharacter(uint8_t& character, bool checkBreak, TServiceCall& call) {
  uint16_t pending = Memory_.Word(DosData(ddPendingScan));
  // An owed scan code goes out before any new key and skips the break check, so a scan code of 03h
  // does not count as Ctrl+C.
  if (pending & 0x100) {
    Memory_.SetWord(DosData(ddPendingScan), 0);
    character = static_cast<uint8_t>(pending);
    return true;
  }
  uint16_t key;
  if (!Keyboard_.Take(key)) {
    call.End = TServiceEnd::WaitForKey;
    return false;
  }
  character = static_cast<uint8_t>(key);
  if (checkBreak && character == kCtrlC) {
    ShowBreak();
    call.End = TServiceEnd::CtrlC;
    return false;
  }
  // 0 and E0h mark keys without a character: their scan code follows.
  if (character == 0 || character == 0xE0) {
    character = 0;
    // Bit 8 marks the word as filled, whatever the scan code is. For key 3B00h the caller gets 0,
    // the word becomes 013Bh, and the next read returns 3Bh.
    Memory_.SetWord(DosData(ddPendingScan), static_cast<uint16_t>(0x100 | key >> 8));
  }
  return true;
}

bool TDosConsole::Flush() {
  Memory_.SetWord(DosData(ddPendingScan), 0);
  return Keyboard_.Flush();
}

void TDosConsole::Write(uint8_t character) {
  uint8_t page = Video_.ActivePage();
  if (character != kTab) {
    Video_.Teletype(page, character);
    return;
  }
  // At least one blank is written, so a tab at column 8 goes on to 16, while one at column 5 takes
  // three blanks to reach 8.
  do Video_.Teletype(page, ' ');
  while ((Video_.Cursor(page) & 0xFF) % 8 != 0);
}

bool TDosConsole::ReadLine(size_t limit, bool echoLineFeed, std::string& line, TServiceCall& call) {
  for (;;) {
    uint8_t c;
    if (!ReadCharacter(c, true, call)) {
      // While waiting, Line_ is kept and the next call goes on with it; Ctrl+C discards it.
      if (call.End == TServiceEnd::CtrlC) Line_.clear();
      return false;
    }
    if (c == 0) {
      // The template keys of DOS are not offered: the scan code is dropped.
      Memory_.SetWord(DosData(ddPendingScan), 0);
      continue;
    }
    switch (c) {
      case kEnter:
        Write('\r');
        if (echoLineFeed) Write('\n');
        line = Line_;
        Line_.clear();
        return true;
      case kBackspace:
        // On an empty line nothing is echoed, so the cursor cannot back up over what stood before
        // the input.
        if (!Line_.empty()) {
          Line_.pop_back();
          Write(kBackspace);
          Write(' ');
          Write(kBackspace);
        }
        break;
      case kEsc:
        // The line is given up: a backslash, and the typing starts anew below.
        Line_.clear();
        Write('\\');
        Write('\r');
        Write('\n');
        break;
      default:
        // Characters beyond the limit are dropped without an echo, but Enter, Backspace and Esc
        // still work on a full line.
        if (Line_.size() < limit) {
          Line_ += static_cast<char>(c);
          Write(c);
        }
        break;
    }
  }
}
