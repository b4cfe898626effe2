#pragma once
// The console as the DOS's character functions see it: keys from the BIOS
// keyboard buffer (an extended key comes as 0 and then its scan code),
// output through the BIOS teletype with tabs expanded, the line editor of
// buffered input and the Ctrl+C check.
#include <cstdint>
#include <string>

#include "machine/keyboard.h"
#include "machine/memory.h"
#include "machine/service_call.h"
#include "machine/text_video.h"

class TDosConsole {
 public:
  TDosConsole(TMemory& memory, TTextVideo& video, TKeyboard& keyboard)
      : Memory_(memory), Video_(video), Keyboard_(keyboard) {}

  // Forgets a line being typed and the console input not yet read.
  void Reset();

  // The next character; false when none is there (call.End is then
  // WaitForKey) or, with checkBreak, when it was Ctrl+C (call.End CtrlC,
  // "^C" shown).
  bool ReadCharacter(uint8_t& character, bool checkBreak, TServiceCall& call);
  // True when a character waits (Ctrl+C included when not checking).
  bool CharacterReady();
  // Ctrl+C at the head of the keyboard buffer is taken and reported.
  bool BreakWaiting(TServiceCall& call);

  void Write(uint8_t character);
  // Empties the keyboard buffer (INT 21h AH=0Ch); true when keys typed
  // ahead, outside the machine, were dropped.
  bool Flush();

  // Buffered input of at most limit characters: false while the line is
  // not finished (WaitForKey) or on Ctrl+C. The line comes without its CR;
  // the CR is echoed, and with echoLineFeed an LF too.
  bool ReadLine(size_t limit, bool echoLineFeed, std::string& line, TServiceCall& call);

  // Console input read by handle (3Fh): a whole line first, then served
  // in pieces.
  std::string& PendingInput() { return PendingInput_; }

 private:
  void ShowBreak();
  TMemory& Memory_;
  TTextVideo& Video_;
  TKeyboard& Keyboard_;
  // The line being typed into (outside the machine: a step that waits for
  // the next key keeps it).
  std::string Line_;
  std::string PendingInput_;
};
