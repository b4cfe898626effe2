#pragma once
// The BIOS services: INT 10h (the text modes), 11h and 12h (equipment and
// memory), 16h (keyboard) and 1Ah (timer ticks); and the BIOS data area
// they keep.
#include <cstdint>

#include "machine/keyboard.h"
#include "machine/memory.h"
#include "machine/service_call.h"
#include "machine/text_video.h"

class TBios {
 public:
  TBios(TMemory& memory, TTextVideo& video, TKeyboard& keyboard)
      : Memory_(memory), Video_(video), Keyboard_(keyboard) {}

  // The data area as after the start: 80x25 colour, empty keyboard buffer.
  void Reset();
  // The tick count as the timer would have brought it by now.
  void SetTicks(uint32_t ticks);

  // False when the interrupt is not the BIOS's.
  bool Call(uint8_t interrupt, TServiceCall& call);

 private:
  void Video(TServiceCall& call);
  void KeyboardService(TServiceCall& call);
  void Timer(TServiceCall& call);
  void WriteString(TServiceCall& call);

  TMemory& Memory_;
  TTextVideo& Video_;
  TKeyboard& Keyboard_;
};
