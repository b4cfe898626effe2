#pragma once
// The disassembly of real-mode code, through Debian's libcapstone in its
// 16-bit mode, written as Turbo Assembler's listings write it: MASM
// syntax (hex numbers with "h"), far transfers as "call far" and
// "jmp far", string instructions without their implied operands. A byte
// that starts no instruction reads as "db". The library is loaded when the
// first disassembler is made; without it every byte reads as "db".
#include <cstddef>
#include <cstdint>
#include <string>

struct cs_insn;

// What a step over (F8) runs through rather than into.
enum class TInstructionKind { Other, Call, Interrupt, Loop, RepString };

struct TInstruction {
  uint8_t Size = 1;
  std::string Mnemonic;  // small letters, a prefix in front ("rep movsb")
  std::string Operands;
  TInstructionKind Kind = TInstructionKind::Other;
  bool Valid = false;

  // The mnemonic and its operands as one line.
  std::string Text() const { return Operands.empty() ? Mnemonic : Mnemonic + " " + Operands; }
  // The word the opcode reference knows it by: "rep movsb" is MOVSB.
  std::string HelpWord() const;
};

// A byte as the disassembly writes numbers: "0dh", "24h", "0feh".
std::string AsmHexByte(uint8_t value);

class TDisassembler {
 public:
  TDisassembler();
  ~TDisassembler();
  TDisassembler(const TDisassembler&) = delete;
  TDisassembler& operator=(const TDisassembler&) = delete;

  // The instruction in bytes[0, count) at offset ip (relative targets are
  // shown as offsets from it).
  TInstruction Decode(const uint8_t* bytes, size_t count, uint16_t ip) const;

 private:
  size_t Handle_ = 0;
  cs_insn* Scratch_ = nullptr;  // capstone's decoding space, reused
};
