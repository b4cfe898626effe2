/*
 * Runs TDisassembler over short byte sequences and compares the text, kind and size it reports.
 * Decode gets a pointer, the number of bytes at hand and the address of the first one, and returns
 * a TInstruction even when the bytes form no instruction. A table covers the encodings; two
 * further tests cover input that ends too early and the word used for help.
 */
#include "debugger/disassembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Disassembler, InstructionsOfThe8086) {
  struct {
    std::vector<uint8_t> Bytes;
    const char* Text;
    TInstructionKind Kind;
  } rows[] = {
      {{0xB8, 0x00, 0x4C}, "mov ax, 4c00h", TInstructionKind::Other},
      {{0x8E, 0xD8}, "mov ds, ax", TInstructionKind::Other},
      {{0x8B, 0x40, 0x02}, "mov ax, word ptr [bx+si+2]", TInstructionKind::Other},
      {{0x8A, 0x5E, 0xFE}, "mov bl, byte ptr [bp-2]", TInstructionKind::Other},
      {{0x26, 0x8A, 0x07}, "mov al, byte ptr es:[bx]", TInstructionKind::Other},
      {{0xC6, 0x06, 0x34, 0x12, 0xFF}, "mov byte ptr [1234h], 0ffh", TInstructionKind::Other},
      {{0x50}, "push ax", TInstructionKind::Other},
      {{0x1F}, "pop ds", TInstructionKind::Other},
      {{0x86, 0xC4}, "xchg ah, al", TInstructionKind::Other},
      {{0xD1, 0xE0}, "shl ax, 1", TInstructionKind::Other},
      {{0xD3, 0xEB}, "shr bx, cl", TInstructionKind::Other},
      {{0xF7, 0xF3}, "div bx", TInstructionKind::Other},
      {{0x83, 0xC0, 0xFF}, "add ax, 0ffffh", TInstructionKind::Other},
      {{0x3C, 0x0D}, "cmp al, 0dh", TInstructionKind::Other},
      // Relative targets are offsets from the instruction at 100h.
      {{0xEB, 0xFE}, "jmp 100h", TInstructionKind::Other},
      {{0x74, 0x05}, "je 107h", TInstructionKind::Other},
      {{0xE2, 0xF7}, "loop 0f9h", TInstructionKind::Loop},
      {{0xE8, 0x00, 0x00}, "call 103h", TInstructionKind::Call},
      {{0xFF, 0xD3}, "call bx", TInstructionKind::Call},
      {{0x9A, 0x78, 0x56, 0x34, 0x12}, "call far 1234h:5678h", TInstructionKind::Call},
      {{0xEA, 0x00, 0x00, 0xFF, 0xFF}, "jmp far 0ffffh:0", TInstructionKind::Other},
      {{0xCD, 0x21}, "int 21h", TInstructionKind::Interrupt},
      {{0xCC}, "int3", TInstructionKind::Interrupt},
      {{0xC3}, "ret", TInstructionKind::Other},
      {{0xCF}, "iret", TInstructionKind::Other},
      {{0xF3, 0xA4}, "rep movsb", TInstructionKind::RepString},
      {{0xF3, 0xAB}, "rep stosw", TInstructionKind::RepString},
      {{0xF2, 0xAE}, "repne scasb", TInstructionKind::RepString},
      {{0xAC}, "lodsb", TInstructionKind::Other},
      {{0xFA}, "cli", TInstructionKind::Other},
      {{0xF4}, "hlt", TInstructionKind::Other},
      // No instruction: one byte.
      {{0xFE, 0xFF}, "db 0feh", TInstructionKind::Other},
  };
  TDisassembler disassembler;
  for (const auto& row : rows) {
    // The address matters for the relative targets: EB FE is two bytes with a displacement of -2,
    // so 100h + 2 - 2 gives 100h, and E2 F7 gives 102h - 9 = 0F9h.
    TInstruction in = disassembler.Decode(row.Bytes.data(), row.Bytes.size(), 0x100);
    EXPECT_EQ(in.Text(), row.Text);
    EXPECT_EQ(in.Kind, row.Kind) << row.Text;
    // A valid row must use up its whole vector. FE FF holds two bytes but is not valid, so 1 is
    // expected there.
    EXPECT_EQ(in.Size, in.Valid ? row.Bytes.size() : 1u) << row.Text;
  }
}

TEST(Disassembler, AnInstructionCutShortIsNone) {
  TDisassembler disassembler;
  // B8 needs a 16-bit immediate, so one of its three bytes is missing here.
  const uint8_t mov[] = {0xB8, 0x00};
  TInstruction in = disassembler.Decode(mov, sizeof mov, 0);
  EXPECT_FALSE(in.Valid);
  EXPECT_EQ(in.Text(), "db 0b8h");
  // With no bytes at hand the size is still 1, so a caller stepping by Size moves on.
  EXPECT_EQ(disassembler.Decode(mov, 0, 0).Size, 1u);
}

TEST(Disassembler, TheHelpWordLeavesThePrefix) {
  TDisassembler disassembler;
  const uint8_t rep[] = {0xF3, 0xA4};
  // The same bytes read "rep movsb" as text; the help word is the bare mnemonic in capitals.
  EXPECT_EQ(disassembler.Decode(rep, 2, 0).HelpWord(), "MOVSB");
  const uint8_t mov[] = {0x89, 0xD8};
  EXPECT_EQ(disassembler.Decode(mov, 2, 0).HelpWord(), "MOV");
}

}  // namespace
