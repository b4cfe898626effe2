/*
 * Moves typed keys from a queue outside the machine into a ring of words in emulated memory, whose
 * head, tail and bounds the running program can read and change too. Fill writes at the tail and
 * Take reads at the head; both advance through Next, which wraps at the limit.
 */
#include "machine/keyboard.h"

#include "machine/memory_map.h"

void TKeyboard::Reset() {
  Memory_.SetWord(BiosData(bdKeyBufferStart), bdKeyBuffer);
  Memory_.SetWord(BiosData(bdKeyBufferLimit), bdKeyBufferEnd);
  Memory_.SetWord(BiosData(bdKeyHead), bdKeyBuffer);
  Memory_.SetWord(BiosData(bdKeyTail), bdKeyBuffer);
  Typed_.clear();
}

uint16_t TKeyboard::Next(uint16_t offset) const {
  uint16_t start = Memory_.Word(BiosData(bdKeyBufferStart));
  uint16_t limit = Memory_.Word(BiosData(bdKeyBufferLimit));
  offset = static_cast<uint16_t>(offset + 2);
  // A program that moved the buffer's bounds gets the usual ones back.
  if (start >= limit || limit - start < 4) return offset >= bdKeyBufferEnd ? static_cast<uint16_t>(bdKeyBuffer) : offset;
  // With start 0x80 and limit 0x90, offset 0x8E advances to 0x90 and wraps to 0x80.
  return offset >= limit ? start : offset;
}

bool TKeyboard::BufferEmpty() const {
  return Memory_.Word(BiosData(bdKeyHead)) == Memory_.Word(BiosData(bdKeyTail));
}

void TKeyboard::Fill() {
  while (!Typed_.empty()) {
    uint16_t tail = Memory_.Word(BiosData(bdKeyTail));
    uint16_t next = Next(tail);
    // One slot stays unused, because a completely filled ring would have head equal to tail, which
    // BufferEmpty takes for empty. The remaining keys stay in Typed_.
    if (next == Memory_.Word(BiosData(bdKeyHead))) return;  // full
    Memory_.SetWord(BiosData(tail), Typed_.front());
    Memory_.SetWord(BiosData(bdKeyTail), next);
    Typed_.pop_front();
  }
}

void TKeyboard::SetShiftState(uint8_t flags) { Memory_.SetByte(BiosData(bdKeyboardFlags), flags); }

bool TKeyboard::Peek(uint16_t& key) const {
  if (BufferEmpty()) return false;
  key = Memory_.Word(BiosData(Memory_.Word(BiosData(bdKeyHead))));
  return true;
}

bool TKeyboard::Take(uint16_t& key) {
  if (!Peek(key)) return false;
  Memory_.SetWord(BiosData(bdKeyHead), Next(Memory_.Word(BiosData(bdKeyHead))));
  return true;
}

bool TKeyboard::Flush() {
  // Moving the head up to the tail empties the ring; the stored words stay behind.
  Memory_.SetWord(BiosData(bdKeyHead), Memory_.Word(BiosData(bdKeyTail)));
  bool typedAhead = !Typed_.empty();
  Typed_.clear();
  return typedAhead;
}
