#pragma once
// One line of a listing, taken apart: the columns the two accepted forms
// (listing.h) put before the source text. Inside the debugger library.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TListingLineParts {
  int Number = 0;         // the listing's line number
  bool Nested = false;    // a line of an included file or a macro
  bool HasOffset = false;
  uint32_t Offset = 0;
  uint32_t Size = 0;      // bytes the line lists
  bool Continues = false; // the next listing line goes on with the bytes
  bool Continuation = false;  // goes on with the bytes of the line before
  std::string Source;
};

// NASM's "%6d %08X %-18s%c <N> source"; nothing for a line of another shape
// or a message.
std::optional<TListingLineParts> ParseNasmListingLine(std::string_view line);
// TASM's "[L] N<TAB>OOOO  BB BB  <TAB>source"; afterBytes: the line before
// ended with "+".
std::optional<TListingLineParts> ParseTasmListingLine(std::string_view line, bool afterBytes);

// 100h, 0x100, $100, 256 (and the hex digits of a listing's rep count);
// nothing for anything else.
std::optional<uint32_t> ParseAsmNumber(std::string_view word);
