#pragma once
// What an assembler's listing file says of the program it built: which
// line of the main source produced the bytes at which offset, and where
// its labels lie. A pure parser: text in, the map out; lines it does not
// recognise (page headers, messages, the symbol table) are passed over.
//
// Accepted forms, one listing line each (columns count from 0):
//
//   NASM (nasm -l):
//     "%6d %08X %-18s%c <N> source"
//     the line number; an offset of 8 hex digits or 8 blanks; the bytes
//     (hex digits, relocated values in [], (), {}, "00<rep 14h>" and
//     "<res Ah>" for repeated and reserved bytes, "?" for unknown ones),
//     a "-" after them when the next listing line goes on with them; at
//     columns 36 to 38 "<N>" on a line of an included file or a macro's
//     expansion at depth N; the source from column 40. Offsets count from
//     the start of their section; the sections are laid out as NASM's
//     flat binary output does: .text at the origin ("org"), then every
//     other section in the order of its first appearance, those of
//     nobits (.bss) last, each on a multiple of its "align=" (else 4).
//     A line whose byte field starts with "*" is a message.
//
//   TASM (tasm /l):
//     "[L] N<TAB>OOOO  BB BB BBBBr  <TAB>source"  (tabs every 8 columns)
//     a line number N, in front of it a digit L from 1 on a line of an
//     included file or a macro's expansion; after the first tab an offset
//     of 4 (or 8) hex digits, blank on a line that goes on with the bytes
//     of the one before it (which ends in "+"); the bytes, one blank
//     apart (hex digits or "?", a relocation letter after a value,
//     "0A*(00)" for a DUP); the source after two or more blanks. Turbo
//     Assembler numbers the lines of its listing, not those of the source,
//     so the main source's line is counted: lines of false conditionals
//     must be listed (/x) for the count to hold. Offsets are those of the
//     segment (.CODE, .DATA, NAME SEGMENT ... NAME ENDS); the code segment
//     is the one of the label after END, else the first named .CODE, CODE
//     or _TEXT, else the first.
//
// A line of an included file or a macro belongs to the main source's line
// that brought it in. A line's bytes are data when its first word, or the
// word after its label, is a data directive. A label is the first word of a main-source line
// when it ends in ":" or the next word is a data, PROC or LABEL directive;
// a label on a line without bytes lies where the next bytes of its
// section start.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TListingForm { None, Nasm, Tasm };

struct TListingSection {
  std::string Name;
  bool Code = false;     // addressed through CS (every NASM section: one segment)
  bool NoBits = false;   // reserves only (NASM's .bss)
  uint32_t Align = 0;    // 0: not given
  uint32_t Base = 0;     // where its offset 0 lies in the segment
  uint32_t Length = 0;
};

// Bytes of one main-source line (from 1); a line may have several runs.
struct TListingCode {
  int Line = 0;
  uint16_t Section = 0;
  uint32_t Offset = 0;  // in the segment (the section's base added)
  uint32_t Size = 0;
  bool Data = false;    // of a data directive (DB, DW, ..., RESB, TIMES)
  bool operator==(const TListingCode&) const = default;
};

struct TListingLabel {
  std::string Name;
  uint16_t Section = 0;
  uint32_t Offset = 0;
  bool operator==(const TListingLabel&) const = default;
};

struct TListing {
  TListingForm Form = TListingForm::None;
  std::vector<TListingSection> Sections;  // never empty
  std::vector<TListingCode> Code;         // in the order of the listing
  std::vector<TListingLabel> Labels;
};

TListing ParseListing(std::string_view text);
