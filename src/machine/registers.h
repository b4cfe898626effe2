/*
 * Holds one complete register state as a plain value that can be copied and compared. The 32-bit
 * fields are the only storage; the 16-bit and 8-bit accessors cut their part out of them or
 * replace it there. Services report their outcome through the same structure, with an error code
 * in AX and the carry flag.
 */
#pragma once
// The processor's registers as the machine's services and the debugger
// see them: the 32-bit registers of the emulated processor (a real-mode
// program may use them), the segment registers and the flags.
#include <cstdint>

// Masks at their bit positions in EFLAGS, for use with Flag and SetFlag.
enum : uint32_t {
  kFlagCarry = 0x0001,
  kFlagParity = 0x0004,
  kFlagAuxiliary = 0x0010,
  kFlagZero = 0x0040,
  kFlagSign = 0x0080,
  kFlagTrap = 0x0100,
  kFlagInterrupt = 0x0200,
  kFlagDirection = 0x0400,
  kFlagOverflow = 0x0800,
};

struct TRegisters {
  uint32_t EAX = 0, EBX = 0, ECX = 0, EDX = 0, ESI = 0, EDI = 0, EBP = 0, ESP = 0, EIP = 0;
  // Bit 1 of the flags always reads as one on x86, so even an empty state carries it.
  uint32_t EFLAGS = 0x0002;
  uint16_t CS = 0, DS = 0, ES = 0, SS = 0, FS = 0, GS = 0;

  uint16_t AX() const { return static_cast<uint16_t>(EAX); }
  uint16_t BX() const { return static_cast<uint16_t>(EBX); }
  uint16_t CX() const { return static_cast<uint16_t>(ECX); }
  uint16_t DX() const { return static_cast<uint16_t>(EDX); }
  uint16_t SI() const { return static_cast<uint16_t>(ESI); }
  uint16_t DI() const { return static_cast<uint16_t>(EDI); }
  uint16_t BP() const { return static_cast<uint16_t>(EBP); }
  uint16_t SP() const { return static_cast<uint16_t>(ESP); }
  uint16_t IP() const { return static_cast<uint16_t>(EIP); }
  uint8_t AL() const { return static_cast<uint8_t>(EAX); }
  // With EAX 12345678h, AX is 5678h, AH is 56h and AL is 78h.
  uint8_t AH() const { return static_cast<uint8_t>(EAX >> 8); }
  uint8_t BL() const { return static_cast<uint8_t>(EBX); }
  uint8_t BH() const { return static_cast<uint8_t>(EBX >> 8); }
  uint8_t CL() const { return static_cast<uint8_t>(ECX); }
  uint8_t CH() const { return static_cast<uint8_t>(ECX >> 8); }
  uint8_t DL() const { return static_cast<uint8_t>(EDX); }
  uint8_t DH() const { return static_cast<uint8_t>(EDX >> 8); }

  // The setters of partial registers leave the remaining bits alone, as the processor does:
  // SetAH(0xAB) turns 12345678h into 1234AB78h.
  void SetAX(uint16_t v) { EAX = (EAX & 0xFFFF0000u) | v; }
  void SetBX(uint16_t v) { EBX = (EBX & 0xFFFF0000u) | v; }
  void SetCX(uint16_t v) { ECX = (ECX & 0xFFFF0000u) | v; }
  void SetDX(uint16_t v) { EDX = (EDX & 0xFFFF0000u) | v; }
  void SetSI(uint16_t v) { ESI = (ESI & 0xFFFF0000u) | v; }
  void SetDI(uint16_t v) { EDI = (EDI & 0xFFFF0000u) | v; }
  void SetSP(uint16_t v) { ESP = (ESP & 0xFFFF0000u) | v; }
  // Unlike the other 16-bit setters this one clears the upper half, so EIP stays within a 64 KB
  // segment.
  void SetIP(uint16_t v) { EIP = v; }
  void SetAL(uint8_t v) { EAX = (EAX & 0xFFFFFF00u) | v; }
  void SetAH(uint8_t v) { EAX = (EAX & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
  void SetBL(uint8_t v) { EBX = (EBX & 0xFFFFFF00u) | v; }
  void SetBH(uint8_t v) { EBX = (EBX & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
  void SetCL(uint8_t v) { ECX = (ECX & 0xFFFFFF00u) | v; }
  void SetCH(uint8_t v) { ECX = (ECX & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
  void SetDL(uint8_t v) { EDX = (EDX & 0xFFFFFF00u) | v; }
  void SetDH(uint8_t v) { EDX = (EDX & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }

  // Given several masks joined together, this is true as soon as one of the flags is set.
  bool Flag(uint32_t flag) const { return (EFLAGS & flag) != 0; }
  void SetFlag(uint32_t flag, bool on) { EFLAGS = on ? EFLAGS | flag : EFLAGS & ~flag; }

  // Compares the full 32-bit fields, so two states that differ only in an upper half are unequal.
  bool operator==(const TRegisters&) const = default;
};
