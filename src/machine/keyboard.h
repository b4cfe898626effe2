#pragma once
// The BIOS keyboard buffer in the BIOS data area (15 keys, as on a PC) and
// the keys typed beyond them, which wait outside the machine until there
// is room. A key is its BIOS code: scan code high, character low.
//
// Keys move into the buffer only between runs (Fill), never while an
// instruction is carried out, so that undoing a step that read a key puts
// that key back into the buffer.
#include <cstdint>
#include <deque>

#include "machine/memory.h"

class TKeyboard {
 public:
  explicit TKeyboard(TMemory& memory) : Memory_(memory) {}

  // An empty buffer at its usual place.
  void Reset();
  // Queues a key; it reaches the buffer at the next Fill.
  void Type(uint16_t key) { Typed_.push_back(key); }
  void Fill();
  // The shift state as the BIOS keeps it (kb...Shift bits).
  void SetShiftState(uint8_t flags);

  bool Peek(uint16_t& key) const;
  bool Take(uint16_t& key);
  // Empties the buffer and drops what is typed ahead (INT 21h AH=0Ch);
  // true when there was something typed ahead.
  bool Flush();
  // A key in the buffer or typed ahead.
  bool Waiting() const { return !Typed_.empty() || !BufferEmpty(); }

 private:
  bool BufferEmpty() const;
  uint16_t Next(uint16_t offset) const;
  TMemory& Memory_;
  std::deque<uint16_t> Typed_;
};
