#pragma once
// The lexer behind the syntax colours: one line of a TASM, MASM or NASM
// source in, a token class for each of its bytes out. A line never
// depends on the lines before it (comments and strings end with the
// line), so each line on screen is read on its own, only as far as it is
// drawn.
#include <cstdint>
#include <string_view>

enum class TAsmToken : uint8_t {
  Plain,      // blanks, operators, names that are none of the below
  Comment,    // ";" to the end of the line
  String,     // '...', "..." and NASM's `...`; runs to the line end when open
  Number,     // 0FFh, 1010b, 17o, 17q, 0x1F, 42, $0FF: anything from a digit on
  Mnemonic,   // the instructions of the opcode reference
  Register,   // AL ... DX, SI, DI, BP, SP, the segment and 32-bit registers
  Directive,  // directives and operators (SEGMENT, DB, .MODEL, OFFSET, %define, ...)
  Label,      // the first word of a line with a colon, or any word in column 0
};
inline constexpr int kAsmTokenKinds = 8;

// Letters, digits and "_.%@?$": the bytes of names, keywords and numbers.
bool IsAsmWordChar(uint8_t c);

// A token of a line: bytes [Start, End).
struct TAsmSpan {
  uint16_t Start, End;
  TAsmToken Kind;
};

// Writes the tokens of line (which holds no line end) that are not plain
// to spans, in order, and returns how many; spans has room for
// line.size() of them. Linear in the length of line, which is at most
// 65,535 bytes.
size_t LexAsmLine(std::string_view line, TAsmSpan* spans);

// How a line differs from the one it was before: the old line's length,
// and how many bytes at its start (Head) and at its end (Tail) the new
// line shares with it (Head + Tail at most the shorter length).
struct TAsmEdit {
  size_t OldLength, Head, Tail;
};

// LexAsmLine(line, spans) for a line that edit made of one whose tokens
// were before (beforeCount of them; spans must not overlap them): the
// tokens before the change are kept, those after it moved, so that only
// the bytes around the change are read again.
size_t RelexAsmLine(std::string_view line, const TAsmEdit& edit, const TAsmSpan* before, size_t beforeCount,
                    TAsmSpan* spans);
